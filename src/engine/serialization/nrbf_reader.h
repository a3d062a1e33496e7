// Strict reader of the NRBF streams the Writer produces, for input that may be damaged or hostile.
#pragma once

#include "engine/serialization/nrbf_byte_cursor.h"
#include "engine/serialization/nrbf_class_record.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine::nrbf {

/// Reads one stream per call from the front of its input. It accepts only the records our streams
/// are made of and checks each field against the layout the caller expects, so nothing in the input
/// decides what gets built or how much gets allocated. Unreadable input throws FormatError; a reader
/// that threw is left mid-record and is not to be used further. The input must outlive the reader.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    /// A stream whose root is a boxed System.Int32.
    std::int32_t readBoxedInt32Stream();

    /// A stream whose root is `className` from a BinaryLibrary, holding exactly `members` in any
    /// order. The result lists `members` and their values in the caller's order, with the library
    /// name that was read. Throws std::invalid_argument if `members` repeats a name.
    ClassRecord readClassStream(std::string_view className, std::span<const Member> members);

    /// True once every byte is consumed; a caller expecting no more streams checks this for trailing data.
    bool atEnd() const { return in_.atEnd(); }
    /// Throws FormatError naming the trailing bytes unless atEnd().
    void expectEnd() const;
    std::size_t offset() const { return in_.offset(); }

private:
    ByteCursor in_;
};

} // namespace engine::nrbf
