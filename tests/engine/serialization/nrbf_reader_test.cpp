/*
 * Feeds byte streams, written as named hex fields, to the NRBF Reader and checks the values it
 * returns or the error it throws. A file is two streams in a row, a boxed int32 version and then a
 * profile class record, and the Reader must take them in that order. Most tests start from the
 * fields of a valid file, overwrite a few by name, join them with bytes() and call loadProfile.
 * Damage tests also use offsetOf on the edited fields, so the expected error position moves along
 * with any change in length.
 */
#include "engine/serialization/nrbf_format_error.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_test_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::nrbf::ClassRecord;
using engine::nrbf::FormatError;
using engine::nrbf::Member;
using engine::nrbf::MemberType;
using engine::nrbf::Reader;
using nrbf_test::Bytes;
using nrbf_test::hex;
using nrbf_test::HexFields;
using nrbf_test::loadProfile;

TEST(NrbfReader, ReadsHandLaidDefaultProfileFile) {
    const Bytes file = nrbf_test::profileFileFields().bytes();
    const nrbf_test::LoadedProfile loaded = loadProfile(file);
    EXPECT_EQ(loaded.version, nrbf_test::kVersion);
    EXPECT_EQ(loaded.profile, nrbf_test::defaultProfile());
}

TEST(NrbfReader, ReadsHandLaidChangedProfileFile) {
    const Bytes file = nrbf_test::changedProfileFileFields().bytes();
    EXPECT_EQ(loadProfile(file).profile, nrbf_test::changedProfile());
}

TEST(NrbfReader, ReadsNullString) {
    HexFields fields = nrbf_test::profileFileFields();
    // A null record is the single byte 0A with neither id nor text, so those two fields are
    // emptied or their bytes would be read as the next members.
    fields.set("profile.value.yourPlayer.record", "0A");
    fields.set("profile.value.yourPlayer.id", "");
    fields.set("profile.value.yourPlayer.text", "");
    const Bytes file = fields.bytes();
    ClassRecord expected = nrbf_test::defaultProfile();
    // Index 2 is yourPlayer, by its place in the layout asked for.
    expected.values[2] = std::monostate{};
    EXPECT_EQ(loadProfile(file).profile, expected);
}

// Members on disk as soundOn, yourPlayer, rated, botIndex, musicOn, stageIdx with distinct values.
TEST(NrbfReader, MatchesMembersByNameWhateverTheirOrderOnDisk) {
    HexFields fields = nrbf_test::profileFileFields();
    // The field names here are just slots in the default layout; their contents now describe other
    // members. A name is a length byte followed by that many characters, 07 for soundOn.
    fields.set("profile.name.botIndex", "07 736F756E644F6E");       // soundOn
    fields.set("profile.name.stageIdx", "0A 796F7572506C61796572"); // yourPlayer
    fields.set("profile.name.yourPlayer", "05 7261746564");         // rated
    fields.set("profile.name.musicOn", "08 626F74496E646578");      // botIndex
    fields.set("profile.name.rated", "07 6D757369634F6E");          // musicOn
    fields.set("profile.name.soundOn", "08 7374616765496478");      // stageIdx
    // One type byte per member, in disk order: 00 for a primitive and 01 for a string, so the
    // string is now second.
    fields.set("profile.bin.botIndex", "00");
    fields.set("profile.bin.stageIdx", "01");
    fields.set("profile.bin.yourPlayer", "00");
    fields.set("profile.bin.musicOn", "00");
    fields.set("profile.bin.rated", "00");
    fields.set("profile.bin.soundOn", "00");
    // Only primitives have an entry here, which makes five for six members. The string in second
    // place has none, so the second entry already belongs to the third member, rated. 01 is a
    // boolean and 08 an int32.
    fields.set("profile.prim.botIndex", "01");
    fields.set("profile.prim.stageIdx", "01");
    fields.set("profile.prim.musicOn", "08");
    fields.set("profile.prim.rated", "01");
    fields.set("profile.prim.soundOn", "08");
    // Only the joined bytes count, not which slot holds them. Six values fit in the first six
    // slots, so the last two are emptied.
    fields.set("profile.value.botIndex", "01");                    // soundOn = true
    fields.set("profile.value.stageIdx", "06 03000000 03 4B6964"); // yourPlayer = "Kid"
    fields.set("profile.value.yourPlayer.record", "01");           // rated = true
    fields.set("profile.value.yourPlayer.id", "05000000");         // botIndex = 5
    fields.set("profile.value.yourPlayer.text", "00");             // musicOn = false
    fields.set("profile.value.musicOn", "09000000");               // stageIdx = 9
    fields.set("profile.value.rated", "");
    fields.set("profile.value.soundOn", "");
    const Bytes file = fields.bytes();

    ClassRecord expected = nrbf_test::defaultProfile();
    // Values come back in the order of the layout asked for, with botIndex first, and not in disk
    // order.
    expected.values = {std::int32_t{5}, std::int32_t{9}, std::string("Kid"), false, true, true};
    EXPECT_EQ(loadProfile(file).profile, expected);
}

