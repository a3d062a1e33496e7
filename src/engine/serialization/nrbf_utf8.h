// UTF-8 well-formedness check shared by the NRBF writer and reader, since every string on disk is UTF-8.
#pragma once

#include <string_view>

namespace engine::nrbf {

/// Rejects what a strict decoder rejects: stray continuation bytes, overlong forms, surrogates and
/// code points past U+10FFFF.
bool isValidUtf8(std::string_view text);

} // namespace engine::nrbf
