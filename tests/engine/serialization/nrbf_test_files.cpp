/*
 * Supplies the expected bytes of a profile file without using Writer, together with the records
 * those bytes stand for and a loader that reads both streams. The layout is an ordered list of
 * named hex texts, which become bytes only when bytes() or offsetOf() is called, so a replaced
 * field may change length and shift all that follows. Hex fields and records are kept in step by
 * hand: a value changed in one of a pair has to be changed in the other.
 */
#include "engine/serialization/nrbf_test_files.h"

#include <algorithm>
#include <stdexcept>

namespace nrbf_test {

using engine::nrbf::ClassRecord;
using engine::nrbf::Member;
using engine::nrbf::MemberType;

namespace {

// Accepts both cases, so 'c' gives 99 - 97 + 10 = 12. Other characters throw, which makes a typo
// in a hand-laid field stop the test instead of yielding wrong bytes.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::invalid_argument(std::string("not a hex digit: ") + c);
}

// Every field of both streams, laid out by hand from the format's record layouts.
std::vector<std::pair<std::string, std::string>> defaultFields() {
    // List order is file order. Integers are stored low byte first, so 02000000 is 2, and each
    // text starts with its length: 0C for the 12 bytes of "System.Int32", 46 for the 70 bytes of
    // the library name. yourPlayer has no "prim" entry because strings carry no primitive type.
    // The empty "trailing" adds no bytes, but its offset equals the file size and a test can set
    // it to append data.
    return {
        // Stream 1: boxed System.Int32 holding the version.
        {"version.headerRecord", "00"},
        {"version.rootId", "01000000"},
        {"version.headerId", "FFFFFFFF"},
        {"version.major", "01000000"},
        {"version.minor", "00000000"},
        {"version.record", "04"},
        {"version.objectId", "01000000"},
        {"version.className", "0C 53797374656D2E496E743332"}, // "System.Int32"
        {"version.memberCount", "01000000"},
        {"version.memberName", "07 6D5F76616C7565"}, // "m_value"
        {"version.binaryType", "00"},
        {"version.primitiveType", "08"},
        {"version.value", "01000000"},
        {"version.end", "0B"},
        // Stream 2: the profile class in Assembly-CSharp.
        {"profile.headerRecord", "00"},
        {"profile.rootId", "01000000"},
        {"profile.headerId", "FFFFFFFF"},
        {"profile.major", "01000000"},
        {"profile.minor", "00000000"},
        {"profile.libraryRecord", "0C"},
        {"profile.libraryId", "02000000"},
        {"profile.libraryName",
         "46 417373656D626C792D4353686172702C2056657273696F6E3D302E302E302E302C2043756C"
         "747572653D6E65757472616C2C205075626C69634B6579546F6B656E3D6E756C6C"},
        {"profile.classRecord", "05"},
        {"profile.objectId", "01000000"},
        {"profile.className", "0E 4D4F4B41444F2E50726F66696C65"}, // "MOKADO.Profile"
        {"profile.memberCount", "06000000"},
        {"profile.name.botIndex", "08 626F74496E646578"},
        {"profile.name.stageIdx", "08 7374616765496478"},
        {"profile.name.yourPlayer", "0A 796F7572506C61796572"},
        {"profile.name.musicOn", "07 6D757369634F6E"},
        {"profile.name.rated", "05 7261746564"},
        {"profile.name.soundOn", "07 736F756E644F6E"},
        {"profile.bin.botIndex", "00"},
        {"profile.bin.stageIdx", "00"},
        {"profile.bin.yourPlayer", "01"},
        {"profile.bin.musicOn", "00"},
        {"profile.bin.rated", "00"},
        {"profile.bin.soundOn", "00"},
        {"profile.prim.botIndex", "08"},
        {"profile.prim.stageIdx", "08"},
        {"profile.prim.musicOn", "01"},
        {"profile.prim.rated", "01"},
        {"profile.prim.soundOn", "01"},
        {"profile.classLibraryId", "02000000"},
        {"profile.value.botIndex", "00000000"},
        {"profile.value.stageIdx", "00000000"},
        {"profile.value.yourPlayer.record", "06"},
        {"profile.value.yourPlayer.id", "03000000"},
        {"profile.value.yourPlayer.text", "02 5031"}, // "P1"
        {"profile.value.musicOn", "01"},
        {"profile.value.rated", "00"},
        {"profile.value.soundOn", "01"},
        {"profile.end", "0B"},
        {"trailing", ""},
    };
}

} // namespace

