#include "engine/serialization/nrbf_format_error.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_test_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::nrbf::ClassRecord;
using engine::nrbf::FormatError;
using engine::nrbf::MemberSpec;
using engine::nrbf::MemberType;
using engine::nrbf::Reader;
using nrbf_test::Bytes;
using nrbf_test::hex;
using nrbf_test::HexParts;
using nrbf_test::loadProfile;

TEST(NrbfReader, ReadsHandLaidDefaultProfileFile) {
    const Bytes file = nrbf_test::profileFileParts().bytes();
    const nrbf_test::LoadedProfile loaded = loadProfile(file);
    EXPECT_EQ(loaded.version, nrbf_test::kVersion);
    EXPECT_EQ(loaded.profile, nrbf_test::defaultProfile());
}

TEST(NrbfReader, ReadsHandLaidChangedProfileFile) {
    const Bytes file = nrbf_test::changedProfileFileParts().bytes();
    EXPECT_EQ(loadProfile(file).profile, nrbf_test::changedProfile());
}

TEST(NrbfReader, ReadsNullString) {
    HexParts parts = nrbf_test::profileFileParts();
    parts.set("profile.value.yourPlayer.record", "0A");
    parts.set("profile.value.yourPlayer.id", "");
    parts.set("profile.value.yourPlayer.text", "");
    const Bytes file = parts.bytes();
    ClassRecord expected = nrbf_test::defaultProfile();
    expected.values[2] = std::monostate{};
    EXPECT_EQ(loadProfile(file).profile, expected);
}

// Members on disk as soundOn, yourPlayer, rated, botIndex, musicOn, stageIdx with distinct values.
TEST(NrbfReader, MatchesMembersByNameWhateverTheirOrderOnDisk) {
    HexParts parts = nrbf_test::profileFileParts();
    parts.set("profile.name.botIndex", "07 736F756E644F6E");        // soundOn
    parts.set("profile.name.stageIdx", "0A 796F7572506C61796572");  // yourPlayer
    parts.set("profile.name.yourPlayer", "05 7261746564");          // rated
    parts.set("profile.name.musicOn", "08 626F74496E646578");       // botIndex
    parts.set("profile.name.rated", "07 6D757369634F6E");           // musicOn
    parts.set("profile.name.soundOn", "08 7374616765496478");       // stageIdx
    parts.set("profile.bin.botIndex", "00");
    parts.set("profile.bin.stageIdx", "01");
    parts.set("profile.bin.yourPlayer", "00");
    parts.set("profile.bin.musicOn", "00");
    parts.set("profile.bin.rated", "00");
    parts.set("profile.bin.soundOn", "00");
    parts.set("profile.prim.botIndex", "01");
    parts.set("profile.prim.stageIdx", "01");
    parts.set("profile.prim.musicOn", "08");
    parts.set("profile.prim.rated", "01");
    parts.set("profile.prim.soundOn", "08");
    parts.set("profile.value.botIndex", "01");                       // soundOn = true
    parts.set("profile.value.stageIdx", "06 03000000 03 4B6964"); // yourPlayer = "Kid"
    parts.set("profile.value.yourPlayer.record", "01");              // rated = true
    parts.set("profile.value.yourPlayer.id", "05000000");            // botIndex = 5
    parts.set("profile.value.yourPlayer.text", "00");                // musicOn = false
    parts.set("profile.value.musicOn", "09000000");                  // stageIdx = 9
    parts.set("profile.value.rated", "");
    parts.set("profile.value.soundOn", "");
    const Bytes file = parts.bytes();

    ClassRecord expected = nrbf_test::defaultProfile();
    expected.values = {std::int32_t{5}, std::int32_t{9}, std::string("Kid"), false, true, true};
    EXPECT_EQ(loadProfile(file).profile, expected);
}

