// A line of text shown one character at a time, counted in UTF-16 code units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace MOKADO {

/// `line` (UTF-8) as UTF-16 code units; a malformed byte sequence counts as one U+FFFD.
std::u16string toUtf16(std::string_view line);
/// The first `count` units of `line` as UTF-8. A character outside the basic plane takes two units:
/// after the first of them it is not shown yet, after the second it is.
std::string typedPrefix(const std::u16string& line, std::size_t count);

} // namespace MOKADO
