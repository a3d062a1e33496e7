// How deep asset files may nest before loading refuses them.
#pragma once

namespace engine {

/// Far beyond any real hierarchy; it keeps a malformed or hostile file from exhausting the stack.
inline constexpr int MaxObjectNesting = 128;

/// JSON values nest about twice per object level (the object, then its "children" list).
inline constexpr int MaxJsonNesting = 4 * MaxObjectNesting;

} // namespace engine
