/*
 * Decodes NRBF streams by walking the cursor forward through a fixed sequence of records and
 * comparing what it finds with constants and with the member layout the caller passes in. Both
 * entry points start with the header, hand the class record to readClass and finish at the message
 * end. The cursor is shared by all the helpers and never moves back, so the order of calls is the
 * order of fields on disk. Each stream gets its own StreamIds, which is why ids may repeat between
 * streams but not within one.
 */
#include "engine/serialization/nrbf_reader.h"

#include "engine/serialization/nrbf_format_error.h"
#include "engine/serialization/nrbf_records.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::nrbf {

namespace {

// Text from the input goes into messages escaped and cut short, so a hostile name stays one readable line.
std::string quoted(std::string_view text) {
    // Counts input bytes, not output characters: an escaped byte takes four, so the result is at
    // most 48 * 4 characters plus the quotes and the dots. The cut may split a UTF-8 sequence,
    // which does no harm because non-ASCII bytes are escaped one by one.
    constexpr std::size_t kShown = 48;
    std::string out = "'";
    for (const char c : text.substr(0, kShown)) {
        // Plain char may be signed, and a negative value shifted right would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        // Quote and backslash are escaped too, so the closing quote and the escapes stay
        // unambiguous. A newline comes out as \x0a.
        if (byte >= 0x20 && byte < 0x7F && c != '\'' && c != '\\') {
            out += c;
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    if (text.size() > kShown) out += "...";
    return out + "'";
}

std::string recordDescription(std::uint8_t code) {
    return std::string(recordTypeName(code)) + " record (type " + std::to_string(code) + ")";
}

// Consumes the one-byte type code that opens a record. The offset is saved before the read so that
// the error points at the code itself, not at the byte after it.
void expectRecord(ByteCursor& in, RecordType expected, std::string_view context) {
    const std::size_t at = in.offset();
    const std::string name(recordTypeName(static_cast<std::uint8_t>(expected)));
    const std::uint8_t code = in.readByte(name + " record " + std::string(context));
    if (code != static_cast<std::uint8_t>(expected)) {
        throw FormatError("expected " + name + " record " + std::string(context) + ", found " +
                              recordDescription(code),
                          at);
    }
}

void expectInt32(ByteCursor& in, std::int32_t expected, std::string_view field) {
    const std::size_t at = in.offset();
    const std::int32_t value = in.readInt32(field);
    if (value != expected) {
        throw FormatError(std::string(field) + " must be " + std::to_string(expected) + ", found " +
                              std::to_string(value),
                          at);
    }
}

// Object and library ids of one stream; the format numbers both from one counter, so they share a pool.
class StreamIds {
public:
    // A linear search is enough here: a stream claims the root, at most one library and at most
    // one id per string member, so the list is bounded by the caller's layout and not by the
    // input. The `at` argument is the offset where the id began, since the cursor has already
    // passed it.
    void claim(std::int32_t id, std::size_t at, std::string_view what) {
        if (id <= 0) {
            throw FormatError(std::string(what) + " must be positive, found " + std::to_string(id), at);
        }
        if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) {
            throw FormatError(
                std::string(what) + " " + std::to_string(id) + " is already used in this stream", at);
        }
        ids_.push_back(id);
    }

private:
    std::vector<std::int32_t> ids_;
};

void readHeader(ByteCursor& in) {
    expectRecord(in, RecordType::SerializedStreamHeader, "opening the stream");
    expectInt32(in, kRootId, "header root id");
    expectInt32(in, kHeaderId, "header id");
    expectInt32(in, kMajorVersion, "format major version");
    expectInt32(in, kMinorVersion, "format minor version");
}

void readMessageEnd(ByteCursor& in) {
    expectRecord(in, RecordType::MessageEnd, "after the root object");
}

// A repeated name is the caller's mistake and not bad input, hence invalid_argument instead of
// FormatError. The name lookup in readClass stops at the first match, so the second of two equal
// members could never be filled.
void checkExpectedMembers(std::span<const Member> members) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            if (members[k].name == members[i].name) {
                throw std::invalid_argument("NRBF reader: expected member '" + members[i].name + "' twice");
            }
        }
    }
}

