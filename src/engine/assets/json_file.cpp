#include "engine/assets/json_file.h"

#include "engine/assets/load_error.h"
#include "engine/assets/nesting_limit.h"
#include "engine/assets/regular_file.h"
#include "engine/assets/source_map.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

std::string readTextFile(const std::filesystem::path& path, const std::string& display) {
    RegularFile file = readRegularFile(path, MaxDataFileBytes);
    if (file.problem != RegularFile::Problem::None) throw LoadError(display, "", file.error);
    return std::string(file.bytes.begin(), file.bytes.end());
}

namespace {

// nlohmann's message starts with its own exception id (and, for syntax errors, a position); only the
// description after them is worth showing, as the position is given in our own words.
std::string problemOf(const nlohmann::json::exception& e) {
    std::string message = e.what();
    if (const std::size_t at = message.find("parse error"); at != std::string::npos) {
        const std::size_t colon = message.find(": ", at);
        return colon == std::string::npos ? message : message.substr(colon + 2);
    }
    if (message.starts_with("[json.exception.")) {
        const std::size_t close = message.find("] ");
        if (close != std::string::npos) message.erase(0, close + 2);
    }
    return message;
}

// Builds the document as nlohmann's own DOM parser does, refusing values nested deeper than
// MaxJsonNesting (copying a document recurses, so depth is bounded as the text is read) and a key
// given twice in one object. It keeps where it is (each open object or list with the key or index
// being read) so that a fault is reported with its JSON Pointer. A key is checked as it is inserted
// into its object: no list of the keys seen is kept beside the document.
class CheckedDomParser {
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    CheckedDomParser(json& root, const std::string& display) : root_(root), display_(display) {}

    bool null() { return value(json(nullptr)); }
    bool boolean(bool v) { return value(json(v)); }
    bool number_integer(number_integer_t v) { return value(json(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(json(v)); }
    bool number_float(number_float_t v, const string_t&) { return value(json(v)); }
    // The lexer clears its buffer before the next token, so the text can be moved from it.
    bool string(string_t& v) { return value(json(std::move(v))); }
    bool binary(binary_t& v) { return value(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool key(string_t& k) {
        checkDepth();
        Level& level = open_.back();
        auto [at, inserted] = level.value->get_ref<json::object_t&>().try_emplace(std::move(k));
        level.key = &at->first;
        level.member = &at->second;
        if (!inserted)
            throw LoadError(display_, pointer(),
                            "the key \"" + at->first + "\" appears twice in the same object");
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_array() { return close(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

    /// JSON Pointer of the value being read.
    std::string pointer() const {
        std::string out;
        for (const Level& level : open_)
            out = level.value->is_object() ? pointerTo(out, level.key ? *level.key : std::string())
                                           : pointerTo(out, level.index);
        return out;
    }

private:
    struct Level {
        json* value;
        const std::string* key = nullptr; // the object's key being read
        json* member = nullptr;           // and its value
        std::size_t index = 0;            // the list's element being read
    };

    void checkDepth() const {
        if (open_.size() > static_cast<std::size_t>(MaxJsonNesting))
            throw LoadError(display_, "",
                            "values nested deeper than " + std::to_string(MaxJsonNesting) + " levels");
    }
    // Where the next value goes: the root, the end of the open list, or the member of the last key.
    json* place(json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Level& level = open_.back();
        if (level.value->is_array()) {
            auto& list = level.value->get_ref<json::array_t&>();
            list.push_back(std::move(v));
            return &list.back();
        }
        *level.member = std::move(v);
        return level.member;
    }
    bool value(json&& v) {
        checkDepth();
        place(std::move(v));
        advance();
        return true;
    }
    bool open(json::value_t type) {
        checkDepth();
        open_.push_back(Level{place(json(type))});
        return true;
    }
    bool close() {
        open_.pop_back();
        advance();
        return true;
    }
    void advance() {
        if (!open_.empty() && open_.back().value->is_array()) ++open_.back().index;
    }

    json& root_;
    const std::string& display_;
    std::vector<Level> open_;
};

} // namespace

nlohmann::json parseJson(const std::string& text, const std::string& display) {
    nlohmann::json document;
    CheckedDomParser events(document, display);
    try {
        nlohmann::json::sax_parse(text, &events);
        return document;
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the character the parser stopped on.
        const std::size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < end; ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        const std::size_t column = end - lineStart + 1;
        throw LoadError(display, "",
                        "invalid JSON at line " + std::to_string(line) + ", column " +
                            std::to_string(column) + ": " + problemOf(e));
    } catch (const nlohmann::json::exception& e) {
        // Text that is valid JSON but not a value this program can hold, such as a number too large for
        // a double ("1e400"): said where the parser was.
        throw LoadError(display, events.pointer(), problemOf(e));
    }
}

namespace {

/// What parsing one text gave: its document, or the fault found in it.
struct Parse {
    std::shared_ptr<const nlohmann::json> document; // null when the text is broken
    std::string pointer;
    std::string reason;
};

/// Parses by file, each kept with the text it was parsed from: the file is read every time (cheap
/// next to parsing it), and a text that differs from the kept one is parsed afresh unless another
/// file holds the very same text (a copy of a file, or one text read as several kinds of file).
struct ParsedFiles {
    struct Entry {
        std::string text;
        std::shared_ptr<const Parse> parse;
    };
    std::mutex mutex;
    std::map<std::string, Entry> byPath;

    /// The kept parse of `text`, read from `key` or from any other file; remembered for `key`.
    std::shared_ptr<const Parse> find(const std::string& key, const std::string& text) {
        const auto own = byPath.find(key);
        if (own != byPath.end() && own->second.text == text) return own->second.parse;
        for (const auto& [path, entry] : byPath)
            if (entry.text.size() == text.size() && entry.text == text) {
                std::shared_ptr<const Parse> shared = entry.parse;
                byPath.insert_or_assign(key, Entry{text, shared});
                return shared;
            }
        return nullptr;
    }
};

ParsedFiles& parsedFiles() {
    static ParsedFiles files;
    return files;
}

std::shared_ptr<const Parse> parse(const std::string& text, const std::string& display) {
    auto result = std::make_shared<Parse>();
    try {
        result->document = std::make_shared<const nlohmann::json>(parseJson(text, display));
    } catch (const LoadError& e) {
        result->pointer = e.pointer();
        result->reason = e.reason();
    }
    return result;
}

} // namespace

std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& path,
                                                   const std::string& display) {
    std::string text = readTextFile(path, display);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::string key = (ec ? path : absolute).lexically_normal().string();
    ParsedFiles& files = parsedFiles();
    std::shared_ptr<const Parse> parsed;
    {
        const std::lock_guard lock(files.mutex);
        parsed = files.find(key, text);
    }
    if (!parsed) {
        parsed = parse(text, display);
        const std::lock_guard lock(files.mutex);
        files.byPath.insert_or_assign(key, ParsedFiles::Entry{std::move(text), parsed});
    }
    if (!parsed->document) throw LoadError(display, parsed->pointer, parsed->reason);
    return parsed->document;
}

} // namespace engine
