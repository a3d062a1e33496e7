/*
 * Compares Writer's output byte for byte with hex laid out by hand, either a whole profile file or
 * a small class written in full. Variants are made by replacing single named fields of the default
 * file, so a mismatch points to the part that was changed. The last tests cover the buffer itself:
 * writing appends to existing content, and a rejected record leaves it as it was.
 */
#include "engine/serialization/nrbf_test_files.h"
#include "engine/serialization/nrbf_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using engine::nrbf::ClassRecord;
using engine::nrbf::MemberType;
using engine::nrbf::Value;
using engine::nrbf::Writer;
using nrbf_test::Bytes;
using nrbf_test::hex;

// One Writer produces both streams, version first, as loadProfile() expects to read them.
Bytes writeProfileFile(std::int32_t version, const ClassRecord& profile) {
    Bytes out;
    Writer writer(out);
    writer.writeBoxedInt32Stream(version);
    writer.writeClassStream(profile);
    return out;
}

TEST(NrbfWriter, DefaultProfileFileMatchesHandLaidBytes) {
    EXPECT_EQ(writeProfileFile(nrbf_test::kVersion, nrbf_test::defaultProfile()),
              nrbf_test::profileFileFields().bytes());
}

TEST(NrbfWriter, ChangedProfileFileMatchesHandLaidBytes) {
    EXPECT_EQ(writeProfileFile(nrbf_test::kVersion, nrbf_test::changedProfile()),
              nrbf_test::changedProfileFileFields().bytes());
}

TEST(NrbfWriter, NullStringIsAnObjectNullRecord) {
    ClassRecord profile = nrbf_test::defaultProfile();
    // Index 2 is yourPlayer, the only String member of the profile.
    profile.values[2] = std::monostate{};
    nrbf_test::HexFields expected = nrbf_test::profileFileFields();
    // A null is the single byte 0A with no id or text. Blanking those two fields removes them from
    // the output, so the 8 bytes of record, id and "P1" shrink to 1.
    expected.set("profile.value.yourPlayer.record", "0A");
    expected.set("profile.value.yourPlayer.id", "");
    expected.set("profile.value.yourPlayer.text", "");
    EXPECT_EQ(writeProfileFile(nrbf_test::kVersion, profile), expected.bytes());
}

// Nulls take no object id, so string ids stay consecutive across them.
TEST(NrbfWriter, StringObjectIdsCountFromThreeSkippingNulls) {
    const ClassRecord record{
        "T",
        "L",
        {{"a", MemberType::String}, {"b", MemberType::String}, {"c", MemberType::String}},
        {std::string("x"), std::monostate{}, std::string("y")}};
    Bytes out;
    Writer(out).writeClassStream(record);
    // Ids 1 and 2 belong to the class object and the library, so "x" gets 3 and "y" gets 4
    // although it is the third member. The three 01 bytes after the names are the member types,
    // followed directly by the library id because strings need no further type data.
    EXPECT_EQ(out, hex("00 01000000 FFFFFFFF 01000000 00000000"
                       "0C 02000000 01 4C"
                       "05 01000000 01 54 03000000 01 61 01 62 01 63 01 01 01 02000000"
                       "06 03000000 01 78"
                       "0A"
                       "06 04000000 01 79"
                       "0B"));
}

TEST(NrbfWriter, ClassWithoutMembers) {
    Bytes out;
    Writer(out).writeClassStream({"T", "L", {}, {}});
    // With a member count of zero, the library id follows at once, with no names, types or values
    // in between.
    EXPECT_EQ(out, hex("00 01000000 FFFFFFFF 01000000 00000000"
                       "0C 02000000 01 4C"
                       "05 01000000 01 54 00000000 02000000"
                       "0B"));
}

