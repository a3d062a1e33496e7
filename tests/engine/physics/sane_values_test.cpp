// Physics values from files stay within what Box2D's floats can carry, and a body that goes
// non-finite anyway is stopped where it was instead of spreading NaN.
#include "physics_fixture.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/load_error.h"
#include "engine/core/layer_mask.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace physics_test {

namespace {

/// Pushes its body with a force of infinite size in the next fixed step.
class Breaker : public Component {
public:
    // Cleared by the step that uses it, so one arming gives one push however many fixed steps
    // follow.
    bool armed = false;

protected:
    void fixedUpdate() override {
        if (!armed) return;
        // Disarm before pushing: left set, the flag would send the infinite force again in each
        // later fixed step.
        armed = false;
        getComponent<Rigidbody2D>()->addForce({std::numeric_limits<float>::infinity(), 0.0f});
    }
};

} // namespace

// Writes a scene of one object with one component per case and loads it. The refusal must be a
// LoadError whose pointer matches exactly and whose reason contains the given text.
TEST_F(PhysicsTest, AbsurdPhysicsValuesInASceneAreRefusedWithTheirPlace) {
    struct Case {
        const char* component; // one component entry of the only object
        const char* pointer;
        const char* reason;
    };
    // The pointer stops at the field even when one element is at fault: the polygon's third point
    // is named in the reason as "item 2", counted from 0. 3e38 still fits a float (the largest is
    // about 3.4e38), so being finite is not enough to be accepted.
    const Case cases[] = {
        {R"({"type": "BoxCollider2D", "size": [1e30, 1]})", "/objects/0/components/0/size",
         "number 1e+30 is out of range (-10000 to 10000)"},
        {R"({"type": "CircleCollider2D", "radius": -2e4})", "/objects/0/components/0/radius", "out of range"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1e9]]})",
         "/objects/0/components/0/points", "item 2: number 1e+09 is out of range"},
        {R"({"type": "Rigidbody2D", "mass": 1e12})", "/objects/0/components/0/mass", "out of range"},
        {R"({"type": "Rigidbody2D", "velocity": [0, 3e38]})", "/objects/0/components/0/velocity",
         "out of range"},
        {R"({"type": "Rigidbody2D", "linearDrag": -1})", "/objects/0/components/0/linearDrag",
         "out of range"},
        {R"({"type": "BoxCollider2D", "density": 1e20})", "/objects/0/components/0/density", "out of range"},
        {R"({"type": "HingeJoint2D", "motor": {"motorSpeed": 0, "maxMotorTorque": 1e30}})",
         "/objects/0/components/0/motor", "out of range"},
    };
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "sane_values_scene.json";
    auto& db = rt.system<AssetDatabase>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before buildScene reads it.
        std::ofstream(file) << R"({"objects": [{"name": "Thing", "components": [)" << c.component << "]}]}";
        try {
            db.setRoot("/");
            db.buildScene(file.string());
            // A non-fatal failure, so the remaining cases still run after one is wrongly accepted.
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
        // A refused scene must leave no object behind, which also gives the next case an empty
        // scene to start from.
        EXPECT_TRUE(rt.sceneObjects().empty());
    }
    std::filesystem::remove(file);
}

TEST_F(PhysicsTest, PhysicsSettingsErrorsNameTheFileAndThePlace) {
    struct Case {
        const char* settings;
        const char* pointer;
        const char* reason;
    };
    // Pointers start with /physics although configure is handed just that section. 1e39 parses as
    // a double but is beyond a float's range. In the layer case the first pair is accepted, so the
    // pointer carries index 1, that of the second pair.
    const Case cases[] = {
        {R"({"gravity": [0, 1e39]})", "/physics/gravity/1", "gravity 1e+39 is out of range"},
        {R"({"gravity": [0]})", "/physics/gravity", "expected [x, y]"},
        {R"({"ignoreCollisions": [["Ground", "Player"], ["Ground", "Grnd"]]})", "/physics/ignoreCollisions/1",
         "unknown layer"},
        {R"({"gravty": [0, -9]})", "/physics/gravty", "unknown key"},
        {R"([])", "/physics", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        try {
            world().configure(nlohmann::json::parse(c.settings), rt.layers(), "assets/project.json");
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "assets/project.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
    EXPECT_EQ(world().gravity().y, -9.81f) << "a refused value changes nothing";
}

TEST_F(PhysicsTest, ABodyThatGoesNonFiniteIsPutBackAndSaidOnce) {
    std::vector<std::string> errors;
    rt.setLogSink([&](LogLevel level, std::string_view line) {
        // The line arrives as a string_view, so it is copied into a string to outlive the
        // callback.
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    floor();
    // A box of height 1 centred at 0.5 spans 0 to 1, which puts its top exactly at the bottom of
    // the box created next.
    GameObject* crate = box("Crate", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* other = box("Other", {0, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic); // resting on it
    auto* breaker = crate->addComponent<Breaker>();
    // Lets the stack come to rest first, so the position saved below is a settled one to compare
    // with.
    seconds(0.5f);
    const Vector3 before = crate->transform()->position();

    breaker->armed = true;
    seconds(0.1f);
    // The second push makes the same body fail again, which is what tests that its error is not
    // logged twice.
    breaker->armed = true;
    seconds(0.5f);

    for (GameObject* go : {crate, other}) {
        const Vector3 p = go->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << go->name();
        EXPECT_TRUE(std::isfinite(go->getComponent<Rigidbody2D>()->velocity().x)) << go->name();
    }
    EXPECT_NEAR(crate->transform()->position().x, before.x, 0.05f);
    // Said once per body, however often it happens; a body it touched in that step may be caught too.
    const auto about = [&](const char* name) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& e) { return e.find(name) != std::string::npos; });
    };
    EXPECT_EQ(about("\"Crate\""), 1);
    EXPECT_LE(about("\"Other\""), 1);
    // The two counts must add up to the whole list, so an error about anything else fails the
    // test.
    EXPECT_EQ(errors.size(), static_cast<std::size_t>(about("\"Crate\"") + about("\"Other\"")));
}

} // namespace physics_test
