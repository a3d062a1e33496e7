// Transform: the hierarchy, local and world poses through rotated and scaled parents, angle ranges and
// signs, re-parenting with and without keeping the world pose, and the change stamp.
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using test_support::RuntimeTest;

// Serves for distances, scale factors and angles in degrees alike. Checks on quaternion components
// use tighter limits, and angles under a mirrored parent get a looser one of 1e-3.
constexpr float Tol = 1e-4f;

// Each argument is copied once, so an expression with side effects is evaluated a single time. The
// do/while wrapper makes the expansion one statement, which lets it follow an if without braces.
// The preprocessor splits arguments at commas inside braces, so a braced Vector3 has to be wrapped
// in parentheses at the call.
#define EXPECT_VEC_NEAR(actual, expected)                                                                    \
    do {                                                                                                     \
        const Vector3 a_ = (actual), e_ = (expected);                                                        \
        EXPECT_NEAR(a_.x, e_.x, Tol) << "x of " #actual;                                                     \
        EXPECT_NEAR(a_.y, e_.y, Tol) << "y of " #actual;                                                     \
        EXPECT_NEAR(a_.z, e_.z, Tol) << "z of " #actual;                                                     \
    } while (0)

/// Difference of two angles in degrees, wrapped into (-180, 180].
float angleGap(float a, float b) {
    // fmod keeps the sign of its first operand and leaves a value strictly between -360 and 360,
    // so one correction by a full turn is enough. For 179 and -179 the difference 358 becomes -2.
    // The sign is dropped on return, so callers get a magnitude from 0 to 180 and can compare it
    // with a plain upper limit.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return std::fabs(d);
}

// The defaults form the identity pose, so table rows can stop early: {{3, 4}} is a pure
// translation and {{}, 90} a pure turn. Angles are in degrees, counter-clockwise positive.
struct Pose {
    Vector3 position{};
    float angle = 0.0f;
    Vector3 scale{1, 1, 1};
};

// Uses only the local setters, so the values are relative to whatever parent the transform has at
// the time of the call. Attach the transform first if the pose is meant for a particular parent.
void applyLocal(Transform* t, const Pose& p) {
    t->setLocalPosition(p.position);
    t->setLocalAngle(p.angle);
    t->setLocalScale(p.scale);
}

// --- world pose through a chain of parents ---------------------------------------------------------

struct ChainCase {
    // Becomes part of the test name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<Pose> chain; // root first; the last is the transform measured
    Vector3 worldPosition;
    // Compared modulo full turns, so -170 and 190 would be equally good here.
    float worldAngle;
    Vector3 lossyScale;
};
// googletest finds this overload through the argument's namespace and prints the name for a
// failing case instead of a dump of the struct's bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldPose : public RuntimeTest, public ::testing::WithParamInterface<ChainCase> {
protected:
    // Creates the objects from the root down, each one under the transform made just before it,
    // and returns the last. An empty chain gives null, which the test would dereference, so every
    // row needs at least one pose.
    Transform* buildChain(const std::vector<Pose>& chain) {
        Transform* parent = nullptr;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            GameObject* go = runtime.createGameObject("n" + std::to_string(i), parent);
            // The object already hangs under its parent here, so the pose is read as local to it.
            applyLocal(go->transform(), chain[i]);
            parent = go->transform();
        }
        return parent;
    }
};

TEST_P(WorldPose, FollowsParentPositionRotationAndScale) {
    const ChainCase& c = GetParam();
    Transform* leaf = buildChain(c.chain);
    EXPECT_VEC_NEAR(leaf->position(), c.worldPosition);
    // Goes through angleGap because a sum of local angles may pass a half turn: 170 + 20 is 190,
    // reported as -170.
    EXPECT_LT(angleGap(leaf->worldAngle(), c.worldAngle), Tol);
    EXPECT_VEC_NEAR(leaf->lossyScale(), c.lossyScale);
    // The world point of the leaf's origin as its parent maps it agrees.
    if (leaf->parent())
        EXPECT_VEC_NEAR(leaf->parent()->transformPoint(leaf->localPosition()), c.worldPosition);
}

