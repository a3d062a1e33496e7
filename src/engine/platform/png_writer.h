// Writes 8-bit RGBA pixels as a PNG file (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// `rgba` holds width*height*4 bytes, rows top to bottom. Returns false (with `error` set) when the
/// file cannot be written; a partial file is removed.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace engine
