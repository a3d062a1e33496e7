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

// Where the parser is in the document, kept from its events: each open object or list with the key
// or index being read, and an object's keys so far so that a repeated one is caught.
class DocumentPosition {
public:
    explicit DocumentPosition(const std::string& display) : display_(display) {}

    std::size_t depth() const { return open_.size(); }
    void open(bool object) { open_.emplace_back(object); }
    void key(const std::string& name) {
        Level& object = open_.back();
        object.key = name;
        // Objects hold a few keys each: a scan is cheaper than a tree of them.
        if (std::find(object.keys.begin(), object.keys.end(), name) != object.keys.end())
            throw LoadError(display_, pointer(), "the key \"" + name + "\" appears twice in the same object");
        object.keys.push_back(name);
    }
    void close() {
        open_.pop_back();
        value();
    }
    void value() {
        if (!open_.empty() && !open_.back().isObject) ++open_.back().index;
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
        std::vector<std::string> keys;
    };

    const std::string& display_;
    std::vector<Level> open_;
};

// Builds the document as nlohmann's own DOM parser does, telling `position` of every event and
// refusing values nested deeper than MaxJsonNesting (copying a document recurses, so depth is bounded
// as the text is read). Parsing through events of our own is cheaper than through a callback.
class CheckedDomParser {
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    CheckedDomParser(json& root, DocumentPosition& position, const std::string& display)
        : dom_(root, true), position_(position), display_(display) {}

    bool null() { return value(dom_.null()); }
    bool boolean(bool v) { return value(dom_.boolean(v)); }
    bool number_integer(number_integer_t v) { return value(dom_.number_integer(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(dom_.number_unsigned(v)); }
    bool number_float(number_float_t v, const string_t& s) { return value(dom_.number_float(v, s)); }
    bool string(string_t& v) { return value(dom_.string(v)); }
    bool binary(binary_t& v) { return value(dom_.binary(v)); }
    bool start_object(std::size_t n) {
        checkDepth();
        const bool ok = dom_.start_object(n);
        position_.open(true);
        return ok;
    }
    bool key(string_t& k) {
        checkDepth();
        position_.key(k);
        return dom_.key(k);
    }
    bool end_object() {
        const bool ok = dom_.end_object();
        position_.close();
        return ok;
    }
    bool start_array(std::size_t n) {
        checkDepth();
        const bool ok = dom_.start_array(n);
        position_.open(false);
        return ok;
    }
    bool end_array() {
        const bool ok = dom_.end_array();
        position_.close();
        return ok;
    }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return dom_.parse_error(at, token, e);
    }

private:
    void checkDepth() const {
        if (position_.depth() > static_cast<std::size_t>(MaxJsonNesting))
            throw LoadError(display_, "",
                            "values nested deeper than " + std::to_string(MaxJsonNesting) + " levels");
    }
    bool value(bool ok) {
        checkDepth();
        position_.value();
        return ok;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    DocumentPosition& position_;
    const std::string& display_;
};

} // namespace

nlohmann::json parseJson(const std::string& text, const std::string& display) {
    DocumentPosition position(display);
    try {
        nlohmann::json document;
        CheckedDomParser events(document, position, display);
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