// A point is scaled first, then turned, then moved. In MovedTurnedScaledParent the child's (1, 0)
// becomes (2, 0) by scale, (0, 2) by the 90 degree turn and (1, 3) by the offset.
// NonUniformScaleThenTurn pins the order: (1, 0) scales to (2, 0) and turns to (0, -2), whereas
// turning first would end at (0, -1). In ThreeLevels the middle node lands at (1, 1) turned by
// 180, so the leaf's (1, 0) points back to (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldPose,
    ::testing::Values(
        ChainCase{"RootIsItsOwnWorld", {{{1, 2, 3}, 30, {2, 2, 1}}}, {1, 2, 3}, 30, {2, 2, 1}},
        ChainCase{"TranslatedParent", {{{3, 4}}, {{1, 2}}}, {4, 6}, 0, {1, 1, 1}},
        ChainCase{"ParentTurnedCounterClockwise", {{{}, 90}, {{1, 0}}}, {0, 1}, 90, {1, 1, 1}},
        ChainCase{"ParentTurnedClockwise", {{{}, -90}, {{1, 0}}}, {0, -1}, -90, {1, 1, 1}},
        ChainCase{"ScaledParent", {{{}, 0, {2, 3, 1}}, {{1, 1}}}, {2, 3}, 0, {2, 3, 1}},
        ChainCase{"MovedTurnedScaledParent", {{{1, 1}, 90, {2, 2, 1}}, {{1, 0}, 10}}, {1, 3}, 100, {2, 2, 1}},
        ChainCase{"NonUniformScaleThenTurn", {{{}, -90, {2, 1, 1}}, {{1, 0}}}, {0, -2}, -90, {2, 1, 1}},
        ChainCase{"ChildScaleMultiplies", {{{}, 0, {2, 3, 1}}, {{}, 0, {0.5f, 2, 1}}}, {}, 0, {1, 6, 1}},
        ChainCase{"DepthAddsUp", {{{0, 0, 1}}, {{0, 0, 2}}}, {0, 0, 3}, 0, {1, 1, 1}},
        ChainCase{"ThreeLevels", {{{1, 0}, 90}, {{1, 0}, 90}, {{1, 0}}}, {0, 1}, 180, {1, 1, 1}},
        ChainCase{"AnglesWrapPastAHalfTurn", {{{}, 170}, {{}, 20}}, {}, -170, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

class Transforms : public RuntimeTest {
protected:
    // Leaving out the parent creates a root. The transform comes back instead of the object, since
    // the tests reach the object through gameObject() when they need it.
    Transform* make(const std::string& name, Transform* parent = nullptr) {
        return runtime.createGameObject(name, parent)->transform();
    }
};

TEST_F(Transforms, SettingWorldPositionUnderAParentRoundTrips) {
    Transform* parent = make("parent");
    // Turn and uneven scale together make the inverse mapping depend on undoing the steps in
    // reverse order. Neither scale factor is zero, as a zero factor would have no inverse.
    applyLocal(parent, {{2, -1}, 35, {1.5f, 0.5f, 1}});
    Transform* child = make("child", parent);
    for (const Vector3 target : {Vector3{0, 0}, Vector3{5, 3, 1}, Vector3{-4, 7, -2}}) {
        child->setPosition(target);
        EXPECT_VEC_NEAR(child->position(), target);
        // The local position stored by setPosition must be the target mapped into the parent's
        // space, which ties the setter to inverseTransformPoint.
        EXPECT_VEC_NEAR(parent->inverseTransformPoint(target), child->localPosition());
        EXPECT_VEC_NEAR(parent->transformPoint(parent->inverseTransformPoint(target)), target);
    }
    child->setWorldAngle(-60);
    EXPECT_LT(angleGap(child->worldAngle(), -60), Tol);
    // The parent is turned by 35, so a world angle of -60 needs a local angle of -60 - 35 = -95.
    EXPECT_LT(angleGap(child->localAngle(), -95), Tol);
    child->setWorldPose({1, 1}, 200);
    // The pose takes a two-dimensional position. The expected z is read back from the child
    // itself, so this line checks x and y only.
    EXPECT_VEC_NEAR(child->position(), (Vector3{1, 1, child->position().z}));
    EXPECT_LT(angleGap(child->worldAngle(), 200), Tol);
}

TEST_F(Transforms, TranslateAndRotateAreRelative) {
    Transform* t = make("t");
    // The transform is still unturned, so its own axes and the world axes coincide and the two
    // moves simply add up.
    t->translate({1, 2});
    t->translate({1, 2});
    EXPECT_VEC_NEAR(t->position(), (Vector3{2, 4}));
    t->rotate(100);
    t->rotate(100);
    // Two turns of 100 make 200, which the signed angle expresses as -160, hence the comparison
    // modulo full turns.
    EXPECT_LT(angleGap(t->localAngle(), 200), Tol);
    EXPECT_VEC_NEAR(make("u")->right(), (Vector3{1, 0}));
    t->setLocalAngle(90);
    // A quarter turn counter-clockwise carries the x axis onto the y axis, and the y axis onto
    // negative x.
    EXPECT_VEC_NEAR(t->right(), (Vector3{0, 1}));
    EXPECT_VEC_NEAR(t->up(), (Vector3{-1, 0}));
}

// --- angles ---------------------------------------------------------------------------------------

class EulerAngles : public Transforms, public ::testing::WithParamInterface<float> {};

// Parent and child get the same local angle, so the child's world angle is twice the parameter.
// This also exercises sums that wrap: 270 gives 540, which is a half turn.
TEST_P(EulerAngles, ZIsWithinZeroAndThreeSixtyAndAgreesWithTheTurn) {
    const float degrees = GetParam();
    Transform* parent = make("parent");
    Transform* child = make("child", parent);
    parent->setLocalAngle(degrees);
    child->setLocalAngle(degrees);
    for (const float z : {parent->eulerAngles().z, parent->localEulerAngles().z, child->eulerAngles().z,
                          child->localEulerAngles().z}) {
        EXPECT_GE(z, 0.0f);
        // The upper bound is strict, so a full turn has to come back as 0.
        EXPECT_LT(z, 360.0f);
    }
    EXPECT_LT(angleGap(parent->eulerAngles().z, degrees), Tol);
    EXPECT_LT(angleGap(child->eulerAngles().z, 2 * degrees), Tol);
    // The other views of the same angle stay in (-180, 180].
    for (const float a : {parent->localAngle(), child->worldAngle()}) {
        // The signed views are open at -180 and closed at 180, so a half turn in either direction
        // has the single value 180.
        EXPECT_GT(a, -180.0f);
        EXPECT_LE(a, 180.0f);
    }
}

// The tiny negative values probe rounding: -1e-6f + 360 rounds to exactly 360 in float, because
// neighbouring floats there lie about 3e-5 apart, so adding a turn alone would break the strict
// upper bound. Values beyond one turn check the reduction, for example -725 to 355 and 3600.5 to
// 0.5.
INSTANTIATE_TEST_SUITE_P(Degrees, EulerAngles,
                         ::testing::Values(0.0f, -0.0f, 1.0f, -1.0f, 45.0f, 90.0f, -90.0f, 179.9f, 180.0f,
                                           -180.0f, 270.0f, 359.999f, 360.0f, -360.0f, 720.0f, -725.0f, 1e-6f,
                                           -1e-6f, -1e-4f, 3600.5f));

TEST_F(Transforms, SetEulerAnglesAcceptsAnyRange) {
    Transform* t = make("t");
    t->setEulerAngles({0, 0, 270});
    EXPECT_NEAR(t->eulerAngles().z, 270.0f, Tol);
    // The same turn seen through the signed range: 270 - 360 = -90.
    EXPECT_NEAR(t->localAngle(), -90.0f, Tol);
    // -450 plus two full turns is 270. The transform is a root, so setting the local angles and
    // reading the world ones gives the same number.
    t->setLocalEulerAngles({0, 0, -450});
    EXPECT_NEAR(t->eulerAngles().z, 270.0f, Tol);
}

struct SenseCase {
    float degrees;
    int sign; // of the quaternion's z: +1 counter-clockwise, -1 clockwise, 0 none
};
void PrintTo(const SenseCase& c, std::ostream* os) {
    *os << c.degrees << " degrees";
}

class RotationSense : public Transforms, public ::testing::WithParamInterface<SenseCase> {};

// For a turn about z the quaternion's z is the sine of half the angle, so its sign shows the
// direction as long as the angle is first brought into the signed range. Taken raw, 350 would give
// sin(175), which is positive; wrapped to -10 it gives sin(-5), which is negative.
TEST_P(RotationSense, QuaternionZSignTellsTheSenseOfTheTurn) {
    Transform* parent = make("parent");
    Transform* t = make("t", parent);
    t->setLocalAngle(GetParam().degrees);
    const Quaternion q = t->localRotation();
    if (GetParam().sign == 0) {
        // A zero turn has no direction, so only closeness to zero is checked and the sign is
        // ignored.
        EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    } else {
        EXPECT_EQ(q.z > 0.0f ? 1 : -1, GetParam().sign) << "z = " << q.z;
    }
    // In a unit quaternion z and w must carry the whole length, which leaves nothing for x and y:
    // the rotation is purely about the z axis.
    EXPECT_NEAR(q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    // The world rotation agrees when the parent is not turned, and round-trips through setLocalRotation.
    EXPECT_NEAR(t->rotation().z, q.z, 1e-6f);
    t->setLocalRotation(q);
    // A quaternion cannot tell 350 from -10, so the angle that comes back may differ from the
    // parameter by full turns.
    EXPECT_LT(angleGap(t->localAngle(), GetParam().degrees), Tol);
}

INSTANTIATE_TEST_SUITE_P(Degrees, RotationSense,
                         ::testing::Values(SenseCase{0, 0}, SenseCase{1, 1}, SenseCase{30, 1},
                                           SenseCase{90, 1}, SenseCase{179, 1}, SenseCase{-1, -1},
                                           SenseCase{-30, -1}, SenseCase{-90, -1}, SenseCase{-179, -1},
                                           // Full turns count by where they end: 350 CCW is 10 CW.
                                           SenseCase{350, -1}, SenseCase{-350, 1}, SenseCase{370, 1}));

TEST_F(Transforms, RotateByAPositiveAngleGivesPositiveZ) {
    Transform* t = make("t");
    for (int i = 0; i < 5; ++i) {
        // rotate adds to the current angle, so the angle is reset before each turn. Without the
        // second reset, +5 followed by -5 would end at zero and z would not be negative.
        t->setLocalAngle(0);
        t->rotate(5.0f * (i + 1));
        EXPECT_GT(t->localRotation().z, 0.0f);
        t->setLocalAngle(0);
        t->rotate(-5.0f * (i + 1));
        EXPECT_LT(t->localRotation().z, 0.0f);
    }
}

// --- re-parenting -----------------------------------------------------------------------------------

struct ReparentCase {
    const char* name;
    Pose oldParent;
    Pose newParent;
    // Also serves as the expected local pose in the test that moves the child without keeping its
    // world pose.
    Pose child; // local, under the old parent
};
void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

class Reparent : public Transforms, public ::testing::WithParamInterface<ReparentCase> {};

// Records the world pose under the old parent, then moves the child twice, first to another parent
// and then to the root. In the Scaled case the child's world position is (2, 2) with scale (2, 2,
// 1), so under the new parent at (1, 1) with scale (0.5, 4, 1) its local position must become (2,
// 0.25) and its local scale (4, 0.5, 1).
TEST_P(Reparent, WorldPositionStaysKeepsTheWorldPose) {
    const ReparentCase& c = GetParam();
    Transform* oldParent = make("old");
    Transform* newParent = make("new");
    applyLocal(oldParent, c.oldParent);
    applyLocal(newParent, c.newParent);
    Transform* child = make("child", oldParent);
    applyLocal(child, c.child);
    const Vector3 position = child->position();
    const float angle = child->worldAngle();
    const Vector3 scale = child->lossyScale();

    child->setParent(newParent, true);
    EXPECT_EQ(child->parent(), newParent);
    EXPECT_VEC_NEAR(child->position(), position);
    EXPECT_LT(angleGap(child->worldAngle(), angle), Tol);
    EXPECT_VEC_NEAR(child->lossyScale(), scale);

    child->setParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    // Without a parent local and world space coincide, so the kept world pose must now be readable
    // from the local values.
    EXPECT_VEC_NEAR(child->localPosition(), position);
    EXPECT_LT(angleGap(child->localAngle(), angle), Tol);
}

// The stored local values stay as they are and the new parent gives them a new meaning, so the
// child moves in the world. In the Everything case the world angle becomes -70 - 15 = -85.
TEST_P(Reparent, WithoutWorldPositionStaysKeepsTheLocalPose) {
    const ReparentCase& c = GetParam();
    Transform* oldParent = make("old");
    Transform* newParent = make("new");
    applyLocal(oldParent, c.oldParent);
    applyLocal(newParent, c.newParent);
    Transform* child = make("child", oldParent);
    applyLocal(child, c.child);

    child->setParent(newParent, false);
    EXPECT_VEC_NEAR(child->localPosition(), c.child.position);
    EXPECT_LT(angleGap(child->localAngle(), c.child.angle), Tol);
    EXPECT_VEC_NEAR(child->localScale(), c.child.scale);
    EXPECT_VEC_NEAR(child->position(), newParent->transformPoint(c.child.position));
    EXPECT_LT(angleGap(child->worldAngle(), c.newParent.angle + c.child.angle), Tol);
}

// Parents that are turned have equal x and y scale, and the case with uneven scale has no turns. A
// turned child under unevenly scaled axes can be sheared, which a position, one angle and a scale
// cannot express, so such a row could not keep its world pose exactly.
INSTANTIATE_TEST_SUITE_P(Cases, Reparent,
                         ::testing::Values(ReparentCase{"Translated", {{1, 2}}, {{-3, 5}}, {{1, 1}}},
                                           ReparentCase{"Turned", {{}, 90}, {{2, 0}, -45}, {{1, 0}, 30}},
                                           ReparentCase{"Scaled",
                                                        {{}, 0, {2, 2, 1}},
                                                        {{1, 1}, 0, {0.5f, 4, 1}},
                                                        {{1, 1}, 0, {1, 1, 1}}},
                                           ReparentCase{"Everything",
                                                        {{1, -1, 2}, 120, {2, 2, 1}},
                                                        {{-2, 3, -1}, -70, {3, 3, 1}},
                                                        {{0.5f, 2, 1}, -15, {1.5f, 1.5f, 1}}}),
                         [](const ::testing::TestParamInfo<ReparentCase>& info) { return info.param.name; });

TEST_F(Transforms, HierarchyQueries) {
    Transform* root = make("root");
    Transform* a = make("a", root);
    Transform* b = make("b", root);
    Transform* a1 = make("a1", a);
    EXPECT_EQ(root->childCount(), 2);
    // Children are indexed in the order in which they were attached.
    EXPECT_EQ(root->getChild(0), a);
    EXPECT_EQ(root->getChild(1), b);
    EXPECT_EQ(a1->parent(), a);
    EXPECT_EQ(a1->root(), root);
    EXPECT_EQ(root->root(), root);
    EXPECT_TRUE(a1->isChildOf(root));
    // A transform counts as a child of itself, so callers that want strict descendants must
    // exclude that case.
    EXPECT_TRUE(a1->isChildOf(a1));
    EXPECT_FALSE(a1->isChildOf(b));
    EXPECT_EQ(a1->gameObject()->path(), "root/a/a1");

    // Moving a child updates both child lists and the path, which follows the current ancestors.
    a1->setParent(b);
    EXPECT_EQ(a->childCount(), 0);
    EXPECT_EQ(b->getChild(0), a1);
    EXPECT_EQ(a1->gameObject()->path(), "root/b/a1");

    runtime.destroy(b->gameObject());
    // A frame is run before the hierarchy is queried again. The destroyed object still had a1
    // beneath it, so neither pointer is used from here on.
    runtime.frame(0.02f);
    EXPECT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->getChild(0), a);
}

TEST_F(Transforms, MovingUnderAnInactiveParentDeactivates) {
    Transform* hidden = make("hidden");
    hidden->gameObject()->setActive(false);
    GameObject* child = makeRecorded("child");
    // The child's own active flag is never changed in this test. Its effective state comes from
    // the ancestors, so it turns off under the hidden parent and back on once the child is a root
    // again.
    child->transform()->setParent(hidden);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(recorder(child)->isActiveAndEnabled());
    child->transform()->setParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_TRUE(recorder(child)->isActiveAndEnabled());
}

// --- change stamp -----------------------------------------------------------------------------------

struct StampCase {
    const char* name;
    // Receives the ancestors as well as the measured transform, so a row can alter any level of
    // the chain. The stamp is always read from self.
    std::function<void(Transform* grandparent, Transform* parent, Transform* self)> change;
};
void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangeStamp : public Transforms, public ::testing::WithParamInterface<StampCase> {};

TEST_P(ChangeStamp, GrowsWhenTheWorldPoseChanges) {
    Transform* grandparent = make("grandparent");
    Transform* parent = make("parent", grandparent);
    Transform* self = make("self", parent);
    Transform* other = make("other");
    (void)self->position();
    // Sampled after a read of the world position, so any work caused by a first read cannot be
    // mistaken for the effect of the change.
    const std::uint32_t before = self->changeStamp();
    GetParam().change(grandparent, parent, self);
    // Only growth is required, not a particular step, since one setter may count as several
    // changes.
    EXPECT_GT(self->changeStamp(), before);
    (void)other;
}

// All transforms start with the identity pose, so turning or scaling the grandparent leaves self
// at the origin, and the stamp must still react to the world angle and scale. The last row moves
// self from one identity parent to another: the world values stay equal, yet the change of parent
// alone must raise the stamp.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeStamp,
    ::testing::Values(StampCase{"OwnPosition",
                                [](Transform*, Transform*, Transform* s) {
                                    s->setLocalPosition({1, 0});
                                }},
                      StampCase{"OwnAngle", [](Transform*, Transform*, Transform* s) { s->rotate(5); }},
                      StampCase{"OwnScale",
                                [](Transform*, Transform*, Transform* s) {
                                    s->setLocalScale({2, 2, 1});
                                }},
                      StampCase{"OwnWorldPosition",
                                [](Transform*, Transform*, Transform* s) {
                                    s->setPosition({3, 3});
                                }},
                      StampCase{"ParentMoves",
                                [](Transform*, Transform* p, Transform*) {
                                    p->translate({1, 0});
                                }},
                      StampCase{"GrandparentMoves",
                                [](Transform* g, Transform*, Transform*) {
                                    g->setPosition({0, 2});
                                }},
                      StampCase{"GrandparentTurns",
                                [](Transform* g, Transform*, Transform*) { g->setLocalAngle(45); }},
                      StampCase{"GrandparentScales",
                                [](Transform* g, Transform*, Transform*) {
                                    g->setLocalScale({3, 1, 1});
                                }},
                      StampCase{"GrandparentWorldPose",
                                [](Transform* g, Transform*, Transform*) {
                                    g->setWorldPose({1, 1}, 9);
                                }},
                      StampCase{"ReparentedWithoutKeepingPose",
                                [](Transform* g, Transform*, Transform* s) { s->setParent(g, false); }}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return info.param.name; });

// Reading poses must not count as a change, and neither may movement in a sibling or in a separate
// tree, because neither is an ancestor of self.
TEST_F(Transforms, ChangeStampIsStillWhenNothingMoves) {
    Transform* parent = make("parent");
    Transform* self = make("self", parent);
    Transform* sibling = make("sibling", parent);
    (void)self->position();
    const std::uint32_t before = self->changeStamp();
    (void)self->position();
    (void)self->worldAngle();
    (void)parent->lossyScale();
    sibling->setLocalPosition({5, 5});
    make("unrelated")->translate({1, 1});
    EXPECT_EQ(self->changeStamp(), before);
}

// A figure mirrored by a negative scale must show the mirror image of its pose: an arm bent forwards
// bends forwards on the other side, and the world angles follow the mirrored turn.
TEST_F(Transforms, AMirroredParentShowsTheMirrorImageOfItsChildren) {
    constexpr float RootX = 2.0f;
    Transform* figure = make("figure");
    figure->setPosition({RootX, 1, 0});
    Transform* arm = runtime.createGameObject("arm", figure)->transform();
    // Angles add up along the limb: the forearm's world angle is 100 + 30 = 130 before mirroring.
    arm->setLocalAngle(100);
    Transform* forearm = runtime.createGameObject("forearm", arm)->transform();
    forearm->setLocalPosition({0, -0.3f, 0});
    forearm->setLocalAngle(30);
    Transform* fist = runtime.createGameObject("fist", forearm)->transform();
    fist->setLocalPosition({0, -0.3f, 0});
    const Vector3 right = fist->position();
    // Makes sure the fist lies well off the mirror axis. A limb hanging straight down would look
    // the same mirrored, and the checks below would prove nothing.
    ASSERT_GT(right.x, RootX + 0.3f) << "reaches forwards";

    figure->setLocalScale({-1, 1, 1});
    // Reflection about the vertical line x = RootX sends x to 2 * RootX - x and leaves y alone.
    EXPECT_NEAR(fist->position().x, 2 * RootX - right.x, 1e-4f);
    EXPECT_NEAR(fist->position().y, right.y, 1e-4f);
    // The mirror reverses the sense of every turn below it, so the 130 degrees read as -130.
    EXPECT_NEAR(forearm->worldAngle(), -130.0f, 1e-3f);

    // Setting a world angle under the mirror round-trips through the mirrored local angle.
    forearm->setWorldAngle(-90);
    // Under the mirror the world angle is -(100 + local), so a world angle of -90 needs a local
    // angle of -10.
    EXPECT_NEAR(forearm->localAngle(), 90 - 100, 1e-3f);
    EXPECT_NEAR(forearm->worldAngle(), -90, 1e-3f);
    // Here the mirror sits two levels above the direct parent, so the setter has to account for
    // the whole chain of ancestors.
    fist->setWorldPose({0.5f, 0.25f}, 45);
    EXPECT_NEAR(fist->worldAngle(), 45, 1e-3f);
    EXPECT_NEAR(fist->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(fist->position().y, 0.25f, 1e-4f);

    figure->setLocalScale({1, 1, 1});
    // The world setters above overwrote these local values, so they are put back before comparing
    // with the recorded position. Matching it shows that mirroring leaves nothing behind once the
    // scale is positive again.
    forearm->setLocalAngle(30);
    fist->setLocalPosition({0, -0.3f, 0});
    fist->setLocalAngle(0);
    EXPECT_NEAR(fist->position().x, right.x, 1e-4f);
    EXPECT_NEAR(fist->position().y, right.y, 1e-4f);
}

} // namespace
