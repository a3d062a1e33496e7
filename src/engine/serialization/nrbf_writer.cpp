/*
 * Encodes a boxed int or a class record as one complete NRBF stream and appends it to the output.
 * The append helpers emit fields in disk order and validate nothing, so checkRecord has to pass
 * before a caller's record reaches them. Each stream is assembled in a local buffer and added to
 * the output in one step at the end, so a rejected record leaves no partial stream behind. The ids
 * are fixed by position: root first, library second, then the strings.
 */
#include "engine/serialization/nrbf_writer.h"

#include "engine/serialization/nrbf_records.h"
#include "engine/serialization/nrbf_utf8.h"

#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::nrbf {

namespace {

using Bytes = std::vector<std::uint8_t>;

void appendByte(Bytes& out, std::uint8_t byte) {
    out.push_back(byte);
}

void appendRecordType(Bytes& out, RecordType type) {
    out.push_back(static_cast<std::uint8_t>(type));
}

// Shifting an unsigned copy gives little-endian order on any host and keeps the bits of negative
// numbers: 258 becomes 02 01 00 00, and -1 becomes four FF bytes.
void appendInt32(Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

// The byte count goes out in groups of seven bits, lowest first, with the high bit set on all but
// the last. A length of 300 is written as AC 02, and empty text as a single 00. The cast to 32
// bits relies on checkText having limited the size.
void appendString(Bytes& out, std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}

void checkText(std::string_view text, std::string_view what) {
    // Beyond this limit the length would no longer fit the non-negative int32 that the prefix can
    // hold.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::invalid_argument("NRBF writer: " + std::string(what) + " is too long for the format");
    }
    if (!isValidUtf8(text)) {
        throw std::invalid_argument("NRBF writer: " + std::string(what) + " is not UTF-8");
    }
}

// Covers the names, the counts and the values before anything is encoded. Failures are
// invalid_argument because the record comes from the calling code.
void checkRecord(const ClassRecord& record) {
    checkText(record.className, "class name");
    checkText(record.libraryName, "library name");
    // Has to come before the loop, which indexes values by member position.
    if (record.values.size() != record.members.size()) {
        throw std::invalid_argument("NRBF writer: class '" + record.className + "' has " +
                                    std::to_string(record.members.size()) + " members but " +
                                    std::to_string(record.values.size()) + " values");
    }
    for (std::size_t i = 0; i < record.members.size(); ++i) {
        const Member& member = record.members[i];
        checkText(member.name, "member name");
        // Readers match members by name, so a repeated name would make the stream ambiguous.
        for (std::size_t k = 0; k < i; ++k) {
            if (record.members[k].name == member.name) {
                throw std::invalid_argument("NRBF writer: member '" + member.name + "' appears twice");
            }
        }
        // appendValues picks the encoding from the value alone, so a value of another type would
        // contradict the declared layout and make the stream unreadable.
        if (!valueFits(member.type, record.values[i])) {
            throw std::invalid_argument("NRBF writer: value of member '" + member.name + "' is not a " +
                                        std::string(memberTypeName(member.type)));
        }
        if (const auto* text = std::get_if<std::string>(&record.values[i])) {
            checkText(*text, "value of member '" + member.name + "'");
        }
    }
}

void appendHeader(Bytes& out) {
    appendRecordType(out, RecordType::SerializedStreamHeader);
    appendInt32(out, kRootId);
    appendInt32(out, kHeaderId);
    appendInt32(out, kMajorVersion);
    appendInt32(out, kMinorVersion);
}

// ClassInfo then MemberTypeInfo: all binary types first, then the extra info of those that need one.
void appendClassLayout(Bytes& out, std::string_view className, std::span<const Member> members) {
    // The class is the root object, so its id must be the one the header announced.
    appendInt32(out, kRootId);
    appendString(out, className);
    appendInt32(out, static_cast<std::int32_t>(members.size()));
    for (const Member& member : members) {
        appendString(out, member.name);
    }
    for (const Member& member : members) {
        appendByte(out, static_cast<std::uint8_t>(binaryTypeOf(member.type)));
    }
    for (const Member& member : members) {
        if (const auto primitive = primitiveTypeOf(member.type)) {
            appendByte(out, static_cast<std::uint8_t>(*primitive));
        }
    }
}

// Strings are numbered as they are met: the values "a", null, "b" give ids 3, none and 4. Equal
// strings are each written in full under their own id.
void appendValues(Bytes& out, std::span<const Value> values) {
    std::int32_t nextStringId = kFirstStringId;
    for (const Value& value : values) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            appendInt32(out, *number);
        } else if (const auto* flag = std::get_if<bool>(&value)) {
            appendByte(out, *flag ? 1 : 0);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            appendRecordType(out, RecordType::BinaryObjectString);
            appendInt32(out, nextStringId++);
            appendString(out, *text);
        } else {
            // A null takes no object id, so the next string keeps the number.
            appendRecordType(out, RecordType::ObjectNull);
        }
    }
}

} // namespace

void Writer::writeBoxedInt32Stream(std::int32_t value) {
    const Member member{std::string(kBoxedInt32MemberName), MemberType::Int32};
    Bytes stream;
    appendHeader(stream);
    appendRecordType(stream, RecordType::SystemClassWithMembersAndTypes);
    appendClassLayout(stream, kBoxedInt32ClassName, std::span(&member, 1));
    // The boxed value follows the layout as four bare bytes, with no library reference and no
    // record of its own.
    appendInt32(stream, value);
    appendRecordType(stream, RecordType::MessageEnd);
    out_.insert(out_.end(), stream.begin(), stream.end());
}

void Writer::writeClassStream(const ClassRecord& record) {
    // Throws before the output is touched.
    checkRecord(record);
    Bytes stream;
    appendHeader(stream);
    appendRecordType(stream, RecordType::BinaryLibrary);
    // The library record comes ahead of the class, so the id is already defined when the class
    // refers to it.
    appendInt32(stream, kLibraryId);
    appendString(stream, record.libraryName);
    appendRecordType(stream, RecordType::ClassWithMembersAndTypes);
    appendClassLayout(stream, record.className, record.members);
    // This reference closes the class's type information and must equal the id written above; the
    // reader expects it between the types and the first value.
    appendInt32(stream, kLibraryId);
    appendValues(stream, record.values);
    appendRecordType(stream, RecordType::MessageEnd);
    out_.insert(out_.end(), stream.begin(), stream.end());
}

} // namespace engine::nrbf
