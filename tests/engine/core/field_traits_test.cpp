// Reading field values from JSON: every unusable number is an error, never a silent wrap or worse.
#include "engine/core/field_traits.h"

#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <typeinfo>

struct TopLevelThing {};
namespace outer::inner {
struct NestedThing {};
} // namespace outer::inner

namespace {

struct HiddenThing {};

using engine::FieldError;
using engine::FieldTraits;
using nlohmann::json;

// The least context a read can be given: references are dropped and no layer name is known. The
// numbers and vectors read here need neither.
class NoReferences : public engine::ReadContext {
public:
    void deferReference(std::string, std::function<void(engine::GameObject*)>) override {}
    int layerIndex(std::string_view) const override { return -1; }
    engine::Runtime& runtime() override { return rt; }
    engine::Runtime rt;
};

// Only a FieldError counts as a refusal. Text that is not JSON throws a parse error, which passes
// through and fails the test.
template <class M>
bool reads(const char* text, M& out) {
    NoReferences ctx;
    try {
        FieldTraits<M>::read(json::parse(text), out, ctx);
        return true;
    } catch (const FieldError&) {
        return false;
    }
}

TEST(FieldTraits, WholeNumbersAreCheckedAgainstTheirTypesRange) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // 2147483647 is the largest 32-bit int, so one more is refused. 3.0 is whole and passes while
    // 2.5 does not. 18446744073709551615 is the largest unsigned 64-bit value, which a plain cast
    // would turn into -1.
    const Case cases[] = {
        {"42", true, 42},         {"-7", true, -7},
        {"3.0", true, 3},         {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"1e30", false, 0},       {"18446744073709551615", false, 0},
        {"2.5", false, 0},        {"\"3\"", false, 0},
        {"true", false, 0},
    };
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(reads(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // The limit is that of the target type: 256 would wrap to 0 in an unsigned char.
    unsigned char small = 0;
    EXPECT_FALSE(reads("256", small));
    EXPECT_TRUE(reads("255", small));
    EXPECT_EQ(small, 255);
}

TEST(FieldTraits, FloatsRejectWhatDoesNotFit) {
    float f = 0.0f;
    EXPECT_TRUE(reads("1.5", f));
    EXPECT_FLOAT_EQ(f, 1.5f);
    // 1e300 is a valid double but far above the largest float, about 3.4e38.
    EXPECT_FALSE(reads("1e300", f));
    EXPECT_FALSE(reads("-1e300", f));
    engine::Vector2 v;
    // Vectors are read as an array or an object, and each component is checked in both forms.
    EXPECT_FALSE(reads("[1, 1e300]", v));
    EXPECT_FALSE(reads("{\"x\": 1e300}", v));
    EXPECT_TRUE(reads("[1, 2]", v));
    EXPECT_EQ(v, (engine::Vector2{1, 2}));
}

TEST(FieldTraits, ReadableTypeNamesDropTheirNamespacesAndTemplateArguments) {
    struct LocalThing {};
    struct Case {
        // A type_info cannot be copied, so the case refers to it; the object lives until the
        // program ends.
        const std::type_info& type;
        const char* name;
    };
    const Case cases[] = {
        {typeid(TopLevelThing), "TopLevelThing"}, {typeid(outer::inner::NestedThing), "NestedThing"},
        {typeid(HiddenThing), "HiddenThing"},     {typeid(engine::Handle<engine::Transform>), "Handle"},
        {typeid(LocalThing), "LocalThing"},       {typeid(std::string), "basic_string"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::readableTypeName(c.type), c.name) << c.type.name();
}

} // namespace