// Empty input gives no bytes, which lets a test drop a field by setting it to "".
Bytes hex(std::string_view digits) {
    Bytes out;
    // Holds the first digit of a pair, or -1 while none is waiting. For "87" it becomes 8, then 8
    // * 16 + 7 = 135 is stored and it returns to -1.
    int high = -1;
    for (const char c : digits) {
        if (c == ' ' || c == '\n') continue;
        const int value = hexDigit(c);
        if (high < 0) {
            high = value;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    // A digit still waiting after the loop has no partner, so "ABC" throws instead of losing its
    // last digit.
    if (high >= 0) throw std::invalid_argument("odd number of hex digits");
    return out;
}

// Zero or negative `times` gives an empty string.
std::string repeatHex(std::string_view digits, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += digits;
    return out;
}

// The new digits are not parsed here; malformed hex throws later, when bytes() or offsetOf()
// converts the field.
void HexFields::set(std::string_view name, std::string digits) {
    const auto field =
        std::find_if(fields_.begin(), fields_.end(), [&](const auto& p) { return p.first == name; });
    if (field == fields_.end()) throw std::invalid_argument("no hex field " + std::string(name));
    field->second = std::move(digits);
}

// Sums the sizes of the fields in front as they stand now, so an offset taken before a set() that
// changes a length can be stale. "version.headerId" is at 1 + 4 = 5.
std::size_t HexFields::offsetOf(std::string_view name) const {
    std::size_t offset = 0;
    for (const auto& [fieldName, digits] : fields_) {
        if (fieldName == name) return offset;
        offset += hex(digits).size();
    }
    throw std::invalid_argument("no hex field " + std::string(name));
}

Bytes HexFields::bytes() const {
    Bytes out;
    for (const auto& field : fields_) {
        // Each field is converted alone, so an odd digit in one throws and cannot pair up with the
        // next field.
        const Bytes piece = hex(field.second);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

HexFields profileFileFields() {
    return HexFields(defaultFields());
}

HexFields changedProfileFileFields() {
    HexFields fields(defaultFields());
    // These values mirror changedProfile(): 7, 3, the long name, then false, true, false.
    fields.set("profile.value.botIndex", "07000000");
    fields.set("profile.value.stageIdx", "03000000");
    // 135 bytes: 0x87 = low 7 bits 7 with the continuation bit, then 1 (x 128).
    fields.set("profile.value.yourPlayer.text", "87 01" + repeatHex("C384 E68BB3 F09FA58A", 15));
    fields.set("profile.value.musicOn", "00");
    fields.set("profile.value.rated", "01");
    fields.set("profile.value.soundOn", "00");
    return fields;
}

std::vector<Member> profileMembers() {
    return {{"botIndex", MemberType::Int32},    {"stageIdx", MemberType::Int32},
            {"yourPlayer", MemberType::String}, {"musicOn", MemberType::Boolean},
            {"rated", MemberType::Boolean},     {"soundOn", MemberType::Boolean}};
}

// Each turn adds 2 + 3 + 4 = 9 bytes, so 15 turns make 135. That exceeds 127, forcing a two-byte
// length prefix. The sequence must equal the hex repeated in changedProfileFileFields().
std::string longPlayerName() {
    std::string name;
    for (int i = 0; i < 15; ++i)
        name += "\xC3\x84\xE6\x8B\xB3\xF0\x9F\xA5\x8A"; // "Ä拳🥊"
    return name;
}

// Values stand in profileMembers() order and match the "profile.value" fields of defaultFields().
ClassRecord defaultProfile() {
    return {std::string(kProfileClass),
            std::string(kProfileLibrary),
            profileMembers(),
            {std::int32_t{0}, std::int32_t{0}, std::string("P1"), true, false, true}};
}

ClassRecord changedProfile() {
    return {std::string(kProfileClass),
            std::string(kProfileLibrary),
            profileMembers(),
            {std::int32_t{7}, std::int32_t{3}, longPlayerName(), false, true, false}};
}

LoadedProfile loadProfile(std::span<const std::uint8_t> file) {
    engine::nrbf::Reader reader(file);
    LoadedProfile loaded;
    // The calls follow the stream order in the file. The version is handed back as read, without
    // comparing it to kVersion, and the end check comes last because input may run out only after
    // both streams.
    loaded.version = reader.readBoxedInt32Stream();
    loaded.profile = reader.readClassStream(kProfileClass, profileMembers());
    reader.expectEnd();
    return loaded;
}

} // namespace nrbf_test
