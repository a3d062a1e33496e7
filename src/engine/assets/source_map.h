// Where each value of a (possibly merged) JSON document came from, so errors name the right file and place.
#pragma once

#include "engine/assets/load_error.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// `pointer` with the member `key` appended, escaped as JSON Pointer asks ('~' and '/').
std::string pointerTo(std::string_view pointer, std::string_view key);
/// `pointer` with the list index `index` appended.
std::string pointerTo(std::string_view pointer, std::size_t index);

struct SourceLocation {
    std::string file;
    std::string pointer;
};

/// Maps JSON Pointers of a document to the file and pointer each value was read from. A pointer without
/// an entry of its own lies under the nearest mapped ancestor: a document read from one file needs only
/// the entry for its root, and a template merged onto its base records only where the files take turns.
class SourceMap {
public:
    SourceMap() = default;
    /// A document whose root is the value at `pointer` of `file`.
    SourceMap(std::string file, std::string pointer);

    /// Records that `at` and everything under it came from `from`, forgetting what was recorded below.
    void set(const std::string& at, SourceLocation from);
    /// Records that the value placed at `to` is the one at `fromAt` in the document `from` describes.
    void copy(const SourceMap& from, const std::string& fromAt, const std::string& to);

    SourceLocation locate(std::string_view pointer) const;
    LoadError error(std::string_view pointer, std::string reason) const;

private:
    void eraseUnder(const std::string& at);

    std::map<std::string, SourceLocation, std::less<>> entries_;
};

} // namespace engine