// Ids are only required to be unique and positive; another writer may number them differently.
TEST(NrbfReader, AcceptsOtherConsistentIdsAndLibraryNames) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> edits;
    } cases[] = {
        {"library id 7", {{"profile.libraryId", "07000000"}, {"profile.classLibraryId", "07000000"}}},
        {"string id 9", {{"profile.value.yourPlayer.id", "09000000"}}},
        {"large ids", {{"profile.libraryId", "FFFFFF7F"}, {"profile.classLibraryId", "FFFFFF7F"},
                       {"profile.value.yourPlayer.id", "FEFFFF7F"}}},
        {"empty library name", {{"profile.libraryName", "00"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexParts parts = nrbf_test::profileFileParts();
        for (const auto& [part, digits] : c.edits) parts.set(part, digits);
        const Bytes file = parts.bytes();
        const ClassRecord profile = loadProfile(file).profile;
        EXPECT_EQ(profile.values, nrbf_test::defaultProfile().values);
    }
    HexParts parts = nrbf_test::profileFileParts();
    parts.set("profile.libraryName", "03 4C6962"); // "Lib"
    const Bytes file = parts.bytes();
    EXPECT_EQ(loadProfile(file).profile.libraryName, "Lib");
}

TEST(NrbfReader, ReportsEndAndOffsetAcrossStreams) {
    const Bytes file = nrbf_test::profileFileParts().bytes();
    const std::size_t profileStart = nrbf_test::profileFileParts().offsetOf("profile.headerRecord");
    Reader reader(file);
    EXPECT_FALSE(reader.atEnd());
    reader.readBoxedInt32Stream();
    EXPECT_EQ(reader.offset(), profileStart);
    EXPECT_FALSE(reader.atEnd());
    EXPECT_THROW(reader.expectEnd(), FormatError);
    reader.readClassStream(nrbf_test::kProfileClass, nrbf_test::profileMembers());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_NO_THROW(reader.expectEnd());
    EXPECT_THROW(reader.readBoxedInt32Stream(), FormatError);
}

TEST(NrbfReader, RejectsAnExpectedLayoutThatRepeatsAName) {
    const Bytes file = nrbf_test::profileFileParts().bytes();
    Reader reader(file);
    reader.readBoxedInt32Stream();
    const std::vector<MemberSpec> members = {{"a", MemberType::Int32}, {"a", MemberType::Boolean}};
    EXPECT_THROW(reader.readClassStream(nrbf_test::kProfileClass, members), std::invalid_argument);
}

TEST(NrbfReader, EmptyInputIsAFormatError) {
    Reader reader(std::span<const std::uint8_t>{});
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW(reader.readBoxedInt32Stream(), FormatError);
    EXPECT_THROW(reader.readClassStream("T", {}), FormatError);
}

// Every proper prefix of a valid file must be refused, and the error must point inside the prefix.
TEST(NrbfReader, RejectsEveryTruncation) {
    const Bytes files[] = {nrbf_test::profileFileParts().bytes(), nrbf_test::changedProfileFileParts().bytes()};
    for (const Bytes& file : files) {
        ASSERT_NO_THROW(loadProfile(file));
        for (std::size_t length = 0; length < file.size(); ++length) {
            SCOPED_TRACE(length);
            try {
                loadProfile(std::span(file.data(), length));
                ADD_FAILURE() << "a file cut to " << length << " bytes was read";
            } catch (const FormatError& e) {
                EXPECT_LE(e.offset(), length);
            }
        }
    }
}

struct DamageCase {
    const char* name;
    std::vector<std::pair<const char*, std::string>> edits;
    /// Part whose first byte the error must point at.
    const char* errorAt;
    /// Words the message must contain.
    const char* message;
};

const DamageCase kDamageCases[] = {
    // The version stream.
    {"version header record type", {{"version.headerRecord", "05"}}, "version.headerRecord",
     "expected SerializationHeader record"},
    {"version header root id", {{"version.rootId", "02000000"}}, "version.rootId", "header root id must be 1"},
    {"version header id", {{"version.headerId", "00000000"}}, "version.headerId", "header id must be -1"},
    {"version major version", {{"version.major", "02000000"}}, "version.major", "major version must be 1"},
    {"version minor version", {{"version.minor", "01000000"}}, "version.minor", "minor version must be 0"},
    {"version as a library class", {{"version.record", "05"}}, "version.record",
     "expected SystemClassWithMembersAndTypes record"},
    {"version object id not the root", {{"version.objectId", "02000000"}}, "version.objectId",
     "must be the header's root id"},
    {"version record class System.Int64", {{"version.className", "0C 53797374656D2E496E743634"}},
     "version.className", "expected class 'System.Int32', found 'System.Int64'"},
    {"version member count 2", {{"version.memberCount", "02000000"}}, "version.memberCount", "must have 1 members"},
    {"version member name", {{"version.memberName", "07 6D5F76616C7566"}}, "version.memberName",
     "has no member 'm_valuf'"},
    {"version member a string", {{"version.binaryType", "01"}}, "version.binaryType",
     "must be of binary type Primitive, found String"},
    {"version member an Int64", {{"version.primitiveType", "09"}}, "version.primitiveType",
     "must be primitive type Int32, found primitive type 9"},
    {"version without MessageEnd", {{"version.end", ""}}, "profile.headerRecord",
     "expected MessageEnd record after the root object, found SerializationHeader"},
    // The profile stream's header and library.
    {"profile header record type", {{"profile.headerRecord", "0B"}}, "profile.headerRecord",
     "expected SerializationHeader record"},
    {"profile header version", {{"profile.major", "00000000"}}, "profile.major", "major version must be 1"},
    {"no library record", {{"profile.libraryRecord", "05"}}, "profile.libraryRecord",
     "expected BinaryLibrary record"},
    {"library id zero", {{"profile.libraryId", "00000000"}}, "profile.libraryId", "library id must be positive"},
    {"library id negative", {{"profile.libraryId", "FEFFFFFF"}}, "profile.libraryId", "must be positive"},
    {"library id taken by the root", {{"profile.libraryId", "01000000"}, {"profile.classLibraryId", "01000000"}},
     "profile.objectId", "class object id 1 is already used"},
    {"library name not UTF-8", {{"profile.libraryName", "02 C328"}}, "profile.libraryName",
     "library name is not valid UTF-8"},
    {"library name past the end", {{"profile.libraryName", "FFFFFFFF07"}}, "profile.libraryName",
     "runs past the end"},
    // The profile class record.
    {"class record without types", {{"profile.classRecord", "03"}}, "profile.classRecord",
     "expected ClassWithMembersAndTypes record"},
    {"second library record", {{"profile.classRecord", "0C"}}, "profile.classRecord",
     "found BinaryLibrary record"},
    {"class object id not the root", {{"profile.objectId", "03000000"}}, "profile.objectId",
     "must be the header's root id"},
    {"wrong class name", {{"profile.className", "0E 4D4F4B41444F2E50726F66696C66"}}, "profile.className",
     "expected class 'MOKADO.Profile', found 'MOKADO.Profilf'"},
    {"class name of control bytes", {{"profile.className", "02 0A27"}}, "profile.className", "found '\\x0a\\x27'"},
    {"huge member count", {{"profile.memberCount", "FFFFFF7F"}}, "profile.memberCount",
     "must have 6 members, found a member count of 2147483647"},
    {"negative member count", {{"profile.memberCount", "FFFFFFFF"}}, "profile.memberCount",
     "member count of -1"},
    {"one member short", {{"profile.memberCount", "05000000"}}, "profile.memberCount", "member count of 5"},
    {"repeated member name", {{"profile.name.stageIdx", "08 626F74496E646578"}}, "profile.name.stageIdx",
     "member 'botIndex' appears twice"},
    {"unknown member name", {{"profile.name.rated", "05 7261746573"}}, "profile.name.rated",
     "has no member 'rates'"},
    {"member name past the end", {{"profile.name.soundOn", "8001"}}, "profile.name.soundOn", "runs past the end"},
    {"Int32 member as a string", {{"profile.bin.botIndex", "01"}}, "profile.bin.botIndex",
     "must be of binary type Primitive, found String"},
    {"string member as a primitive", {{"profile.bin.yourPlayer", "00"}}, "profile.bin.yourPlayer",
     "must be of binary type String, found Primitive"},
    {"member as an object", {{"profile.bin.musicOn", "02"}}, "profile.bin.musicOn", "found Object"},
    {"member of an unknown binary type", {{"profile.bin.rated", "09"}}, "profile.bin.rated",
     "found unknown binary type 9"},
    {"Int32 member as a Boolean", {{"profile.prim.botIndex", "01"}}, "profile.prim.botIndex",
     "'botIndex' must be primitive type Int32, found primitive type 1"},
    {"Boolean member as an Int32", {{"profile.prim.soundOn", "08"}}, "profile.prim.soundOn",
     "'soundOn' must be primitive type Boolean, found primitive type 8"},
    {"member of primitive type String", {{"profile.prim.stageIdx", "12"}}, "profile.prim.stageIdx",
     "found primitive type 18"},
    {"class refers to another library", {{"profile.classLibraryId", "03000000"}}, "profile.classLibraryId",
     "refers to library id 3 but the stream's library has id 2"},
    // The member values.
    {"boolean byte 2", {{"profile.value.musicOn", "02"}}, "profile.value.musicOn", "must be a boolean 0 or 1"},
    {"string as a member reference", {{"profile.value.yourPlayer.record", "09"}},
     "profile.value.yourPlayer.record", "found MemberReference record (type 9)"},
    {"string as an unknown record", {{"profile.value.yourPlayer.record", "FF"}},
     "profile.value.yourPlayer.record", "found unknown record type record (type 255)"},
    {"string id taken by the root", {{"profile.value.yourPlayer.id", "01000000"}}, "profile.value.yourPlayer.id",
     "string object id 1 is already used"},
    {"string id taken by the library", {{"profile.value.yourPlayer.id", "02000000"}},
     "profile.value.yourPlayer.id", "string object id 2 is already used"},
    {"string id zero", {{"profile.value.yourPlayer.id", "00000000"}}, "profile.value.yourPlayer.id",
     "string object id must be positive"},
    {"string length past the end", {{"profile.value.yourPlayer.text", "7F 5031"}},
     "profile.value.yourPlayer.text", "of 127 bytes runs past the end (6 bytes left)"},
    {"string length of int32 max", {{"profile.value.yourPlayer.text", "FFFFFFFF07 5031"}},
     "profile.value.yourPlayer.text", "of 2147483647 bytes runs past the end"},
    {"string length in 6 bytes", {{"profile.value.yourPlayer.text", "828080808000 5031"}},
     "profile.value.yourPlayer.text", "is longer than 5 bytes"},
    {"string length past int32", {{"profile.value.yourPlayer.text", "8280808008 5031"}},
     "profile.value.yourPlayer.text", "exceeds the int32 range"},
    {"string length padded", {{"profile.value.yourPlayer.text", "8200 5031"}}, "profile.value.yourPlayer.text",
     "not minimally encoded"},
    {"string overlong UTF-8", {{"profile.value.yourPlayer.text", "02 C0AF"}}, "profile.value.yourPlayer.text",
     "not valid UTF-8"},
    {"string cut UTF-8", {{"profile.value.yourPlayer.text", "02 50E6"}}, "profile.value.yourPlayer.text",
     "not valid UTF-8"},
    // What follows the root object.
    {"second root object",
     {{"profile.end", "05 04000000 01 54 00000000 02000000 0B"}},
     "profile.end",
     "expected MessageEnd record after the root object, found ClassWithMembersAndTypes"},
    {"extra string record", {{"profile.end", "06 04000000 01 41 0B"}}, "profile.end", "found BinaryObjectString"},
    {"extra null record", {{"profile.end", "0A 0B"}}, "profile.end", "found ObjectNull"},
    {"no MessageEnd", {{"profile.end", ""}}, "profile.end", "but the input ends"},
    {"trailing byte", {{"trailing", "00"}}, "trailing", "1 trailing bytes after the last stream"},
    {"a third stream", {{"trailing", "00 01000000 FFFFFFFF 01000000 00000000 0B"}}, "trailing",
     "18 trailing bytes"},
};

TEST(NrbfReader, RejectsDamagedFilesAtTheDamagedField) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        HexParts parts = nrbf_test::profileFileParts();
        for (const auto& [part, digits] : c.edits) parts.set(part, digits);
        const Bytes file = parts.bytes();
        try {
            loadProfile(file);
            ADD_FAILURE() << "damaged file was read";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.offset(), parts.offsetOf(c.errorAt)) << e.what();
            const std::string where = "at byte " + std::to_string(e.offset());
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

} // namespace