// Ids are only required to be unique and positive; another writer may number them differently.
TEST(NrbfReader, AcceptsOtherConsistentIdsAndLibraryNames) {
    // The class record names its library by id, so both library fields have to change together.
    // Numbers are little-endian: FFFFFF7F is 2147483647, the largest int32, and FEFFFF7F is one
    // less.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> edits;
    } cases[] = {
        {"library id 7", {{"profile.libraryId", "07000000"}, {"profile.classLibraryId", "07000000"}}},
        {"string id 9", {{"profile.value.yourPlayer.id", "09000000"}}},
        {"large ids",
         {{"profile.libraryId", "FFFFFF7F"},
          {"profile.classLibraryId", "FFFFFF7F"},
          {"profile.value.yourPlayer.id", "FEFFFF7F"}}},
        {"empty library name", {{"profile.libraryName", "00"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexFields fields = nrbf_test::profileFileFields();
        for (const auto& [field, digits] : c.edits) {
            fields.set(field, digits);
        }
        const Bytes file = fields.bytes();
        const ClassRecord profile = loadProfile(file).profile;
        // Only the values are compared, because one case changes the library name, which is part
        // of the record.
        EXPECT_EQ(profile.values, nrbf_test::defaultProfile().values);
    }
    HexFields fields = nrbf_test::profileFileFields();
    fields.set("profile.libraryName", "03 4C6962"); // "Lib"
    const Bytes file = fields.bytes();
    EXPECT_EQ(loadProfile(file).profile.libraryName, "Lib");
}

TEST(NrbfReader, ReportsEndAndOffsetAcrossStreams) {
    const Bytes file = nrbf_test::profileFileFields().bytes();
    // Taken from the field layout, so the test needs no fixed byte count for the first stream.
    const std::size_t profileStart = nrbf_test::profileFileFields().offsetOf("profile.headerRecord");
    Reader reader(file);
    EXPECT_FALSE(reader.atEnd());
    // Takes the whole first stream, including its closing MessageEnd, which leaves the offset on
    // the next header.
    reader.readBoxedInt32Stream();
    EXPECT_EQ(reader.offset(), profileStart);
    EXPECT_FALSE(reader.atEnd());
    // A failed expectEnd must not move the reader: the class stream is still read from the same
    // place below.
    EXPECT_THROW(reader.expectEnd(), FormatError);
    reader.readClassStream(nrbf_test::kProfileClass, nrbf_test::profileMembers());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_NO_THROW(reader.expectEnd());
    // Reading past the last stream is reported as a format error, just as for an empty file.
    EXPECT_THROW(reader.readBoxedInt32Stream(), FormatError);
}

TEST(NrbfReader, RejectsAnExpectedLayoutThatRepeatsAName) {
    const Bytes file = nrbf_test::profileFileFields().bytes();
    Reader reader(file);
    // The version stream comes first in the file and has to be consumed before the class stream
    // can be read.
    reader.readBoxedInt32Stream();
    // Members are matched by name, so a repeated name has no single meaning. The file is valid and
    // the fault is the caller's, hence invalid_argument and not FormatError.
    const std::vector<Member> members = {{"a", MemberType::Int32}, {"a", MemberType::Boolean}};
    EXPECT_THROW(reader.readClassStream(nrbf_test::kProfileClass, members), std::invalid_argument);
}

TEST(NrbfReader, EmptyInputIsAFormatError) {
    Reader reader(std::span<const std::uint8_t>{});
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW(reader.readBoxedInt32Stream(), FormatError);
    // An empty list of expected members is not what fails here; with no bytes left, the missing
    // header does.
    EXPECT_THROW(reader.readClassStream("T", {}), FormatError);
}

// Every proper prefix of a valid file must be refused, and the error must point inside the prefix.
TEST(NrbfReader, RejectsEveryTruncation) {
    const Bytes files[] = {nrbf_test::profileFileFields().bytes(),
                           nrbf_test::changedProfileFileFields().bytes()};
    for (const Bytes& file : files) {
        // If the whole file did not load, refusing its prefixes would prove nothing.
        ASSERT_NO_THROW(loadProfile(file));
        // Runs from zero bytes to one short of the full size. That includes the cut exactly
        // between the two streams, where the first is complete and the second absent.
        for (std::size_t length = 0; length < file.size(); ++length) {
            SCOPED_TRACE(length);
            try {
                loadProfile(std::span(file.data(), length));
                ADD_FAILURE() << "a file cut to " << length << " bytes was read";
            } catch (const FormatError& e) {
                // The offset may equal the length, which is the cut itself. Only FormatError is
                // caught, so another exception type fails the test.
                EXPECT_LE(e.offset(), length);
            }
        }
    }
}

// One way to spoil the default profile file. The field in errorAt need not be an edited one, since
// some damage only shows when a later field is read.
struct DamageCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> edits;
    /// Field whose first byte the error must point at.
    std::string errorAt;
    /// Words the message must contain.
    std::string message;
};

// One field replaced, and the error expected at that field.
DamageCase damaged(const std::string& field, const std::string& digits, const std::string& message) {
    // The edited field is also where the error is expected; cases where the two differ are written
    // out in full instead.
    return {field + " = " + digits, {{field, digits}}, field, message};
}

void expectRejectedAtTheDamage(const std::vector<DamageCase>& cases) {
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the valid file, so damage does not add up from case to case.
        HexFields fields = nrbf_test::profileFileFields();
        for (const auto& [field, digits] : c.edits) {
            fields.set(field, digits);
        }
        const Bytes file = fields.bytes();
        try {
            loadProfile(file);
            ADD_FAILURE() << "damaged file was read";
        } catch (const FormatError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // Measured in the edited file, as an edit may change a field's length. For an emptied
            // field this is the place where it would have begun.
            EXPECT_EQ(e.offset(), fields.offsetOf(c.errorAt)) << what;
            // The text of the message must give the same position as offset().
            EXPECT_NE(what.find("at byte " + std::to_string(e.offset())), std::string::npos) << what;
        }
    }
}

