/*
 * Checks templates: objects built from JSON that stay outside the scene, serve as the source for
 * copies and can extend one another. The tests follow one family, where "heavy" extends "boxer"
 * and "champion" stands at the end of a chain of three. They compare names, powers and references
 * after merging, and use the census to show how many components were really built.
 */
#include "engine/assets/assets_fixture.h"
#include "engine/assets/resources.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

namespace assets_test {
namespace {

using engine::GameObject;

class Templates : public AssetsTest {
protected:
    // The path starts below root, unlike the one given to at(), which begins with the root's name.
    // The result is null if nothing is there.
    static GameObject* child(GameObject* root, std::string_view path) {
        engine::Transform* t = root->transform()->find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Lists the powers in component order, so one comparison checks the number, order and values
    // of the Gloves.
    static std::vector<float> powers(const GameObject* go) {
        std::vector<float> out;
        for (const Glove* g : go->getComponents<Glove>())
            out.push_back(g->power);
        return out;
    }
    static std::vector<std::string> childNames(const GameObject* go) {
        std::vector<std::string> out;
        for (const engine::Transform* t : go->transform()->children())
            out.push_back(t->gameObject()->name());
        return out;
    }
};

TEST_F(Templates, BuildsAnAssetWhoseReferencesStartAtItsRoot) {
    GameObject* boxer = db.loadTemplate("boxer");
    ASSERT_NE(boxer, nullptr);
    EXPECT_TRUE(boxer->isAsset());
    // Loading a template must not put anything into the scene.
    EXPECT_TRUE(runtime.sceneObjects().empty());
    EXPECT_EQ(boxer->layer(), 9);
    EXPECT_EQ(childNames(boxer), (std::vector<std::string>{"body", "shadow"}));

    const Fighter* fighter = boxer->getComponent<Fighter>();
    GameObject* lGlove = child(boxer, "body/lGlove");
    ASSERT_NE(lGlove, nullptr);
    // The path in the file is taken from the template's root, and the handle ends up on the
    // component there.
    EXPECT_EQ(fighter->leftGlove.get(), lGlove->getComponent<Glove>());
    EXPECT_EQ(fighter->anchor.get(), boxer->transform()); // "" is the root
    EXPECT_EQ(lGlove->getComponent<Glove>()->owner.get(), fighter);
    EXPECT_TRUE(child(boxer, "body")->isAsset());
}

// The template is loaded but never woken, even over two frames, while the copy made from it wakes
// at once and once only.
TEST_F(Templates, NeverRunsWhileItsCopiesDo) {
    GameObject* boxer = db.loadTemplate("boxer");
    GameObject* copy = runtime.instantiate(*boxer);
    runtime.frame(0.02f);
    runtime.frame(0.02f);

    EXPECT_EQ(boxer->getComponent<Fighter>()->awakeCount, 0);
    EXPECT_EQ(child(boxer, "body/lGlove")->getComponent<Glove>()->awakeCount, 0);

    const Fighter* copied = copy->getComponent<Fighter>();
    const Glove* copiedGlove = child(copy, "body/lGlove")->getComponent<Glove>();
    EXPECT_FALSE(copy->isAsset());
    EXPECT_EQ(copied->awakeCount, 1);
    EXPECT_EQ(copied->leftGloveAtAwake, copiedGlove); // the copy's own glove, not the template's
    // The link back is remapped too, so both directions stay within the copy.
    EXPECT_EQ(copiedGlove->ownerAtAwake, copied);
    EXPECT_FLOAT_EQ(copied->mass, 60.0f);
}

TEST_F(Templates, AreBuiltOnceAndShared) {
    GameObject* first = db.loadTemplate("boxer");
    // Counted after the first load, so a second build of the same template would raise it.
    const int components = census.alive;
    EXPECT_EQ(db.loadTemplate("boxer"), first);
    // Resources is not handed the database, yet it must arrive at the same object.
    EXPECT_EQ(engine::Resources::load("boxer"), first);
    EXPECT_EQ(census.alive, components);

    // Destroyed by someone, it is built again on the next request.
    runtime.destroyImmediate(first);
    GameObject* again = db.loadTemplate("boxer");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isDestroyed());
    // The same count as before shows that the destroyed components are gone and one new set has
    // taken their place.
    EXPECT_EQ(census.alive, components);
}

TEST_F(Templates, ExtensionOverridesRemovesAndAppends) {
    GameObject* heavy = db.loadTemplate("heavy");
    EXPECT_EQ(heavy->name(), "Heavy");
    EXPECT_EQ(heavy->tag(), "Player"); // kept from the base

    const Fighter* fighter = heavy->getComponent<Fighter>();
    EXPECT_FLOAT_EQ(fighter->mass, 90.0f);
    EXPECT_EQ(fighter->nickname, "Rookie");
    // The n-th Glove entry matches the base's n-th Glove; one more is appended.
    EXPECT_EQ(powers(heavy), (std::vector<float>{1, 7, 5}));

    // The base has "body" and "shadow"; "heavy" removes the second.
    EXPECT_EQ(childNames(heavy), (std::vector<std::string>{"body"}));
    EXPECT_EQ(childNames(child(heavy, "body")), (std::vector<std::string>{"lGlove", "rGlove"}));
    GameObject* lGlove = child(heavy, "body/lGlove");
    // The override changes the Glove the base already has there. Had it been appended, there would
    // be two powers.
    EXPECT_EQ(powers(lGlove), (std::vector<float>{4}));
    EXPECT_FLOAT_EQ(lGlove->transform()->localPosition().x, -0.5f); // merged, not replaced
    // Untouched or new parts sit beside the overridden one, in order after it.
    EXPECT_EQ(powers(child(heavy, "body/rGlove")), (std::vector<float>{1}));
    // References inherited from the base resolve inside this template's objects.
    EXPECT_EQ(fighter->leftGlove.get(), lGlove->getComponent<Glove>());
    EXPECT_EQ(lGlove->getComponent<Glove>()->owner.get(), fighter);
}

TEST_F(Templates, ExtendChainsOfThree) {
    GameObject* champion = db.loadTemplate("champion");
    const Fighter* fighter = champion->getComponent<Fighter>();
    EXPECT_EQ(champion->name(), "Champion");
    EXPECT_EQ(fighter->nickname, "Champ");
    EXPECT_FLOAT_EQ(fighter->mass, 90.0f);
    // Equal to the powers of "heavy", so its overrides carry over to the next template in the
    // chain.
    EXPECT_EQ(powers(champion), (std::vector<float>{1, 7, 5}));
    EXPECT_EQ(childNames(champion), (std::vector<std::string>{"body", "belt"}));
    EXPECT_EQ(powers(child(champion, "body/lGlove")), (std::vector<float>{4}));
    // Only the Glove is removed; the rGlove object is still there, or this lookup would give null.
    EXPECT_TRUE(powers(child(champion, "body/rGlove")).empty());

    // The bases were merged as JSON, never built: every live test component belongs to the champion.
    EXPECT_EQ(census.alive, 1 + 3 + 1);
}

} // namespace
} // namespace assets_test
