/*
 * Checks that a game object loaded by template name is a new, running copy in the scene, while the
 * loaded asset stays untouched. The fixture registers the component type, points the asset
 * database at the test project and loads it; the tests then instantiate, run frames and compare
 * the copies with the original. Failures must leave the scene empty.
 */
#include "framework/core/zyn_resources.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/load_error.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

/// The component of templates/punch_bag.json: counts its own callbacks and takes a hit every update.
class BagCounter : public engine::Component {
public:
    int hits = 0;
    int awakeCalls = 0;
    int updateCalls = 0;

    // Makes `hits` a described field, so the template can give it a starting value; the two call
    // counters stay plain members that start at 0.
    static void describe(engine::ComponentTypeBuilder<BagCounter>& b) { b.field("hits", &BagCounter::hits); }

protected:
    void awake() override { ++awakeCalls; }
    void update() override {
        ++updateCalls;
        ++hits;
    }
};

class ZYNResourcesTest : public ::testing::Test {
protected:
    ZYNResourcesTest() {
        // Registered before the project is loaded, so the component's name is known by the time
        // templates are read.
        rt.registry().add<BagCounter>("BagCounter");
        auto& db = rt.system<engine::AssetDatabase>();
        db.setRoot(MOKADO_TEST_FIXTURES "/framework");
        db.loadProject();
    }
    engine::Runtime rt;
};

TEST_F(ZYNResourcesTest, EachCallMakesAnotherRunningInstanceOfTheTemplate) {
    engine::GameObject* first = ZYNResources::loadGameObjectByNme("punch_bag");
    engine::GameObject* second = ZYNResources::loadGameObjectByNme("punch_bag");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(rt.sceneObjects().size(), 4u); // two bags, each with its chain

    // This gives the shared asset itself, not a copy, so changes made by the running bags would
    // show up in it.
    engine::GameObject* original = engine::Resources::load("punch_bag");
    EXPECT_TRUE(original->isAsset());
    for (engine::GameObject* bag : {first, second}) {
        EXPECT_NE(bag, original);
        EXPECT_FALSE(bag->isAsset());
        EXPECT_EQ(bag->name(), "PunchBag");
        EXPECT_EQ(bag->transform()->position(), engine::Vector3(1, 2, 0));
        EXPECT_NE(bag->transform()->find("chain"), nullptr);
    }

    rt.frame(0.02f);
    rt.frame(0.02f);
    for (engine::GameObject* bag : {first, second}) {
        const BagCounter* counter = bag->getComponent<BagCounter>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->awakeCalls, 1);
        EXPECT_EQ(counter->updateCalls, 2);
        // The template starts with 3 hits and each of the two frames adds one, which makes 5.
        EXPECT_EQ(counter->hits, 5);
    }
    // The asset is not part of the scene: no callbacks ran on it and it still has the template's 3
    // hits.
    const BagCounter* kept = original->getComponent<BagCounter>();
    EXPECT_EQ(kept->awakeCalls, 0);
    EXPECT_EQ(kept->updateCalls, 0);
    EXPECT_EQ(kept->hits, 3);
}

TEST_F(ZYNResourcesTest, AMissingTemplateThrowsTheLoadErrorAndCreatesNothing) {
    EXPECT_THROW(ZYNResources::loadGameObjectByNme("no_such_bag"), engine::LoadError);
    EXPECT_THROW(ZYNResources::loadGameObjectByNme(""), engine::LoadError);
    EXPECT_TRUE(rt.sceneObjects().empty());
}

// This runtime never sets up an AssetDatabase, so the error differs from the LoadError for a
// missing template.
TEST(ZYNResources, WithoutAnAssetDatabaseItIsTheEnginesLogicError) {
    engine::Runtime rt;
    EXPECT_THROW(ZYNResources::loadGameObjectByNme("punch_bag"), std::logic_error);
    EXPECT_TRUE(rt.sceneObjects().empty());
}

} // namespace
