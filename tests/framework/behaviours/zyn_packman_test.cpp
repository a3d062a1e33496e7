/*
 * Checks that ZYNPackman draws a line from its own object to a child named Head by giving the
 * LineRenderer two positions. The helper builds the object with or without those pieces, and the
 * tests move both ends, leave pieces out and destroy the head partway through.
 */
#include "framework/behaviours/zyn_packman.h"

#include "behaviour_fixture.h"

#include <vector>

namespace behaviours_test {
namespace {

using behaviours_test::PrintTo;

using engine::GameObject;
using engine::Vector3;

class ZYNPackmanTest : public BehaviourTest {
protected:
    /// "Packman" at (1, 1) with, as asked, a line renderer and a child called `childName` at (0, 2).
    ZYNPackman* packman(bool withLine, const char* childName) {
        GameObject* go = runtime.createGameObject("Packman");
        go->transform()->setPosition({1, 1});
        if (withLine) go->addComponent<engine::LineRenderer>();
        runtime.createGameObject(childName, go->transform())->transform()->setLocalPosition({0, 2});
        // Added last, so the renderer and the child are already there whenever the behaviour looks
        // for them.
        return go->addComponent<ZYNPackman>();
    }
};

TEST_F(ZYNPackmanTest, DrawsFromItselfToItsHeadEveryFrame) {
    ZYNPackman* p = packman(true, "Head");
    runFrames(1);
    const engine::LineRenderer* line = p->render.get();
    ASSERT_NE(line, nullptr);
    // The line holds world positions: the head's local (0, 2) under a parent at (1, 1) gives (1,
    // 3).
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 1}, {1, 3}}));

    p->transform()->setPosition({-2, 0});
    p->head->transform()->setLocalPosition({3, 0, 1});
    runFrames(1);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{-2, 0}, {1, 0, 1}}));
}

struct MissingCase {
    const char* name;
    bool withLine;
    const char* childName;
    const char* warning;
};

class ZYNPackmanMissing : public ZYNPackmanTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ZYNPackmanMissing, SaysWhatIsMissingOnceAndDrawsNothing) {
    const MissingCase& c = GetParam();
    ZYNPackman* p = packman(c.withLine, c.childName);
    runFrames(5);
    EXPECT_EQ(logged(c.warning), 1);
    // Counts warnings of whatever text, so two missing pieces must share one message.
    EXPECT_EQ(logged("warning"), 1);
    // Only the NoHead case has a renderer whose points can be counted.
    if (const auto* line = p->gameObject()->getComponent<engine::LineRenderer>()) {
        EXPECT_EQ(line->positionCount(), 0);
    }
}

// The lowercase "head" shows that the name match heeds case. The semicolon in the NoLine text sets
// it apart from the message for both pieces, which goes on with "and".
INSTANTIATE_TEST_SUITE_P(
    Pieces, ZYNPackmanMissing,
    ::testing::Values(
        MissingCase{"NoHead", true, "head", "ZYNPackman on \"Packman\" needs a child named \"Head\""},
        MissingCase{"NoLine", false, "Head", "ZYNPackman on \"Packman\" needs a LineRenderer;"},
        MissingCase{"Neither", false, "Tail",
                    "ZYNPackman on \"Packman\" needs a LineRenderer and a child named \"Head\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZYNPackmanTest, StopsDrawingOnceTheHeadIsDestroyed) {
    ZYNPackman* p = packman(true, "Head");
    runFrames(1);
    runtime.destroy(p->head.get());
    p->transform()->setPosition({5, 5});
    runFrames(2);
    // The object now stands at (5, 5), but the line keeps the points of the first frame. Losing a
    // head that was there at the start brings no warning.
    EXPECT_EQ(p->render->positions(), (std::vector<Vector3>{{1, 1}, {1, 3}}));
    EXPECT_EQ(logged("warning"), 0);
}

} // namespace
} // namespace behaviours_test
