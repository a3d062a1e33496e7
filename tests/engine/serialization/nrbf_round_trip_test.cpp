/*
 * Writes boxed integers and class records into a byte vector with Writer, then reads them back
 * with Reader and compares. Streams must be read in the order they were written, because both
 * sides continue where the previous stream ended. Comparing whole records covers names and members
 * as well as values, and atEnd() shows that the reader used up exactly what the writer produced.
 * Only agreement between the two sides is checked here; exact bytes are compared in the writer
 * tests.
 */
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_test_files.h"
#include "engine/serialization/nrbf_writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::nrbf::ClassRecord;
using engine::nrbf::MemberType;
using engine::nrbf::Reader;
using engine::nrbf::Writer;
using nrbf_test::Bytes;

// Values pair with members by position, so the list must follow profileMembers(): two ints, a
// string or null, then three booleans.
ClassRecord profileWith(std::vector<engine::nrbf::Value> values) {
    ClassRecord record = nrbf_test::defaultProfile();
    record.values = std::move(values);
    return record;
}

TEST(NrbfRoundTrip, ClassStreamsReadBackAsWritten) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Null and empty players are separate cases because they are different Values, std::monostate
    // against an empty std::string, and must not turn into each other. "first" occurs twice in one
    // record so that equal texts are covered too.
    const struct {
        const char* name;
        ClassRecord record;
    } cases[] = {
        {"default profile", nrbf_test::defaultProfile()},
        {"changed profile", nrbf_test::changedProfile()},
        {"null player", profileWith({std::int32_t{1}, std::int32_t{2}, std::monostate{}, true, true, true})},
        {"empty player", profileWith({std::int32_t{1}, std::int32_t{2}, std::string(), false, false, false})},
        {"extreme ints", profileWith({kMin, kMax, std::string("x"), true, false, true})},
        {"no members", {"Empty", "Lib", {}, {}}},
        {"strings and nulls",
         {"Names",
          "Lib",
          {{"a", MemberType::String},
           {"b", MemberType::String},
           {"c", MemberType::String},
           {"d", MemberType::String},
           {"n", MemberType::Int32}},
          {std::string("first"), std::monostate{}, std::string("third"), std::string("first"),
           std::int32_t{-9}}}},
        {"non-ASCII names",
         {"Spiel.Profil\u20AC",
          "Bibliothek \u00DF",
          {{"gr\u00F6\u00DFe", MemberType::Int32}},
          {std::int32_t{3}}}},
        {"profile members written in another order",
         {std::string(nrbf_test::kProfileClass),
          std::string(nrbf_test::kProfileLibrary),
          {{"soundOn", MemberType::Boolean},
           {"rated", MemberType::Boolean},
           {"musicOn", MemberType::Boolean},
           {"yourPlayer", MemberType::String},
           {"stageIdx", MemberType::Int32},
           {"botIndex", MemberType::Int32}},
          {false, true, false, std::string("Z"), std::int32_t{4}, std::int32_t{8}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file;
        Writer writer(file);
        // The boxed stream in front makes the class streams start at a non-zero offset, so the
        // reader's position has to carry over between streams.
        writer.writeBoxedInt32Stream(-3);
        writer.writeClassStream(c.record);
        // A second copy checks that object ids start over in every stream.
        writer.writeClassStream(c.record);
        Reader reader(file);
        EXPECT_EQ(reader.readBoxedInt32Stream(), -3);
        // The record's own member list is the requested layout, so values return in written order
        // and compare directly.
        EXPECT_EQ(reader.readClassStream(c.record.className, c.record.members), c.record);
        EXPECT_EQ(reader.readClassStream(c.record.className, c.record.members), c.record);
        EXPECT_TRUE(reader.atEnd());
    }
}

// A file written in one member order reads into another, values following their names.
TEST(NrbfRoundTrip, ReaderOrderNeedNotMatchWriterOrder) {
    ClassRecord written{"T",
                        "L",
                        {{"s", MemberType::String}, {"i", MemberType::Int32}, {"b", MemberType::Boolean}},
                        {std::string("v"), std::int32_t{42}, true}};
    Bytes file;
    Writer(file).writeClassStream(written);
    // Values come back in the order asked for: written as s, i, b with "v", 42, true, they return
    // as b, i, s with true, 42, "v".
    const ClassRecord read = Reader(file).readClassStream(
        "T", std::vector<engine::nrbf::Member>{
                 {"b", MemberType::Boolean}, {"i", MemberType::Int32}, {"s", MemberType::String}});
    EXPECT_EQ(read.values, (std::vector<engine::nrbf::Value>{true, std::int32_t{42}, std::string("v")}));
}

TEST(NrbfRoundTrip, StringsOfEveryLengthPrefixSize) {
    // A prefix byte carries 7 bits of length, so it grows after 127 (2^7 - 1), 16383 (2^14 - 1)
    // and 2097151 (2^21 - 1), giving prefixes of one to four bytes. Length 0 must return as an
    // empty string, not as null.
    for (const std::size_t length : {0u, 127u, 128u, 16383u, 16384u, 2097151u, 2097152u}) {
        SCOPED_TRACE(length);
        const ClassRecord record{"T", "L", {{"s", MemberType::String}}, {std::string(length, 'q')}};
        Bytes file;
        Writer(file).writeClassStream(record);
        Reader reader(file);
        EXPECT_EQ(reader.readClassStream("T", record.members), record);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(NrbfRoundTrip, BoxedInt32Values) {
    // 255 and 256 lie on either side of the carry into the second byte. 0x12345678 has four
    // different bytes, so it shows a reader and writer that disagree on byte order, which 0 and -1
    // cannot.
    for (const std::int32_t value : {0, 1, -1, 255, 256, 0x12345678, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(value);
        Bytes file;
        Writer(file).writeBoxedInt32Stream(value);
        Reader reader(file);
        EXPECT_EQ(reader.readBoxedInt32Stream(), value);
        EXPECT_TRUE(reader.atEnd());
    }
}

} // namespace
