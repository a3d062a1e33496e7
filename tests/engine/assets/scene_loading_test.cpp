/*
 * Builds the fixture scenes and checks the resulting objects: hierarchy, poses, component fields,
 * active state and references. What a component could see when it woke is read from the snapshots
 * the test components take in awake, which separates references set in time from those set later.
 * The last tests go through the project file, loading scenes by their index in its build list and
 * looking up its layer names.
 */
#include "engine/assets/assets_fixture.h"
#include "engine/assets/load_error.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace assets_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Compared with a tolerance, because positions pass through sine and cosine and do not come out
// exact.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SceneLoading : public AssetsTest {};

TEST_F(SceneLoading, BuildsHierarchyPosesTagsAndLayers) {
    const std::vector<GameObject*> roots = db.buildScene("arena");
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0]->name(), "Red");
    EXPECT_EQ(roots[3]->name(), "Referee");
    // Four roots and three descendants: Red/body, Red/body/lGlove and Bench/towel.
    EXPECT_EQ(runtime.sceneObjects().size(), 7u);

    GameObject* red = roots[0];
    EXPECT_EQ(red->tag(), "Player");
    EXPECT_EQ(red->layer(), 9);      // by the name project.json gives layer 9
    EXPECT_EQ(roots[1]->layer(), 8); // by number
    EXPECT_EQ(roots[1]->tag(), "Untagged");
    EXPECT_EQ(roots[2]->layer(), 0);

    expectNear(red->transform()->localPosition(), {-2.0f, 1.5f, 0.0f});
    EXPECT_NEAR(red->transform()->localAngle(), 30.0f, 1e-4f);
    expectNear(red->transform()->localScale(), {2.0f, 2.0f, 1.0f}); // a 2D scale leaves z at 1
    expectNear(roots[1]->transform()->localScale(), {1.0f, 1.0f, 1.0f});

    GameObject* body = at(roots, "Red/body");
    GameObject* glove = at(roots, "Red/body/lGlove");
    // Asserted, because both are dereferenced below and at() gives null for a path it cannot find.
    ASSERT_NE(body, nullptr);
    ASSERT_NE(glove, nullptr);
    EXPECT_EQ(body->transform()->parent(), red->transform());
    // Poses are local: (0, 1) under a parent scaled 2 and turned 30 degrees, then moved to (-2, 1.5).
    expectNear(body->transform()->localPosition(), {0.0f, 1.0f, 2.0f});
    // The offset (0, 1) doubled is (0, 2), and turned by 30 degrees it is about (-1, 1.732). Moved
    // by (-2, 1.5), the body ends near (-3, 3.232). Its z stays 2, since the parent's z scale is
    // 1.
    const float turn = 30.0f * 3.14159265f / 180.0f;
    expectNear(body->transform()->position(),
               {-2.0f - 2.0f * std::sin(turn), 1.5f + 2.0f * std::cos(turn), 2.0f});
}

TEST_F(SceneLoading, ReadsComponentFieldsOfEachKind) {
    const std::vector<GameObject*> roots = db.buildScene("arena");
    const Fighter* red = roots[0]->getComponent<Fighter>();
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->mass, 70.5f);
    EXPECT_EQ(red->rounds, 12);
    EXPECT_EQ(red->nickname, "Kid");
    EXPECT_EQ(red->stance, Stance::Southpaw);
    EXPECT_EQ(red->reach, (engine::Vector2{1.5f, 0.5f}));
    EXPECT_EQ(red->gloves, engine::Color::red());
    // Layers 8 and 9 are the ones project.json names Ground and Player.
    EXPECT_EQ(red->hits, engine::LayerMask::of(8) | engine::LayerMask::of(9));
    EXPECT_EQ(red->combos, (std::vector<std::string>{"jab", "hook"}));

    const Fighter* blue = roots[1]->getComponent<Fighter>();
    EXPECT_FLOAT_EQ(blue->mass, 0.0f); // unset fields keep the component's defaults
    EXPECT_EQ(blue->stance, Stance::Orthodox);
}

