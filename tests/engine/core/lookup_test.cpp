// Scene lookups: GameObject::find (active objects, names and "Root/child" paths), findWithTag,
// findGameObjectsWithTag, and Transform::find (children by name, active or not).
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Transform;
using test_support::RuntimeTest;

/// ring                     (tag Arena)
///   corner   [inactive]    (tag Corner)
///     stool                (tag Corner)
///   boxer                  (tag Player)
///     glove                (tag Glove)
/// referee                  (tag Official)
/// boxer                    (tag Player)   a second object with the same name, at the root
/// towel    [destroyed]     (tag Corner)
/// prefab   [template]      (tag Player)
///   glove                  (tag Glove)
class Lookups : public RuntimeTest {
protected:
    // The order of creation is part of the data. The boxer under ring is made before the one at
    // the root, so a search by name or tag must give it first, and lists of matches are expected
    // in this order.
    void SetUp() override {
        ring = make("ring", nullptr, "Arena");
        corner = make("corner", ring, "Corner");
        stool = make("stool", corner, "Corner");
        boxer = make("boxer", ring, "Player");
        glove = make("glove", boxer, "Glove");
        referee = make("referee", nullptr, "Official");
        rootBoxer = make("boxer", nullptr, "Player");
        towel = make("towel", nullptr, "Corner");
        // The templates share the tags Player and Glove, and the name "glove", with scene objects.
        // If templates leaked into a lookup, there would be an extra match to show it.
        GameObject* prefab = runtime.createAsset("prefab");
        prefab->setTag("Player");
        runtime.createAsset("glove", prefab->transform())->setTag("Glove");
        // Only corner's own flag is cleared. The stool keeps its flag and is inactive through its
        // parent, which is the second way to be hidden from a search.
        corner->setActive(false);
        // None of these tests runs a frame afterwards, so they see the towel just after the
        // destroy call. It must be out of the lookups from that moment.
        runtime.destroy(towel);
    }
    // A null parent makes a root object.
    GameObject* make(const std::string& name, GameObject* parent, const std::string& tag) {
        GameObject* go = runtime.createGameObject(name, parent ? parent->transform() : nullptr);
        go->setTag(tag);
        return go;
    }
    // Turns a name from the case tables into the fixture's pointer. "rootBoxer" is a label of the
    // table, not an object's name, because two objects are called "boxer". A label not listed here
    // gives null, which is also what a search without a match returns.
    GameObject* object(const std::string& which) const {
        if (which == "ring") return ring;
        if (which == "corner") return corner;
        if (which == "stool") return stool;
        if (which == "boxer") return boxer;
        if (which == "glove") return glove;
        if (which == "referee") return referee;
        if (which == "rootBoxer") return rootBoxer;
        return nullptr;
    }
    GameObject *ring{}, *corner{}, *stool{}, *boxer{}, *glove{}, *referee{}, *rootBoxer{}, *towel{};
};

// The expected object is given by label, since the case tables are built before SetUp has made an
// object to point to.
struct FindCase {
    const char* query;
    const char* expected; // a member of the fixture, or "" for none
};
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << '"' << c.query << '"';
}

class Find : public Lookups, public ::testing::WithParamInterface<FindCase> {};

// The static search and the runtime's own must agree, so each query goes through both.
TEST_P(Find, FindsActiveSceneObjectsByNameOrPath) {
    EXPECT_EQ(GameObject::find(GetParam().query), object(GetParam().expected));
    EXPECT_EQ(runtime.find(GetParam().query), object(GetParam().expected));
}

// Queries hold slashes, which a test name may not contain, so there is no name generator and
// GoogleTest numbers the cases. A path starts at a root: "boxer/glove" begins at rootBoxer,
// because the boxer that has a glove is a child of ring. "Ring" finds nothing, as case counts.
INSTANTIATE_TEST_SUITE_P(
    Queries, Find,
    ::testing::Values(FindCase{"ring", "ring"}, FindCase{"referee", "referee"},
                      FindCase{"glove", "glove"},      // a child by its bare name
                      FindCase{"boxer", "boxer"},      // the first made of two with that name
                      FindCase{"ring/boxer", "boxer"}, // a path from a root
                      FindCase{"ring/boxer/glove", "glove"}, FindCase{"corner", ""}, // inactive
                      FindCase{"stool", ""}, // under an inactive parent
                      FindCase{"ring/corner", ""}, FindCase{"ring/corner/stool", ""},
                      FindCase{"towel", ""},  // destroyed, even before the frame ends
                      FindCase{"prefab", ""}, // templates are not in the scene
                      FindCase{"prefab/glove", ""}, FindCase{"boxer/glove", ""}, // rootBoxer has no glove
                      FindCase{"ring/nobody", ""}, FindCase{"nobody", ""}, FindCase{"Ring", ""}));

