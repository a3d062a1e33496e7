#include "engine/assets/json_file.h"

#include "engine/assets/load_error.h"
#include "engine/assets/nesting_limit.h"
#include "engine/assets/regular_file.h"
#include "engine/assets/source_map.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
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

// Where the parser is in the document, kept from its events: each open object or list with the key
// or index being read, and an object's keys so far so that a repeated one is caught.
class DocumentPosition {
public:
    explicit DocumentPosition(const std::string& display) : display_(display) {}

    void event(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
            open_.emplace_back(true);
            break;
        case Event::array_start:
            open_.emplace_back(false);
            break;
        case Event::key: {
            Level& object = open_.back();
            object.key = parsed.get<std::string>();
            if (!object.keys.insert(object.key).second)
                throw LoadError(display_, pointer(),
                                "the key \"" + object.key + "\" appears twice in the same object");
            break;
        }
        case Event::object_end:
        case Event::array_end:
            open_.pop_back();
            finishedValue();
            break;
        case Event::value:
            finishedValue();
            break;
        }
    }

    /// JSON Pointer of the value being read.
    std::string pointer() const {
        std::string out;
        for (const Level& level : open_)
            out = level.isObject ? pointerTo(out, level.key) : pointerTo(out, level.index);
        return out;
    }

private:
    struct Level {
        explicit Level(bool object) : isObject(object) {}
        bool isObject;
        std::string key;
        std::size_t index = 0;
        std::set<std::string, std::less<>> keys;
    };

    void finishedValue() {
        if (!open_.empty() && !open_.back().isObject) ++open_.back().index;
    }

    const std::string& display_;
    std::vector<Level> open_;
};

} // namespace

nlohmann::json parseJson(const std::string& text, const std::string& display) {
    DocumentPosition position(display);
    try {
        // Copying a document recurses, so depth is bounded as the text is read.
        const auto checked = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (depth > MaxJsonNesting)
                throw LoadError(display, "",
                                "values nested deeper than " + std::to_string(MaxJsonNesting) + " levels");
            position.event(event, parsed);
            return true;
        };
        return nlohmann::json::parse(text, checked);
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
        throw LoadError(display, position.pointer(), problemOf(e));
    }
}

namespace {

/// Parses by file, each kept with the text it was parsed from: the file is read every time (cheap
/// next to parsing it), and a text that differs from the kept one is parsed afresh.
struct ParsedFiles {
    struct Entry {
        std::string text;
        std::shared_ptr<const nlohmann::json> document;
    };
    std::mutex mutex;
    std::map<std::string, Entry> byPath;
};

ParsedFiles& parsedFiles() {
    static ParsedFiles files;
    return files;
}

} // namespace

std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& path,
                                                   const std::string& display) {
    std::string text = readTextFile(path, display);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::string key = (ec ? path : absolute).lexically_normal().string();
    ParsedFiles& files = parsedFiles();
    {
        const std::lock_guard lock(files.mutex);
        if (const auto it = files.byPath.find(key); it != files.byPath.end() && it->second.text == text)
            return it->second.document;
    }
    auto document = std::make_shared<const nlohmann::json>(parseJson(text, display));
    const std::lock_guard lock(files.mutex);
    files.byPath.insert_or_assign(key, ParsedFiles::Entry{std::move(text), document});
    return document;
}

} // namespace engine