// There are two separate ways to stay asleep: an inactive object, here or further up, and a
// disabled component on an active object.
TEST_F(SceneLoading, InactiveObjectsAndDisabledComponentsDoNotWake) {
    const std::vector<GameObject*> roots = db.buildScene("arena");
    GameObject* bench = at(roots, "Bench");
    GameObject* towel = at(roots, "Bench/towel");
    EXPECT_FALSE(bench->activeSelf());
    // The towel is active by its own flag and held back only by its parent, so activeSelf and
    // activeInHierarchy differ.
    EXPECT_TRUE(towel->activeSelf());
    EXPECT_FALSE(towel->activeInHierarchy());
    EXPECT_EQ(bench->getComponent<Fighter>()->awakeCount, 0);
    EXPECT_EQ(towel->getComponent<Glove>()->awakeCount, 0);

    const Glove* whistle = at(roots, "Referee")->getComponent<Glove>();
    EXPECT_FALSE(whistle->enabled());
    EXPECT_EQ(whistle->awakeCount, 0);
    // The counterpart: an active object's enabled component wakes exactly once during the build.
    EXPECT_EQ(roots[0]->getComponent<Fighter>()->awakeCount, 1);
}

// References run forwards, backwards, down and up the hierarchy, so no single order of building
// and waking objects one by one could satisfy them all. The objects have to exist and be linked
// before the first awake.
TEST_F(SceneLoading, ReferencesAreSetBeforeAnyAwake) {
    const std::vector<GameObject*> roots = db.buildScene("arena");
    const Fighter* red = roots[0]->getComponent<Fighter>();
    const Fighter* blue = roots[1]->getComponent<Fighter>();
    const Glove* glove = at(roots, "Red/body/lGlove")->getComponent<Glove>();

    EXPECT_EQ(red->opponentAtAwake, roots[1]);  // an object made after Red
    EXPECT_EQ(red->leftGloveAtAwake, glove);    // a component deep under Red, by its path
    EXPECT_EQ(blue->opponentAtAwake, roots[0]); // an object made before Blue
    EXPECT_EQ(glove->ownerAtAwake, red);        // a child naming its root
    EXPECT_EQ(red->anchorAtAwake, nullptr);     // null is empty
}

TEST_F(SceneLoading, LoadSceneByIndexUsesTheProjectBuildList) {
    // Asserted, because the indices used below are positions in this list.
    ASSERT_EQ(runtime.sceneNames(), (std::vector<std::string>{"arena", "corner", "broken"}));

    runtime.loadScene(1);
    EXPECT_EQ(runtime.activeSceneIndex(), 1);
    ASSERT_NE(runtime.find("Stool"), nullptr);
    EXPECT_EQ(runtime.find("Stool")->getComponent<Glove>()->awakeCount, 1);

    // Loading replaces the scene: Stool, from "corner", must be gone once "arena" is up.
    runtime.loadScene(0);
    EXPECT_EQ(runtime.find("Stool"), nullptr);
    ASSERT_NE(runtime.find("Red"), nullptr);
    EXPECT_EQ(runtime.find("Red")->getComponent<Fighter>()->opponentAtAwake, runtime.find("Blue"));

    // A scene that fails to build leaves an empty scene and the reason.
    try {
        runtime.loadScene(2);
        FAIL() << "a broken scene loaded";
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(e.file(), std::string(FixtureRoot) + "/scenes/broken.json");
        EXPECT_EQ(e.pointer(), "/objects/1/components/0/opponent");
    }
    // Unlike a failed buildScene, which leaves the scene alone, a failed loadScene has already
    // given up the old one.
    EXPECT_TRUE(runtime.sceneObjects().empty());
    // Zero means that neither the old arena nor the part of the broken scene already built has
    // left a component behind.
    EXPECT_EQ(census.alive, 0);
}

TEST_F(SceneLoading, ProjectNamesLayersAndKeepsOtherSections) {
    EXPECT_EQ(runtime.layers().nameToLayer("Ground"), 8);
    EXPECT_EQ(runtime.layers().nameToLayer("Player"), 9);
    EXPECT_EQ(runtime.layers().nameToLayer("Default"), 0);
    // Gravity is neither a layer nor a scene; index 1 is its y value.
    EXPECT_DOUBLE_EQ(db.projectSettings().at("physics").at("gravity").at(1).get<double>(), -9.81);
}

} // namespace
} // namespace assets_test