TEST_F(Lookups, FindSeesObjectsOnceTheyAreActivated) {
    // One call brings back two objects, since the stool was inactive only through corner.
    corner->setActive(true);
    EXPECT_EQ(GameObject::find("corner"), corner);
    EXPECT_EQ(GameObject::find("ring/corner/stool"), stool);
    // With the earlier match inactive, the search must go on to the next object of that name and
    // not stop with null.
    boxer->setActive(false);
    EXPECT_EQ(GameObject::find("boxer"), rootBoxer);
}

TEST_F(Lookups, FindWithTagGivesTheFirstActiveObject) {
    // Two active objects have this tag. boxer was made before rootBoxer, so it wins until it is
    // switched off at the end of the test.
    EXPECT_EQ(GameObject::findWithTag("Player"), boxer);
    EXPECT_EQ(GameObject::findWithTag("Official"), referee);
    EXPECT_EQ(GameObject::findWithTag("Corner"), nullptr) << "inactive, under inactive, destroyed";
    EXPECT_EQ(GameObject::findWithTag("Nobody"), nullptr);
    // Every object made by SetUp is given a tag, so none is left with the default one.
    EXPECT_EQ(GameObject::findWithTag("Untagged"), nullptr);
    boxer->setActive(false);
    EXPECT_EQ(GameObject::findWithTag("Player"), rootBoxer);
}

// Holds labels, for the same reason as FindCase. Their order matters, because it is compared with
// the order of the result.
struct TagCase {
    const char* tag;
    std::vector<std::string> expected;
};
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.tag;
}

class FindAllWithTag : public Lookups, public ::testing::WithParamInterface<TagCase> {};

TEST_P(FindAllWithTag, GivesEveryActiveSceneObjectInCreationOrder) {
    std::vector<GameObject*> expected;
    for (const std::string& name : GetParam().expected)
        expected.push_back(object(name));
    // Comparing whole vectors checks the order and rules out extra matches. For Player the result
    // is boxer, rootBoxer, without the template. For Corner it is empty: one object is inactive,
    // one is under it and one is destroyed.
    EXPECT_EQ(GameObject::findGameObjectsWithTag(GetParam().tag), expected);
}

INSTANTIATE_TEST_SUITE_P(Tags, FindAllWithTag,
                         ::testing::Values(TagCase{"Player", {"boxer", "rootBoxer"}},
                                           TagCase{"Glove", {"glove"}}, TagCase{"Arena", {"ring"}},
                                           TagCase{"Corner", {}}, TagCase{"Missing", {}}),
                         [](const ::testing::TestParamInfo<TagCase>& info) {
                             return std::string(info.param.tag);
                         });

TEST_F(Lookups, CompareTagMatchesExactly) {
    EXPECT_TRUE(boxer->compareTag("Player"));
    EXPECT_FALSE(boxer->compareTag("player"));
    // An object that nobody has tagged reports "Untagged", not an empty tag.
    EXPECT_EQ(runtime.createGameObject("fresh")->tag(), "Untagged");
}

// Each part of the path goes down one level from the transform it is called on. "boxer/glove"
// therefore works from ring, while "glove" alone does not. GameObject::find differs on both
// points: it accepts a bare name at any depth and skips inactive objects.
TEST_F(Lookups, TransformFindSearchesChildrenActiveOrNot) {
    Transform* r = ring->transform();
    EXPECT_EQ(r->find("boxer"), boxer->transform());
    EXPECT_EQ(r->find("corner"), corner->transform()) << "inactive children are found";
    EXPECT_EQ(r->find("corner/stool"), stool->transform());
    EXPECT_EQ(r->find("boxer/glove"), glove->transform());
    EXPECT_EQ(r->find("glove"), nullptr) << "a grandchild needs its path";
    EXPECT_EQ(r->find("ring"), nullptr) << "not itself";
    EXPECT_EQ(r->find("nobody"), nullptr);
    EXPECT_EQ(r->find("boxer/nobody"), nullptr);
    EXPECT_EQ(corner->transform()->find("stool"), stool->transform());
}

TEST_F(Lookups, TransformFindSkipsDestroyedChildren) {
    // No frame runs between this and the searches, so a destroyed child must be skipped as soon as
    // destroy has been called.
    runtime.destroy(boxer);
    EXPECT_EQ(ring->transform()->find("boxer"), nullptr);
    EXPECT_EQ(GameObject::find("boxer"), rootBoxer);
}

} // namespace
