// Reads and writes JSON arrays of plain records through a one-field wrapper object.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

/// The element type T is converted by nlohmann-json's to_json/from_json for T, e.g. declared with
/// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT next to the record so fields are read by name.
///
/// Errors are nlohmann::json::exception: parse_error for text that is not one JSON value or nests
/// deeper than MaxNesting, type_error for a value that is not an array or an element of the wrong
/// shape. Callers reading outside data catch it.
class JsonHelper {
public:
    /// Reading a record copies its values recursively, so the depth of the text is bounded (as deep as
    /// scene files may nest): a hostile file cannot exhaust the stack.
    static constexpr int MaxNesting = 512;

    template <class T>
    struct Wrapper {
        std::vector<T> array;

        friend void to_json(nlohmann::json& j, const Wrapper& w) {
            j = nlohmann::json::object();
            j["array"] = w.array;
        }
        friend void from_json(const nlohmann::json& j, Wrapper& w) { j.at("array").get_to(w.array); }
    };

    /// The records of the JSON array `json`; "[]" gives an empty vector.
    template <class T>
    static std::vector<T> getJsonArray(const std::string& json) {
        int topLevelKeys = 0;
        const nlohmann::json doc = nlohmann::json::parse(
            "{ \"array\": " + json + "}",
            [&topLevelKeys](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
                if (depth == 1 && event == nlohmann::json::parse_event_t::key) ++topLevelKeys;
                // The wrapper adds one level.
                if (depth > MaxNesting + 1) throw tooDeep();
                return true;
            });
        // Text such as `[1], "array": [2]` still parses once wrapped, into a different array than the
        // one it starts with. Such text is not a single JSON value, so it is handed to the parser on
        // its own, which rejects it with an error that points into the caller's text.
        if (topLevelKeys != 1) {
            const nlohmann::json alone =
                nlohmann::json::parse(json, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                    if (depth > MaxNesting) throw tooDeep();
                    return true;
                });
            return alone.get<std::vector<T>>();
        }
        return doc.get<Wrapper<T>>().array;
    }

    static nlohmann::json::parse_error tooDeep() {
        return nlohmann::json::parse_error::create(
            101, 0, "values nested deeper than " + std::to_string(MaxNesting) + " levels", nullptr);
    }

    /// `{"array":[...]}`, compact.
    template <class T>
    static std::string arrayToJson(const std::vector<T>& t) {
        return nlohmann::json(Wrapper<T>{t}).dump();
    }
};
