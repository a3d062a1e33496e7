/*
 * Builds escaped JSON Pointers and keeps a sparse map from them to source places. Records go in
 * through set or copy, which first clear what lies under the target, so no stale finer entry
 * survives. locate then walks up to the nearest entry, and error turns its answer into a
 * LoadError.
 */
#include "engine/assets/source_map.h"

namespace engine {

std::string pointerTo(std::string_view pointer, std::string_view key) {
    std::string out(pointer);
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string pointerTo(std::string_view pointer, std::size_t index) {
    return std::string(pointer) + '/' + std::to_string(index);
}

namespace {
// True when `pointer` is `at` or lies under it.
bool within(std::string_view pointer, std::string_view at) {
    // The next character must be '/', so "/a/10" is not taken to lie under "/a/1".
    return pointer.starts_with(at) && (pointer.size() == at.size() || pointer[at.size()] == '/');
}
} // namespace

SourceMap::SourceMap(std::string file, std::string pointer) {
    entries_.emplace("", SourceLocation{std::move(file), std::move(pointer)});
}

void SourceMap::eraseUnder(const std::string& at) {
    // Keys sharing the prefix are contiguous, but a sibling such as "/a-b" sorts between "/a" and
    // "/a/b", so it is stepped over rather than ending the loop.
    for (auto it = entries_.lower_bound(at); it != entries_.end() && it->first.starts_with(at);)
        it = within(it->first, at) ? entries_.erase(it) : std::next(it);
}

void SourceMap::set(const std::string& at, SourceLocation from) {
    eraseUnder(at);
    entries_.emplace(at, std::move(from));
}

void SourceMap::copy(const SourceMap& from, const std::string& fromAt, const std::string& to) {
    set(to, from.locate(fromAt));
    // Finer records follow with their prefix swapped: copying "/children/2" to "/children/0" turns
    // "/children/2/name" into "/children/0/name".
    for (auto it = from.entries_.upper_bound(fromAt);
         it != from.entries_.end() && it->first.starts_with(fromAt); ++it)
        if (within(it->first, fromAt)) entries_[to + it->first.substr(fromAt.size())] = it->second;
}

SourceLocation SourceMap::locate(std::string_view pointer) const {
    std::string_view prefix = pointer;
    for (;;) {
        // With "/a" mapped to "/object/a", "/a/b/c" misses twice, then yields "/object/a" plus
        // "/b/c".
        if (auto it = entries_.find(prefix); it != entries_.end())
            return {it->second.file, it->second.pointer + std::string(pointer.substr(prefix.size()))};
        if (prefix.empty()) return {"", std::string(pointer)};
        const std::size_t slash = prefix.rfind('/');
        prefix = slash == std::string_view::npos ? std::string_view{} : prefix.substr(0, slash);
    }
}

LoadError SourceMap::error(std::string_view pointer, std::string reason) const {
    SourceLocation where = locate(pointer);
    return LoadError(std::move(where.file), std::move(where.pointer), std::move(reason));
}

} // namespace engine