TEST(NrbfReaderDamage, VersionStream) {
    // Replaced names keep their length, as in m_valuf, so only the name check can fail. In the
    // last case the header byte of the next stream stands where MessageEnd was due, so the error
    // belongs to profile.headerRecord, now one byte earlier.
    expectRejectedAtTheDamage({
        damaged("version.headerRecord", "05", "expected SerializationHeader record"),
        damaged("version.rootId", "02000000", "header root id must be 1"),
        damaged("version.headerId", "00000000", "header id must be -1"),
        damaged("version.major", "02000000", "major version must be 1"),
        damaged("version.minor", "01000000", "minor version must be 0"),
        damaged("version.record", "05", "expected SystemClassWithMembersAndTypes record"),
        damaged("version.objectId", "02000000", "must be the header's root id"),
        damaged("version.className", "0C 53797374656D2E496E743634", // "System.Int64"
                "expected class 'System.Int32', found 'System.Int64'"),
        damaged("version.memberCount", "02000000", "must have 1 members"),
        damaged("version.memberName", "07 6D5F76616C7566", "has no member 'm_valuf'"),
        damaged("version.binaryType", "01", "must be of binary type Primitive, found String"),
        damaged("version.primitiveType", "09", "must be primitive type Int32, found primitive type 9"),
        {"version stream without MessageEnd",
         {{"version.end", ""}},
         "profile.headerRecord",
         "expected MessageEnd record after the root object, found SerializationHeader"},
    });
}

TEST(NrbfReaderDamage, ProfileHeaderAndLibrary) {
    // FEFFFFFF is -2, so negative ids are refused as well as zero. A library id of 1 passes when
    // it is read, as nothing has used it yet, and the clash shows only at the root object. In the
    // name 02 C328, C3 opens a two-byte UTF-8 sequence that 28 cannot continue.
    expectRejectedAtTheDamage({
        damaged("profile.headerRecord", "0B", "expected SerializationHeader record"),
        damaged("profile.major", "00000000", "major version must be 1"),
        damaged("profile.libraryRecord", "05", "expected BinaryLibrary record"),
        damaged("profile.libraryId", "00000000", "library id must be positive"),
        damaged("profile.libraryId", "FEFFFFFF", "library id must be positive"),
        {"library id taken by the root",
         {{"profile.libraryId", "01000000"}, {"profile.classLibraryId", "01000000"}},
         "profile.objectId",
         "class object id 1 is already used"},
        damaged("profile.libraryName", "02 C328", "library name is not valid UTF-8"),
        damaged("profile.libraryName", "FFFFFFFF07", "runs past the end"),
    });
}

