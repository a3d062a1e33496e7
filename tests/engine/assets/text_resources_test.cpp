/*
 * Checks text assets through the fixture's database and through the static Resources calls:
 * content comes back byte for byte, a failed lookup reports both candidate paths, and Resources
 * throws when there is no runtime or no database.
 */
#include "engine/assets/assets_fixture.h"
#include "engine/assets/load_error.h"
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace assets_test {
namespace {

using engine::Resources;

TEST_F(AssetsTest, TextsAreTheFilesContentAsWritten) {
    EXPECT_EQ(db.text("greeting"), "Round one!\nFight.\n");
    EXPECT_EQ(db.text("roster"), "{ \"fighters\": [\"Red\", \"Blue\"] }\n");
    EXPECT_EQ(db.text("greeting.txt"), db.text("greeting"));
    // Comparing addresses shows that both ways in hand back the same stored string, not two equal
    // copies.
    EXPECT_EQ(&Resources::text("greeting"), &db.text("greeting"));
}

TEST_F(AssetsTest, AMissingTextNamesBothFilesLookedFor) {
    try {
        db.text("nowhere");
        FAIL() << "found a text that does not exist";
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(e.file(), std::string(FixtureRoot) + "/texts/nowhere.json");
        EXPECT_EQ(e.reason(), "no such file, nor " + std::string(FixtureRoot) + "/texts/nowhere.txt");
    }
}

TEST(Resources, NeedARuntimeWithAnAssetDatabase) {
    EXPECT_THROW(Resources::load("boxer"), std::logic_error); // no runtime at all
    engine::Runtime runtime;
    EXPECT_THROW(Resources::text("greeting"), std::logic_error);
}

} // namespace
} // namespace assets_test
