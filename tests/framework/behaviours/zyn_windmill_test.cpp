/*
 * Exercises the windmill's reaction to trigger contacts, first by calling its enter and exit
 * callbacks by hand, then by letting the physics raise them. A listed tag entering while the
 * windmill is IDLE moves it to CONTACT and sets a far target directly away from the visitor. A
 * listed tag leaving moves it to FIXED, and the next update returns it to IDLE. The fixture puts
 * the windmill at (1, 2, 3), and the expected targets and directions are computed from that point.
 */
#include "framework/behaviours/zyn_windmill.h"

#include "behaviour_fixture.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

#include <string>
#include <vector>

namespace behaviours_test {
namespace {

using behaviours_test::PrintTo;

using engine::GameObject;
using engine::Vector3;

class ZYNWindmillTest : public BehaviourTest {
protected:
    ZYNWindmillTest() {
        mill = make<ZYNWindmill>("Windmill", {1, 2, 3});
        // Contacts are ignored while this flag is off, so the fixture turns it on and a table row
        // turns it off again.
        mill->best_position = true;
        mill->contact_list = {"FAN_TG", "HEAD_TG"};
    }

    /// A collider on an object of its own (a body too when `dynamic`), for the windmill to meet.
    GameObject* visitor(const std::string& tag, Vector3 at, bool dynamic = false) {
        runtime.beginBatch();
        GameObject* go = runtime.createGameObject("Visitor");
        go->setTag(tag);
        go->transform()->setPosition(at);
        // Without gravity the body doesn't fall, so in the physics test the two boxes stay level
        // and part along x only.
        if (dynamic) go->addComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        go->addComponent<engine::BoxCollider2D>();
        runtime.endBatch();
        return go;
    }
    // Dereferences the result unchecked, so the object must carry a collider, as those from
    // visitor() do.
    static engine::Collider2D& colliderOf(GameObject* go) { return *go->getComponent<engine::Collider2D>(); }

    ZYNWindmill* mill = nullptr;
};

// One callback call: the flag and state before it, the tag it meets, and the state and log line
// expected after it.
struct TriggerCase {
    const char* name;
    bool enter; // else exit
    bool bestPosition;
    WMState before;
    const char* tag;
    WMState after;
    const char* logLine; // "" for none
};

class ZYNWindmillTrigger : public ZYNWindmillTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ZYNWindmillTrigger, ReactsOnlyToListedTagsInTheRightState) {
    const TriggerCase& c = GetParam();
    ZYNLog::enable();
    mill->best_position = c.bestPosition;
    mill->state = c.before;
    // A recognisable target set beforehand, so that a callback which should be ignored is caught
    // if it writes move_pos.
    const Vector3 earlierTarget{7, 7, 7};
    mill->move_pos = earlierTarget;
    GameObject* other = visitor(c.tag, {-2, 6});