TEST(NrbfReaderDamage, ClassRecordLayout) {
    // A wrong member count must be refused at the count itself, before names are read, even when
    // it is 2147483647 or -1. Bytes such as a newline or quote in a class name appear escaped in
    // the message. A repeated name is reported at its second place. The length 8001 has seven bits
    // per byte, low bits first, which makes 128, more than the bytes left.
    expectRejectedAtTheDamage({
        damaged("profile.classRecord", "03", "expected ClassWithMembersAndTypes record"),
        damaged("profile.classRecord", "0C", "found BinaryLibrary record"),
        damaged("profile.objectId", "03000000", "must be the header's root id"),
        damaged("profile.className", "0E 4D4F4B41444F2E50726F66696C66", // "MOKADO.Profilf"
                "expected class 'MOKADO.Profile', found 'MOKADO.Profilf'"),
        damaged("profile.className", "02 0A27", "found '\\x0a\\x27'"),
        damaged("profile.memberCount", "FFFFFF7F", "must have 6 members, found a member count of 2147483647"),
        damaged("profile.memberCount", "FFFFFFFF", "member count of -1"),
        damaged("profile.memberCount", "05000000", "member count of 5"),
        damaged("profile.name.stageIdx", "08 626F74496E646578", "member 'botIndex' appears twice"),
        damaged("profile.name.rated", "05 7261746573", "has no member 'rates'"),
        damaged("profile.name.soundOn", "8001", "runs past the end"),
        damaged("profile.bin.botIndex", "01", "must be of binary type Primitive, found String"),
        damaged("profile.bin.yourPlayer", "00", "must be of binary type String, found Primitive"),
        damaged("profile.bin.musicOn", "02", "found Object"),
        damaged("profile.bin.rated", "09", "found unknown binary type 9"),
        damaged("profile.prim.botIndex", "01",
                "'botIndex' must be primitive type Int32, found primitive type 1"),
        damaged("profile.prim.soundOn", "08",
                "'soundOn' must be primitive type Boolean, found primitive type 8"),
        damaged("profile.prim.stageIdx", "12", "found primitive type 18"),
        damaged("profile.classLibraryId", "03000000",
                "refers to library id 3 but the stream's library has id 2"),
    });
}

TEST(NrbfReaderDamage, MemberValues) {
    // Strings, classes and libraries share one set of ids, so 1 (the root) and 2 (the library) are
    // both taken. A length of 7F claims 127 bytes when 6 remain: two of text, three booleans and
    // MessageEnd. In 8280808008 the fifth byte adds 8 * 2^28, giving 2147483650, just over the
    // int32 maximum. 8200 spells 2 in two bytes where one would do. Bad UTF-8 is reported at the
    // length, where the text field starts.
    expectRejectedAtTheDamage({
        damaged("profile.value.musicOn", "02", "must be a boolean 0 or 1"),
        damaged("profile.value.yourPlayer.record", "09", "found MemberReference record (type 9)"),
        damaged("profile.value.yourPlayer.record", "FF", "found unknown record type record (type 255)"),
        damaged("profile.value.yourPlayer.id", "01000000", "string object id 1 is already used"),
        damaged("profile.value.yourPlayer.id", "02000000", "string object id 2 is already used"),
        damaged("profile.value.yourPlayer.id", "00000000", "string object id must be positive"),
        damaged("profile.value.yourPlayer.text", "7F 5031", "of 127 bytes runs past the end (6 bytes left)"),
        damaged("profile.value.yourPlayer.text", "FFFFFFFF07 5031", "of 2147483647 bytes runs past the end"),
        damaged("profile.value.yourPlayer.text", "828080808000 5031", "is longer than 5 bytes"),
        damaged("profile.value.yourPlayer.text", "8280808008 5031", "exceeds the int32 range"),
        damaged("profile.value.yourPlayer.text", "8200 5031", "not minimally encoded"),
        damaged("profile.value.yourPlayer.text", "02 C0AF", "not valid UTF-8"),
        damaged("profile.value.yourPlayer.text", "02 50E6", "not valid UTF-8"),
    });
}

// A second root, stray records, a missing MessageEnd and bytes after the last stream.
TEST(NrbfReaderDamage, WhatFollowsTheRoot) {
    // The added records are well formed and followed by 0B, so only the rule of one root per
    // stream refuses them. Extra bytes are counted but not parsed: the third stream is valid in
    // itself, with two single bytes and four int32 values making 18.
    expectRejectedAtTheDamage({
        damaged("profile.end", "05 04000000 01 54 00000000 02000000 0B", // a second root object
                "expected MessageEnd record after the root object, found ClassWithMembersAndTypes"),
        damaged("profile.end", "06 04000000 01 41 0B", "found BinaryObjectString"), // a stray string
        damaged("profile.end", "0A 0B", "found ObjectNull"),                        // a stray null
        damaged("profile.end", "", "but the input ends"),
        damaged("trailing", "00", "1 trailing byte after the last stream"),
        damaged("trailing", "00 01000000 FFFFFFFF 01000000 00000000 0B", // a third stream
                "18 trailing bytes after the last stream"),
    });
}

} // namespace
