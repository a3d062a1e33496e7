#include "engine/serialization/nrbf_byte_cursor.h"

#include "engine/serialization/nrbf_format_error.h"
#include "engine/serialization/nrbf_records.h"
#include "engine/serialization/nrbf_utf8.h"

namespace engine::nrbf {

void ByteCursor::require(std::size_t count, std::string_view field) const {
    if (remaining() < count) {
        const std::string size = count == 1 ? "1 byte" : std::to_string(count) + " bytes";
        throw FormatError("expected " + std::string(field) + " (" + size + ") but the input ends", offset_);
    }
}

std::uint8_t ByteCursor::readByte(std::string_view field) {
    require(1, field);
    return bytes_[offset_++];
}

std::int32_t ByteCursor::readInt32(std::string_view field) {
    require(4, field);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(bytes_[offset_ + static_cast<std::size_t>(i)]) << (8 * i);
    }
    offset_ += 4;
    // Two's complement reinterpretation, well defined since C++20.
    return static_cast<std::int32_t>(bits);
}

std::uint32_t ByteCursor::readLengthPrefix(std::string_view field) {
    const std::size_t start = offset_;
    const auto fail = [&](std::string_view problem) {
        throw FormatError("length of " + std::string(field) + " " + std::string(problem), start);
    };
    std::uint32_t length = 0;
    for (int i = 0; i < kMaxLengthPrefixBytes; ++i) {
        if (atEnd()) {
            throw FormatError("expected length of " + std::string(field) + " but the input ends", offset_);
        }
        const std::uint8_t byte = bytes_[offset_++];
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) != 0) continue;
        // The .NET writer never pads a length, so a padded one means the bytes were made elsewhere.
        if (i > 0 && byte == 0) fail("is not minimally encoded");
        // Five groups of 7 bits hold 35; only the low 3 bits of the fifth fit a non-negative int32.
        if (i == kMaxLengthPrefixBytes - 1 && byte > 0x07) fail("exceeds the int32 range");
        return length;
    }
    fail("is longer than 5 bytes");
    return 0; // fail() throws; the return keeps compilers that miss that quiet
}

std::string ByteCursor::readString(std::string_view field) {
    const std::size_t start = offset_;
    const std::uint32_t length = readLengthPrefix(field);
    if (length > remaining()) {
        throw FormatError(std::string(field) + " of " + std::to_string(length) +
                              " bytes runs past the end (" + std::to_string(remaining()) + " bytes left)",
                          start);
    }
    const auto* first = reinterpret_cast<const char*>(bytes_.data() + offset_);
    std::string text(first, length);
    if (!isValidUtf8(text)) throw FormatError(std::string(field) + " is not valid UTF-8", start);
    offset_ += length;
    return text;
}

} // namespace engine::nrbf
