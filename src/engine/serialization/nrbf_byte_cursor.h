// Bounds-checked reading of the NRBF field encodings; every failure is a FormatError naming field and offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::nrbf {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }

    /// `field` names what is being read, for the error message when the input ends first.
    std::uint8_t readByte(std::string_view field);
    std::int32_t readInt32(std::string_view field);
    /// A LengthPrefixedString: 7-bit encoded byte count, then that many bytes of UTF-8.
    std::string readString(std::string_view field);

private:
    void require(std::size_t count, std::string_view field) const;
    std::uint32_t readLengthPrefix(std::string_view field);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

} // namespace engine::nrbf
