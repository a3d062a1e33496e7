/*
 * Merges a template's object onto its base's while recording which file each surviving value came
 * from. overlay copies the base with its records and lays the new entries on it; for the
 * components and children lists it calls mergeList, which pairs entries and calls overlay again
 * for each matched pair. The JSON and the records must change together, since list positions shift
 * when entries are removed.
 */
#include "engine/assets/template_object.h"

#include "engine/assets/nesting_limit.h"
#include "engine/core/field_traits.h"

#include <map>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

std::string countOf(std::size_t n, bool children) {
    if (children) return std::to_string(n) + (n == 1 ? " child" : " children");
    return std::to_string(n) + (n == 1 ? " component" : " components");
}

// Errors in base values go through base_, as such a value may stem from a template further up the
// chain; errors in new values name file_ directly. The constructor arguments are held by reference
// and must outlive the merger.
class Merger {
public:
    Merger(const SourceMap& base, SourceMap& out, const std::string& file)
        : base_(base), out_(out), file_(file) {}

    /// `over` laid onto `base`; an object also merges its components and children lists, a component
    /// entry only replaces fields.
    json overlay(const json& base, const std::string& basePtr, const json& over, const std::string& overPtr,
                 const std::string& outPtr, bool isObject, int depth) {
        if (depth > MaxObjectNesting)
            throw LoadError(file_, overPtr,
                            "children nested deeper than " + std::to_string(MaxObjectNesting) + " levels");
        if (!base.is_object())
            throw base_.error(basePtr, "expected an object, found " + describeJsonType(base));
        if (!over.is_object())
            throw LoadError(file_, overPtr, "expected an object, found " + describeJsonType(over));
        json out = base;
        // The base's records come first: copy clears everything under outPtr, so doing it after
        // the loop would lose the records of the new values.
        out_.copy(base_, basePtr, outPtr);
        for (const auto& [key, value] : over.items()) {
            if (key == "remove") continue; // the list holding this entry acted on it
            const std::string from = pointerTo(overPtr, key);
            const std::string to = pointerTo(outPtr, key);
            if (isObject && (key == "components" || key == "children")) {
                // An empty list serves when the base lacks one, so new entries are appended and a
                // removal is reported as matching nothing.
                const json none = json::array();
                const auto inBase = base.find(key);
                const json& baseList = inBase == base.end() ? none : *inBase;
                out[key] =
                    mergeList(baseList, pointerTo(basePtr, key), value, from, to, key == "children", depth);
            } else {
                out[key] = value;
                out_.set(to, {file_, from});
            }
        }
        return out;
    }

private:
    // Relies on mergeList's first loop having checked that "remove" is a boolean.
    static bool removes(const json& entry) {
        const auto it = entry.find("remove");
        return it != entry.end() && it->get<bool>();
    }

    json mergeList(const json& base, const std::string& basePtr, const json& over, const std::string& overPtr,
                   const std::string& outPtr, bool children, int depth) {
        if (!base.is_array()) throw base_.error(basePtr, "expected a list, found " + describeJsonType(base));
        if (!over.is_array())
            throw LoadError(file_, overPtr, "expected a list, found " + describeJsonType(over));
        const char* key = children ? "name" : "type";

        // Base positions by key, in ascending order, so an index into the vector is the rank.
        // Malformed base entries are left out and pass through unmatched.
        std::map<std::string, std::vector<std::size_t>, std::less<>> baseByKey;
        for (std::size_t j = 0; j < base.size(); ++j)
            if (base[j].is_object())
                if (const auto it = base[j].find(key); it != base[j].end() && it->is_string())
                    baseByKey[it->get<std::string>()].push_back(j);

        constexpr std::size_t None = static_cast<std::size_t>(-1);
        std::vector<std::size_t> overFor(base.size(), None);
        std::vector<bool> matched(over.size(), false);
        std::map<std::string, std::size_t, std::less<>> seen;
        // Each new entry is checked here before the result is built, so the later loops can read
        // the key and "remove" without testing.
        for (std::size_t i = 0; i < over.size(); ++i) {
            const json& entry = over[i];
            const std::string at = pointerTo(overPtr, i);
            if (!entry.is_object())
                throw LoadError(file_, at, "expected an object, found " + describeJsonType(entry));
            const auto name = entry.find(key);
            if (name == entry.end()) throw LoadError(file_, at, std::string("missing \"") + key + "\"");
            if (!name->is_string())
                throw LoadError(file_, pointerTo(at, key),
                                "expected a string, found " + describeJsonType(*name));
            if (const auto remove = entry.find("remove"); remove != entry.end() && !remove->is_boolean())
                throw LoadError(file_, pointerTo(at, "remove"),
                                "expected true or false, found " + describeJsonType(*remove));
            // The rank counts earlier entries with the same key, removals included. For base types
            // A, G, G, B and new entries G (remove), G, C, overFor becomes None, 0, 1, None and C
            // stays unmatched.
            const std::size_t rank = seen[name->get<std::string>()]++;
            if (const auto b = baseByKey.find(name->get<std::string>());
                b != baseByKey.end() && rank < b->second.size()) {
                overFor[b->second[rank]] = i;
                matched[i] = true;
            }
        }

        json result = json::array();
        // Drops the base records that overlay copied, whose indexes may no longer fit; each
        // element is then recorded again at its new place.
        out_.set(outPtr, {file_, overPtr});
        for (std::size_t j = 0; j < base.size(); ++j) {
            // The next output index lags behind j after a removal: in the example above, B moves
            // from 3 to 2.
            const std::string to = pointerTo(outPtr, result.size());
            const std::string from = pointerTo(basePtr, j);
            if (overFor[j] == None) {
                result.push_back(base[j]);
                out_.copy(base_, from, to);
                continue;
            }
            const std::size_t i = overFor[j];
            if (removes(over[i])) continue;
            result.push_back(overlay(base[j], from, over[i], pointerTo(overPtr, i), to, children, depth + 1));
        }
        for (std::size_t i = 0; i < over.size(); ++i) {
            if (matched[i]) continue;
            const std::string at = pointerTo(overPtr, i);
            const std::string name = over[i][key].get<std::string>();
            if (removes(over[i])) {
                const auto b = baseByKey.find(name);
                const std::size_t have = b == baseByKey.end() ? 0 : b->second.size();
                // With one base "Glove", a second "Glove" entry asking for removal has rank 1 and
                // gets "only 1 component"; with none it gets "no component".
                throw LoadError(file_, pointerTo(at, "remove"),
                                "nothing to remove: the base has " +
                                    (have == 0 ? std::string(children ? "no child" : "no component")
                                               : "only " + countOf(have, children)) +
                                    (children ? " named \"" : " of type \"") + name + "\"");
            }
            json entry = over[i];
            entry.erase("remove");
            out_.set(pointerTo(outPtr, result.size()), {file_, at});
            result.push_back(std::move(entry));
        }
        return result;
    }

    const SourceMap& base_;
    SourceMap& out_;
    const std::string& file_;
};

} // namespace

TemplateObject extendTemplateObject(const TemplateObject& base, const json& over, const std::string& file) {
    // overlay skips a "remove" key silently, so at the root it has to be rejected here.
    if (over.is_object() && over.contains("remove"))
        throw LoadError(
            file, "/object/remove",
            "\"remove\" applies to components and children of the base, not to the object itself");
    TemplateObject merged;
    Merger merger(base.sources, merged.sources, file);
    // Base pointers are relative to the object, while those into the new file start at "/object".
    merged.object = merger.overlay(base.object, "", over, "/object", "", true, 0);
    return merged;
}

} // namespace engine
