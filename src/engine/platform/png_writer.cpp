/*
 * Builds a whole PNG in memory, then writes it in one go. The pixels become rows with a filter
 * byte in front, zlib compresses them, and the signature and three chunks, each framed with a
 * length and a checksum, go around the result. The path is not touched until the size check and
 * the compression have succeeded.
 */
#include "engine/platform/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// High byte first, as PNG stores its integers: 800 (0x320) goes out as 00 00 03 20.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, without the type or the checksum.
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, so it starts at typeAt.
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    putU32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "bad image size";
        return false;
    }
    // Each row is prefixed with filter type 0 (none); zlib does the rest.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + y * stride, rgba.begin() + (y + 1) * stride);
    }
    // compressBound is the worst case; compress2 overwrites packedSize with the real length, hence
    // the resize below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        error = "compression failed";
        return false;
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Flushing here brings out a write error, such as a full disk, while it can still be reported.
    if (!out || !out.flush()) {
        error = "cannot write " + path;
        // Closed first, since some platforms refuse to delete an open file.
        out.close();
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

} // namespace engine