TEST(NrbfWriter, BoxedInt32IsLittleEndianTwosComplement) {
    const struct {
        std::int32_t value;
        const char* bytes;
    } cases[] = {
        {0, "00000000"},
        {1, "01000000"},
        {-1, "FFFFFFFF"},
        {0x12345678, "78563412"},
        {std::numeric_limits<std::int32_t>::min(), "00000080"},
        {std::numeric_limits<std::int32_t>::max(), "FFFFFF7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Bytes out;
        Writer(out).writeBoxedInt32Stream(c.value);
        nrbf_test::HexFields expected = nrbf_test::profileFileFields();
        expected.set("version.value", c.bytes);
        const Bytes whole = expected.bytes();
        // The offset of the second stream's first field is the length of the first stream, 54
        // bytes here, so this keeps bytes 0 to 53. It stays 54 in every case because each
        // replacement value is four bytes long.
        const Bytes versionStream(whole.begin(), whole.begin() + expected.offsetOf("profile.headerRecord"));
        EXPECT_EQ(out, versionStream);
    }
}

// Lengths on either side of each point where the 7-bit prefix grows a byte.
TEST(NrbfWriter, StringLengthPrefixGrowsEverySevenBits) {
    // Each prefix byte holds 7 bits, lowest first, with 0x80 set when another follows. FF7F is 127
    // + 127 * 128 = 16383; one more needs a third byte, 808001.
    const struct {
        std::size_t length;
        const char* prefix;
    } cases[] = {
        {0, "00"},       {1, "01"},         {127, "7F"},         {128, "8001"},
        {16383, "FF7F"}, {16384, "808001"}, {2097151, "FFFF7F"}, {2097152, "80808001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'a');
        Bytes out;
        Writer(out).writeClassStream({"T", "L", {{"s", MemberType::String}}, {text}});
        // Only the end of the stream is compared: string record, id 3, prefix, text and the
        // closing 0B.
        Bytes tail = hex(std::string("06 03000000") + c.prefix);
        tail.insert(tail.end(), text.begin(), text.end());
        tail.push_back(0x0B);
        // Must be an ASSERT: with a shorter output, the iterator below would point before the
        // start of the buffer.
        ASSERT_GE(out.size(), tail.size());
        EXPECT_EQ(Bytes(out.end() - static_cast<std::ptrdiff_t>(tail.size()), out.end()), tail);
    }
}

TEST(NrbfWriter, AppendsToWhatTheBufferHolds) {
    Bytes out{0xAA, 0xBB};
    Writer(out).writeBoxedInt32Stream(5);
    // Stops the test before out[2] could be read out of bounds. That byte is the 00 that opens the
    // stream header.
    ASSERT_GT(out.size(), 2u);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(out[1], 0xBB);
    EXPECT_EQ(out[2], 0x00);
}

TEST(NrbfWriter, RejectsRecordsItCannotWriteAndLeavesTheBufferAlone) {
    // Applies one change to a fresh default profile, so every case has a single reason to be
    // rejected.
    const auto with = [](auto change) {
        ClassRecord record = nrbf_test::defaultProfile();
        change(record);
        return record;
    };
    // Types must match exactly: true is no Int32 and 1 is no Boolean. The repeated name gives
    // members 0 and 1 both "botIndex". The bad texts are a cut-off lead byte, an impossible byte,
    // an encoded surrogate and an overlong form.
    const struct {
        const char* name;
        ClassRecord record;
    } cases[] = {
        {"fewer values than members", with([](ClassRecord& r) { r.values.pop_back(); })},
        {"more values than members", with([](ClassRecord& r) { r.values.emplace_back(true); })},
        {"bool in an Int32 member", with([](ClassRecord& r) { r.values[0] = true; })},
        {"null in an Int32 member", with([](ClassRecord& r) { r.values[1] = std::monostate{}; })},
        {"int in a Boolean member", with([](ClassRecord& r) { r.values[3] = std::int32_t{1}; })},
        {"int in a String member", with([](ClassRecord& r) { r.values[2] = std::int32_t{1}; })},
        {"repeated member name", with([](ClassRecord& r) { r.members[1].name = "botIndex"; })},
        {"string value not UTF-8", with([](ClassRecord& r) { r.values[2] = std::string("\xC3"); })},
        {"class name not UTF-8", with([](ClassRecord& r) { r.className = "\xFF"; })},
        {"library name not UTF-8", with([](ClassRecord& r) { r.libraryName = "\xED\xA0\x80"; })},
        {"member name not UTF-8", with([](ClassRecord& r) { r.members[4].name = "\xC0\xAF"; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The one byte already present reveals both a cleared buffer and a partly written stream.
        // Some faults sit in the values, which come after the header and names, so nothing may
        // remain from those earlier parts either.
        Bytes out{0x42};
        EXPECT_THROW(Writer(out).writeClassStream(c.record), std::invalid_argument);
        EXPECT_EQ(out, Bytes{0x42});
    }
}

} // namespace