    if (c.enter)
        mill->onTriggerEnter2D(colliderOf(other));
    else
        mill->onTriggerExit2D(colliderOf(other));
    EXPECT_EQ(mill->state, c.after);
    // CONTACT afterwards is not enough: a newcomer met during a contact also ends in CONTACT but
    // must leave the earlier target alone.
    const bool contactBegan = c.enter && c.after == WMState::CONTACT && c.before == WMState::IDLE;
    // A million times the way from the visitor to the windmill, at the windmill's own depth.
    const Vector3 farAway{3000000, -4000000, 3};
    // From (-2, 6) to (1, 2) is (3, -4), and a million times that is (3000000, -4000000). Both are
    // whole numbers a float holds exactly, so plain equality works.
    EXPECT_EQ(mill->move_pos, contactBegan ? farAway : earlierTarget);
    // Counts the stem shared by the enter and exit messages, so an extra line of either kind fails
    // too.
    EXPECT_EQ(logged("OnTrigger"), *c.logLine ? 1 : 0);
    if (*c.logLine) {
        EXPECT_EQ(logged(c.logLine), 1);
    }
}

// The ignored rows each break one condition of a row that reacts: the flag, the tag or the state.
// The names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ZYNWindmillTrigger,
    ::testing::Values(
        TriggerCase{"ListedEnterStartsAContact", true, true, WMState::IDLE, "FAN_TG", WMState::CONTACT,
                    "OnTriggerEnter2D :FAN_TG"},
        TriggerCase{"BestPositionOffIgnoresAll", true, false, WMState::IDLE, "FAN_TG", WMState::IDLE, ""},
        TriggerCase{"UnlistedEnterIgnored", true, true, WMState::IDLE, "Untagged", WMState::IDLE, ""},
        TriggerCase{"InContactIgnoresNewcomers", true, true, WMState::CONTACT, "HEAD_TG", WMState::CONTACT,
                    ""},
        TriggerCase{"FixedIgnoresEnters", true, true, WMState::FIXED, "FAN_TG", WMState::FIXED, ""},
        TriggerCase{"ListedExitEndsTheContact", false, true, WMState::CONTACT, "HEAD_TG", WMState::FIXED,
                    "OnTriggerExit2D :HEAD_TG"},
        TriggerCase{"UnlistedExitKeepsTheContact", false, true, WMState::CONTACT, "Untagged",
                    WMState::CONTACT, ""},
        TriggerCase{"ExitWhileIdleIgnored", false, true, WMState::IDLE, "FAN_TG", WMState::IDLE, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZYNWindmillTest, SlidesAtASteadySpeedUntilTheContactEndsThenRestsAfterOneFixedFrame) {
    GameObject* fan = visitor("FAN_TG", {-2, 6, 3});
    mill->onTriggerEnter2D(colliderOf(fan));
    // The unit vector away from the fan: (3, -4) has length 5, which gives (0.6, -0.8).
    const Vector3 way{0.6f, -0.8f, 0};
    Vector3 last = mill->transform()->position();
    for (int i = 0; i < 50; ++i) {
        runtime.frame(0.1f);
        const Vector3 now = mill->transform()->position();
        // 0.2 units in a 0.1 s frame is a speed of 2 units per second. Comparing with the previous
        // frame rather than the start keeps rounding from adding up over the 50 frames.
        EXPECT_NEAR(Vector3::distance(now, last + way * 0.2f), 0.0f, 1e-3f) << "frame " << i;
        last = now;
    }
    EXPECT_EQ(mill->state, WMState::CONTACT);

    mill->onTriggerExit2D(colliderOf(fan));
    EXPECT_EQ(mill->state, WMState::FIXED);
    runtime.frame(0.1f);
    EXPECT_EQ(mill->state, WMState::IDLE);
    runFrames(5);
    // `last` dates from before the exit, so this also shows that the frame going from FIXED to
    // IDLE moves nothing.
    EXPECT_EQ(mill->transform()->position(), last);
}

TEST_F(ZYNWindmillTest, RealTriggerSlidesItOutOfTheVisitorAndRests) {
    mill->transform()->setPosition({0, 0});
    runtime.beginBatch();
    mill->gameObject()->addComponent<engine::BoxCollider2D>()->isTrigger = true;
    runtime.endBatch();
    visitor("FAN_TG", {-0.8f, 0}, true);

    std::vector<WMState> states;
    for (int i = 0; i < 60; ++i) {
        runtime.frame(engine::Runtime::DefaultFixedDeltaTime);
        // Stores a state only when it differs from the last one stored. The initial IDLE is absent
        // from the result because the first frame already ends in CONTACT.
        if (states.empty() || states.back() != mill->state) states.push_back(mill->state);
    }
    EXPECT_EQ(states, (std::vector<WMState>{WMState::CONTACT, WMState::IDLE}))
        << "FIXED lasts from the exit to the next update, inside one frame";
    const Vector3 at = mill->transform()->position();
    // The visitor stands at x = -0.8, so one-unit boxes stop overlapping once the windmill reaches
    // x = 0.2; the bound leaves a little slack.
    EXPECT_GT(at.x, 0.19f) << "out of the visitor's box";
    EXPECT_LT(at.x, 0.3f) << "and stopped soon after";
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
}

} // namespace
} // namespace behaviours_test
