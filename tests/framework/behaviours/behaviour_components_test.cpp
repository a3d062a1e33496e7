/*
 * Loads scene files that use the framework's behaviours and checks them in three stages. The first
 * test reads the loaded fields back without running a frame, so it sees the values exactly as the
 * scene gave them. The second runs the same scene for two seconds and checks where the objects
 * ended up, which shows that the references and settings work together. The last loads a scene
 * with a bad enum name and expects an error that points to the field and leaves the object out.
 */
#include "framework/behaviours/behaviour_components.h"

#include "behaviour_fixture.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/load_error.h"
#include "framework/behaviours/zyn_boom.h"
#include "framework/behaviours/zyn_camera.h"
#include "framework/behaviours/zyn_flower.h"
#include "framework/behaviours/zyn_move.h"
#include "framework/behaviours/zyn_object.h"
#include "framework/behaviours/zyn_obstacle.h"
#include "framework/behaviours/zyn_packman.h"
#include "framework/behaviours/zyn_particle.h"
#include "framework/behaviours/zyn_rotate_com.h"
#include "framework/behaviours/zyn_sprite.h"
#include "framework/behaviours/zyn_test.h"
#include "framework/behaviours/zyn_theme.h"
#include "framework/behaviours/zyn_touch.h"
#include "framework/behaviours/zyn_windmill.h"

#include <string>
#include <vector>

namespace behaviours_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class BehaviourScene : public BehaviourTest {
protected:
    // The asset root has to be set before buildScene, which is given only a scene name such as
    // "props".
    BehaviourScene() { runtime.system<engine::AssetDatabase>().setRoot(BEHAVIOUR_FIXTURES); }

    // Finds an object by name and returns its T. GoogleTest's fatal assertions need a void
    // function, so a missing object or component is recorded with EXPECT and null is returned;
    // callers that read several fields stop on null with ASSERT_NE.
    template <class T>
    T* on(std::string_view object) {
        GameObject* go = runtime.find(object);
        EXPECT_NE(go, nullptr) << object;
        T* c = go ? go->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << object;
        return c;
    }
};

TEST_F(BehaviourScene, LoadsEveryBehaviourByItsClassNameWithItsFieldsByName) {
    runtime.system<engine::AssetDatabase>().buildScene("props");

    const auto* flower = on<ZYNFlower>("Main Camera");
    ASSERT_NE(flower, nullptr);
    // The scene refers to another object; the reference has to end up at that object's transform.
    EXPECT_EQ(flower->target.get(), runtime.find("Opponent")->transform());
    EXPECT_TRUE(flower->followX);
    EXPECT_FALSE(flower->followY);
    EXPECT_FLOAT_EQ(flower->smoothTime, 0.3f);
    EXPECT_TRUE(flower->xMaxEnabled);
    EXPECT_FLOAT_EQ(flower->xMaxValue, 3.0f);
    EXPECT_TRUE(flower->yMinEnabled);
    EXPECT_FLOAT_EQ(flower->yMinValue, 1.5f);
    EXPECT_FALSE(flower->xMinEnabled);
    // With the result unused, this checks only that the component was created; the same goes for
    // the bare calls further down.
    on<ZYNCamera>("Main Camera");
    EXPECT_EQ(on<ZYNTouch>("Main Camera")->touch_1, (Vector3{1, 1, 0}));

    const auto* move = on<ZYNMove>("Lift");
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->is_move);
    EXPECT_FLOAT_EQ(move->speed, 2.0f);
    // Two-number points leave z at its default, so the waypoints lie at y 0 and y 3.
    EXPECT_EQ(move->move_pos, (std::vector<Vector3>{{0, 0}, {0, 3}}));

    const auto* wheel = on<ZYNRotateCom>("Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->is_rotate);
    EXPECT_FALSE(wheel->is_auto_direction);
    EXPECT_FALSE(wheel->rotate_forward);
    EXPECT_FLOAT_EQ(wheel->rotate_speed, 45.0f);

    const auto* boom = on<ZYNBoom>("Bomb");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->explosion_tags, (std::vector<std::string>{"BALL_TG", "PLAYER_TG"}));
    ASSERT_NE(boom->explosionClip, nullptr);
    EXPECT_EQ(boom->explosionClip->name(), "punch");
    EXPECT_FLOAT_EQ(boom->power, 20.0f);
    EXPECT_FLOAT_EQ(boom->radius, 3.0f);

    const auto* mill = on<ZYNWindmill>("Windmill");
    ASSERT_NE(mill, nullptr);
    EXPECT_TRUE(mill->best_position);
    EXPECT_EQ(mill->contact_list, (std::vector<std::string>{"FAN_TG"}));
    EXPECT_FLOAT_EQ(mill->speed, 3.0f);
    // The state is still the loaded one because no frame has run; the next test sees it become
    // IDLE.
    EXPECT_EQ(mill->state, WMState::FIXED);

    EXPECT_FLOAT_EQ(on<ZYNObject>("Smoke")->destroyTime, 0.5f);
    on<ZYNObstacle>("Rock");
    on<ZYNPackman>("Snake");
    on<ZYNParticle>("Sparks");
    on<ZYNSprite>("Fan");
    EXPECT_EQ(on<ZYNTest>("Ruler")->other.get(), runtime.find("Opponent"));
    const auto* theme = on<ZYNTheme>("Stage");
    ASSERT_NE(theme, nullptr);
    // Fatal on purpose: the lines below index both elements.
    ASSERT_EQ(theme->themes.size(), 2u);
    EXPECT_EQ(theme->themes[0]->name(), "Day");
    EXPECT_EQ(theme->themes[1]->name(), "Night");
}

