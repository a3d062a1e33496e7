#include "engine/assets/json_file.h"

#include "engine/assets/load_error.h"
#include "engine/assets/nesting_limit.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::string readTextFile(const std::filesystem::path& path, const std::string& display) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw LoadError(display, "", "no such file");
    if (std::filesystem::is_directory(path, ec)) throw LoadError(display, "", "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(display, "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw LoadError(display, "", "cannot read the file");
    return std::move(text).str();
}

namespace {

// nlohmann's message starts with its own exception id and position; only the description after them is
// worth showing, as the position is given in our own words.
std::string syntaxProblem(const nlohmann::json::parse_error& e) {
    const std::string message = e.what();
    const std::size_t at = message.find("parse error");
    const std::size_t colon = at == std::string::npos ? std::string::npos : message.find(": ", at);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

nlohmann::json parseJson(const std::string& text, const std::string& display) {
    try {
        // Copying a document recurses, so depth is bounded as the text is read.
        const auto bounded = [&display](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > MaxJsonNesting)
                throw LoadError(display, "",
                                "values nested deeper than " + std::to_string(MaxJsonNesting) + " levels");
            return true;
        };
        return nlohmann::json::parse(text, bounded);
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
                            std::to_string(column) + ": " + syntaxProblem(e));
    }
}

} // namespace engine