// The code may come straight from the input. Casting an undeclared value is well defined because
// the enum has a fixed underlying type; it matches no case and reaches the numbered fallback.
std::string binaryTypeName(std::uint8_t code) {
    switch (static_cast<BinaryType>(code)) {
    case BinaryType::Primitive:
        return "Primitive";
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
        return "SystemClass";
    case BinaryType::Class:
        return "Class";
    case BinaryType::ObjectArray:
        return "ObjectArray";
    case BinaryType::StringArray:
        return "StringArray";
    case BinaryType::PrimitiveArray:
        return "PrimitiveArray";
    }
    return "unknown binary type " + std::to_string(code);
}

// Int32 and Boolean values are bare bytes with no record around them, while a string slot holds a
// record of its own. The member's type therefore has to be known before the first byte can be
// interpreted.
Value readValue(ByteCursor& in, StreamIds& ids, const Member& member) {
    const std::string field = "value of member " + quoted(member.name);
    switch (member.type) {
    case MemberType::Int32:
        return in.readInt32(field);
    case MemberType::Boolean: {
        const std::size_t at = in.offset();
        const std::uint8_t byte = in.readByte(field);
        // Other nonzero bytes are refused and not taken as true, so each boolean has a single
        // encoding.
        if (byte > 1) {
            throw FormatError(field + " must be a boolean 0 or 1, found " + std::to_string(byte), at);
        }
        return byte == 1;
    }
    case MemberType::String:
        break;
    }
    const std::size_t at = in.offset();
    const std::uint8_t code = in.readByte("record holding the " + field);
    // A null consists of its type code alone: no id is claimed and no more bytes are read.
    if (code == static_cast<std::uint8_t>(RecordType::ObjectNull)) return std::monostate{};
    if (code != static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
        throw FormatError("expected BinaryObjectString or ObjectNull record for the " + field + ", found " +
                              recordDescription(code),
                          at);
    }
    const std::size_t idAt = in.offset();
    // Any unused positive id is accepted; the consecutive numbering the writer uses is not
    // required.
    ids.claim(in.readInt32("string object id"), idAt, "string object id");
    return in.readString(field);
}

// Reads ClassInfo, MemberTypeInfo, the library reference when the record has one, and the member
// values, checking each against the caller's layout. Values come back in the caller's order.
std::vector<Value> readClass(ByteCursor& in, StreamIds& ids, std::string_view className,
                             std::span<const Member> expected, std::optional<std::int32_t> libraryId) {
    const std::size_t idAt = in.offset();
    const std::int32_t objectId = in.readInt32("class object id");
    // The header has already been checked to name kRootId as the root, so this ties the class
    // record to it.
    if (objectId != kRootId) {
        throw FormatError("class object id must be the header's root id " + std::to_string(kRootId) +
                              ", found " + std::to_string(objectId),
                          idAt);
    }
    // The library id, when there is one, was claimed earlier. A library that took id 1 is
    // therefore reported here, as a class object id already in use.
    ids.claim(objectId, idAt, "class object id");

    const std::size_t nameAt = in.offset();
    const std::string name = in.readString("class name");
    if (name != className) {
        throw FormatError("expected class " + quoted(className) + ", found " + quoted(name), nameAt);
    }

    // Checked before anything is sized by it: the count must be exactly the caller's.
    const std::size_t countAt = in.offset();
    const std::int32_t count = in.readInt32("member count");
    // The sign is tested first so that the cast sees no negative count.
    if (count < 0 || static_cast<std::size_t>(count) != expected.size()) {
        throw FormatError("class " + quoted(className) + " must have " + std::to_string(expected.size()) +
                              " members, found a member count of " + std::to_string(count),
                          countAt);
    }

    // slots[i] is the caller's index of the i-th member on disk.
    std::vector<std::size_t> slots;
    slots.reserve(expected.size());
    // Since the count equals the caller's, refusing unknown and repeated names leaves `slots` a
    // permutation of the caller's indices. With the caller listing a, b, c and the disk holding c,
    // a, b, it becomes 2, 0, 1.
    std::vector<bool> seen(expected.size(), false);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::size_t at = in.offset();
        const std::string member = in.readString("member name");
        const auto match = std::find_if(expected.begin(), expected.end(),
                                        [&](const Member& candidate) { return candidate.name == member; });
        if (match == expected.end()) {
            throw FormatError("class " + quoted(className) + " has no member " + quoted(member), at);
        }
        const auto slot = static_cast<std::size_t>(match - expected.begin());
        if (seen[slot]) throw FormatError("member " + quoted(member) + " appears twice", at);
        seen[slot] = true;
        slots.push_back(slot);
    }

    // Types follow in disk order, so this loop and the ones below go through `slots` and not
    // through `expected` directly.
    for (const std::size_t slot : slots) {
        const Member& member = expected[slot];
        const std::size_t at = in.offset();
        const std::uint8_t binary = in.readByte("binary type of member " + quoted(member.name));
        const BinaryType wanted = binaryTypeOf(member.type);
        if (binary != static_cast<std::uint8_t>(wanted)) {
            throw FormatError("member " + quoted(member.name) + " must be of binary type " +
                                  binaryTypeName(static_cast<std::uint8_t>(wanted)) + ", found " +
                                  binaryTypeName(binary),
                              at);
        }
    }
    // Primitive types form a second run after all the binary types, and strings contribute nothing
    // to it. Members Int32, String, Boolean give the binary types 0, 1, 0 and then the primitive
    // types 8, 1.
    for (const std::size_t slot : slots) {
        const Member& member = expected[slot];
        const std::optional<PrimitiveType> wanted = primitiveTypeOf(member.type);
        if (!wanted) continue;
        const std::size_t at = in.offset();
        const std::uint8_t primitive = in.readByte("primitive type of member " + quoted(member.name));
        if (primitive != static_cast<std::uint8_t>(*wanted)) {
            throw FormatError("member " + quoted(member.name) + " must be primitive type " +
                                  std::string(memberTypeName(member.type)) + ", found primitive type " +
                                  std::to_string(primitive),
                              at);
        }
    }

    // The system class record carries no library reference, so its caller passes nullopt and the
    // values start right here.
    if (libraryId) {
        const std::size_t at = in.offset();
        const std::int32_t reference = in.readInt32("class library id");
        if (reference != *libraryId) {
            throw FormatError("class refers to library id " + std::to_string(reference) +
                                  " but the stream's library has id " + std::to_string(*libraryId),
                              at);
        }
    }

    // Sized by the caller's layout and filled out of order. Each slot is assigned once, so a
    // monostate left in the result stands for a null that was read, not for a gap.
    std::vector<Value> values(expected.size());
    for (const std::size_t slot : slots) {
        values[slot] = readValue(in, ids, expected[slot]);
    }
    return values;
}

} // namespace

