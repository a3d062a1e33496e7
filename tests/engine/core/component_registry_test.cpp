// A copied component registry: another runtime gets the same types without registering them again.
#include "engine/core/component_registry.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

namespace {

// Crate describes a field and Lamp describes none, so both kinds of registration go through the
// copy.
struct Crate : engine::Component {
    float mass = 1.0f;
    static void describe(engine::ComponentTypeBuilder<Crate>& t) { t.field("mass", &Crate::mass); }
};
struct Lamp : engine::Component {};

TEST(ComponentRegistry, ACopyHoldsTheSameTypesAndStaysApartFromItsOriginal) {
    engine::ComponentRegistry original;
    original.add<Crate>("Crate");
    original.add<Lamp>("Lamp");

    engine::ComponentRegistry copy = original;
    // Comparing addresses, not contents: copying the registry makes no new type entries.
    EXPECT_EQ(copy.find("Crate"), original.find("Crate")) << "shared until one of them registers more";
    struct Bell : engine::Component {};
    // Adding to a registry that shares its entries makes it take a copy of its own first, so Bell
    // does not turn up in the other one.
    original.add<Bell>("Bell");
    EXPECT_EQ(copy.find("Bell"), nullptr);
    ASSERT_EQ(copy.names(), (std::vector<std::string>{"Crate", "Lamp"}));
    const engine::ComponentType* crate = copy.find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(copy.find(typeid(Crate)), crate);
    EXPECT_NE(crate, original.find("Crate")) << "the original registered into a copy of its own";
    // Lookup by C++ type and by name must both lead into the new entries after the split, not one
    // of them into the old.
    EXPECT_EQ(original.find(typeid(Crate)), original.find("Crate"));
    ASSERT_NE(crate->field("mass"), nullptr);
    EXPECT_NE(dynamic_cast<Crate*>(crate->create().get()), nullptr);

    engine::Runtime rt;
    rt.registry() = original;
    EXPECT_NE(rt.registry().find("Lamp"), nullptr);
}

} // namespace