TEST_F(BehaviourScene, TheLoadedBehavioursRun) {
    runtime.system<engine::AssetDatabase>().buildScene("props");
    runFrames(120); // two seconds

    // Limits apply on the target's coordinates: x clamped to 3, y (not followed) held at 1.5 or above.
    const Vector3 camera = runtime.find("Main Camera")->transform()->position();
    // The camera smooths towards its target, so its position is compared with a tolerance.
    EXPECT_NEAR(camera.x, 3.0f, 0.05f);
    EXPECT_NEAR(camera.y, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(camera.z, -10.0f);
    // Up to 3 and about one unit back (landing on a waypoint ends that frame's travel).
    EXPECT_NEAR(runtime.find("Lift")->transform()->position().y, 2.0f, 0.05f);
    // 45 degrees per second for two seconds is 90, negative because rotate_forward is false in
    // this scene.
    EXPECT_NEAR(runtime.find("Wheel")->transform()->localAngle(), -90.0f, 1e-2f);
    EXPECT_EQ(on<ZYNWindmill>("Windmill")->state, WMState::IDLE);
    // Its destroyTime is 0.5 s, so the object is long gone after two seconds.
    EXPECT_EQ(runtime.find("Smoke"), nullptr);
    EXPECT_EQ(on<ZYNPackman>("Snake")->render->positions(), (std::vector<Vector3>{{-1, 0}, {-1, 1}}));
    EXPECT_EQ(on<ZYNTest>("Ruler")->dis, (Vector3{3, 2, 0}));
    // Covers the load as well as the 120 frames.
    EXPECT_EQ(logged("warning"), 0);
}

TEST_F(BehaviourScene, AnUnknownWindmillStateFailsTheSceneNamingTheKnownOnes) {
    try {
        runtime.system<engine::AssetDatabase>().buildScene("bad_windmill_state");
        FAIL() << "the scene loaded";
    } catch (const engine::LoadError& e) {
        const std::string what = e.what();
        // The pointer leads to the exact field: first object, first component, "state".
        EXPECT_NE(what.find("/objects/0/components/0/state"), std::string::npos) << what;
        // The message lists the accepted names in order, so adding or renaming a state means
        // changing this string too.
        EXPECT_NE(what.find("unknown value \"SPINNING\" (expected one of IDLE, CONTACT, MOVE, FIXED)"),
                  std::string::npos)
            << what;
    }
    // A failed load must not leave the object behind in the runtime.
    EXPECT_EQ(runtime.find("Windmill"), nullptr);
}

} // namespace
} // namespace behaviours_test