// Meant for after the last stream; the read methods themselves stop behind the message end and
// leave further bytes for the next call.
void Reader::expectEnd() const {
    if (!atEnd()) {
        const std::size_t left = in_.remaining();
        const std::string count = left == 1 ? "1 trailing byte" : std::to_string(left) + " trailing bytes";
        throw FormatError(count + " after the last stream", in_.offset());
    }
}

std::int32_t Reader::readBoxedInt32Stream() {
    const Member member{std::string(kBoxedInt32MemberName), MemberType::Int32};
    StreamIds ids;
    readHeader(in_);
    expectRecord(in_, RecordType::SystemClassWithMembersAndTypes, "for the boxed Int32");
    const std::vector<Value> values =
        readClass(in_, ids, kBoxedInt32ClassName, std::span(&member, 1), std::nullopt);
    readMessageEnd(in_);
    // The get cannot throw: readClass returned one value per member, and readValue yields an int32
    // for an Int32 member.
    return std::get<std::int32_t>(values.front());
}

ClassRecord Reader::readClassStream(std::string_view className, std::span<const Member> members) {
    // Runs before any byte is consumed, so a rejected layout leaves the reader where it was.
    checkExpectedMembers(members);
    StreamIds ids;
    readHeader(in_);

    expectRecord(in_, RecordType::BinaryLibrary, "naming the class's assembly");
    const std::size_t libraryAt = in_.offset();
    const std::int32_t libraryId = in_.readInt32("library id");
    // Any positive id will do here, not just kLibraryId; readClass then demands that the class
    // refer to this same id.
    ids.claim(libraryId, libraryAt, "library id");
    std::string libraryName = in_.readString("library name");

    expectRecord(in_, RecordType::ClassWithMembersAndTypes, "for class " + quoted(className));
    std::vector<Value> values = readClass(in_, ids, className, members, libraryId);
    readMessageEnd(in_);

    // Class name and members are copied from the caller, which is equivalent because the input was
    // required to match them. The library name is the one taken from the input, and it is not
    // compared with anything here.
    return ClassRecord{
        std::string(className), std::move(libraryName), {members.begin(), members.end()}, std::move(values)};
}

} // namespace engine::nrbf
