/*
 * Writes JSON scenes and animator controllers to disk, has the asset database build them, and
 * checks the resulting components or the exact error text. `build()` writes and loads a scene, and
 * `failure()` does the same but hands back the error message. Expected messages are put together
 * with `file()` and `sceneFile()`, and the latter names the right scene only after the build it
 * belongs to. A controller file has to be written before the scene that names it is built.
 */
#include "render_fixture.h"

#include "common/file_bytes.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/load_error.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

#include <fstream>

namespace render_test {

namespace {

/// Scene and controller files written into a fresh folder that the runtime's asset database reads.
class SceneFilesTest : public RenderTest {
protected:
    SceneFilesTest() : root_(test_files::freshTestFolder("render_")) {
        runtime.system<AssetDatabase>().setRoot(root_);
    }
    // Runs before the base fixture is torn down, so the folder goes while the runtime still
    // exists.
    ~SceneFilesTest() override { std::filesystem::remove_all(root_); }

    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader opens it. Binary mode keeps line ends as given.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    /// Builds the objects as a new scene file (the database keeps each file it has read).
    std::vector<GameObject*> build(const std::string& objectsJson) {
        // Set before anything can throw, so `sceneFile()` also names a scene that failed to build.
        // The first one is "scene1".
        scene_ = "scene" + std::to_string(++scenes_);
        write("scenes/" + scene_ + ".json", "{ \"objects\": " + objectsJson + " }");
        return runtime.system<AssetDatabase>().buildScene(scene_);
    }
    /// The message of the LoadError that building `objectsJson` throws.
    std::string failure(const std::string& objectsJson) {
        // Only a LoadError is turned into text; another exception type leaves this method and
        // fails the test.
        try {
            build(objectsJson);
        } catch (const LoadError& e) {
            return e.what();
        }
        // Returned rather than failing here, so the caller's comparison shows the message it
        // expected beside this one.
        return "(no error)";
    }
    // Forward slashes on every platform, so expected messages need no variant for Windows.
    std::string file(const std::string& relative) const { return (root_ / relative).generic_string(); }
    /// The file of the scene built last.
    std::string sceneFile() const { return file("scenes/" + scene_ + ".json"); }

    std::filesystem::path root_;
    // Without folder or extension; empty until the first build.
    std::string scene_;
    int scenes_ = 0;
};

// The state's `clip` refers to an entry of `clips` by name. Scenes refer to the controller by its
// file name, "boxer", which does not appear in this text.
constexpr const char* Controller = R"({
  "parameters": [ { "name": "punch", "type": "trigger" } ],
  "clips": [ { "name": "idle", "duration": 1, "loop": true } ],
  "states": [ { "name": "idle", "clip": "idle" } ]
})";

} // namespace

TEST_F(SceneFilesTest, EveryRenderComponentReadsItsFields) {
    write("animators/boxer.json", Controller);
    const auto roots = build(R"([
      { "name": "Camera", "tag": "MainCamera",
        "components": [ { "type": "Camera", "orthographicSize": 3, "backgroundColor": "#102030" } ] },
      { "name": "Body", "components": [
          { "type": "SpriteRenderer", "shape": "roundedBox", "size": [2, 1], "cornerRadius": 0.2,
            "color": [1, 0.5, 0, 0.5], "material": "glossy", "outlineColor": "#000000", "outlineWidth": 0.05,
            "flipX": true, "flipY": false, "offset": [0.5, 0], "sortingOrder": 3,
            "points": [[0, 0], [1, 0], [0, 1]] },
          { "type": "LineRenderer", "positions": [[0, 0], [1, 1, 0]], "startWidth": 0.2, "endWidth": 0.1,
            "startColor": "#FF0000", "endColor": "#0000FF", "useWorldSpace": false, "loop": true,
            "material": "outlined", "sortingOrder": -1 },
          { "type": "ParticleSystem", "startColor": "#FFFF00", "startLifetime": 0.5, "startSpeed": 4,
            "speedVariation": 0.25, "startSize": 0.3, "endSize": 0.1, "spread": 90, "direction": [1, 0],
            "gravity": [0, -9.8], "burstCount": 7, "emissionRate": 20, "duration": 2, "loop": true,
            "playOnAwake": false, "fadeOut": false, "shape": "box", "simulationSpace": "local",
            "material": "flat", "maxParticles": 50, "sortingOrder": 4 },
          { "type": "Animator", "controller": "boxer", "speed": 1.5 } ] }
    ])");
    ASSERT_EQ(roots.size(), 2u);
    const Camera* camera = roots[0]->getComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
    // The hex pairs 10, 20 and 30 are the bytes 16, 32 and 48. The expected colour is made from
    // those bytes, so no tolerance is needed.
    EXPECT_EQ(camera->backgroundColor, Color::fromRgba8(0x10, 0x20, 0x30));

    const SpriteRenderer* s = roots[1]->getComponent<SpriteRenderer>();
    EXPECT_EQ(s->shape, SpriteShape::RoundedBox);
    EXPECT_EQ(s->material, Material::Glossy);
    // Colours may also be written as an array of numbers, here with alpha as the fourth.
    EXPECT_EQ(s->color, Color(1, 0.5f, 0, 0.5f));
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(s->offset, (Vector2{0.5f, 0}));
    EXPECT_EQ(s->sortingOrder, 3);
    EXPECT_EQ(s->points.size(), 3u);

    const LineRenderer* l = roots[1]->getComponent<LineRenderer>();
    EXPECT_EQ(l->positionCount(), 2);
    // The file mixes a position of two numbers with one of three; both forms are accepted in one
    // list.
    EXPECT_EQ(l->getPosition(1), (Vector3{1, 1, 0}));
    EXPECT_FLOAT_EQ(l->endWidth, 0.1f);
    EXPECT_FALSE(l->useWorldSpace);
    EXPECT_EQ(l->material, Material::Outlined);

    const ParticleSystem* p = roots[1]->getComponent<ParticleSystem>();
    // The key is `shape`, as in the sprite above, but here it is read with the particle system's
    // own set of names.
    EXPECT_EQ(p->particleShape, ParticleShape::Box);
    EXPECT_EQ(p->simulationSpace, ParticleSimulationSpace::Local);
    EXPECT_EQ(p->burstCount, 7);
    EXPECT_EQ(p->maxParticles, 50);
    EXPECT_FALSE(p->playOnAwake);
    EXPECT_EQ(p->gravity, (Vector2{0, -9.8f}));

    const Animator* a = roots[1]->getComponent<Animator>();
    ASSERT_NE(a->runtimeController(), nullptr);
    EXPECT_EQ(a->controller.name, "boxer");
    // The test runs no frame, so the animator must already be in its state once the scene is
    // built.
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
}

TEST_F(SceneFilesTest, CopiesOfATemplateShareTheControllerAndKeepTheirFields) {
    write("animators/boxer.json", Controller);
    const auto roots = build(R"([ { "name": "Body", "components": [
        { "type": "SpriteRenderer", "shape": "circle", "material": "outlined" },
        { "type": "Animator", "controller": "boxer" } ] } ])");
    GameObject* copy = runtime.instantiate(*roots[0]);
    EXPECT_EQ(copy->getComponent<SpriteRenderer>()->shape, SpriteShape::Circle);
    EXPECT_EQ(copy->getComponent<SpriteRenderer>()->material, Material::Outlined);
    // Compares addresses: the copy has to point at the same loaded controller, not at an equal
    // second one.
    EXPECT_EQ(copy->getComponent<Animator>()->runtimeController(),
              roots[0]->getComponent<Animator>()->runtimeController());
}

// One faulty component and the message it must cause: `pointer` and `reason` are the parts that
// follow the scene file's name. `name` becomes part of the test's name, so GoogleTest needs it
// unique and free of spaces and punctuation.
struct BadField {
    const char* name;
    const char* component;
    const char* pointer;
    const char* reason;
};

// The fixture already derives from `testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class BadRenderFields : public SceneFilesTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadRenderFields, NameTheFileTheFieldAndTheReason) {
    const BadField& f = GetParam();
    // The component is the only one of the only object, which is why the pointers in the table
    // begin with /objects/0/components/0. The build must come before `sceneFile()` is asked for
    // the name.
    const std::string message =
        failure(std::string(R"([ { "name": "X", "components": [ )") + f.component + " ] } ]");
    EXPECT_EQ(message, sceneFile() + ": " + f.pointer + ": " + f.reason);
}

// A pointer ends at the field even when the fault lies deeper: in the `points` case the string
// "up" is reported as item 1, counted from zero, in the reason.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadRenderFields,
    ::testing::Values(
        BadField{"material", R"({ "type": "SpriteRenderer", "material": "shiny" })",
                 "/objects/0/components/0/material",
                 "unknown value \"shiny\" (expected one of flat, outlined, glossy)"},
        BadField{"shape", R"({ "type": "SpriteRenderer", "shape": "star" })", "/objects/0/components/0/shape",
                 "unknown value \"star\" (expected one of box, roundedBox, circle, capsule, polygon)"},
        BadField{"particleShape", R"({ "type": "ParticleSystem", "shape": "triangle" })",
                 "/objects/0/components/0/shape", "unknown value \"triangle\" (expected one of circle, box)"},
        BadField{"points", R"({ "type": "SpriteRenderer", "points": [[0, 0], "up"] })",
                 "/objects/0/components/0/points", "item 1: expected [x, y], found a string"},
        BadField{
            "controllerKind", R"({ "type": "Animator", "controller": 3 })",
            "/objects/0/components/0/controller",
            "expected the name of a controller in animators/, a controller object or null, found a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFilesTest, ABrokenControllerFileFailsTheSceneNamingBothFiles) {
    const std::string animator =
        R"([ { "name": "X", "components": [ { "type": "Animator", "controller": "NAME" } ] } ])";
    const auto naming = [&](const std::string& name) {
        std::string objects = animator;
        // The search is case-sensitive, so it passes over the "name" key and finds the
        // placeholder. The 4 is the placeholder's length, not that of the new name.
        return objects.replace(objects.find("NAME"), 4, name);
    };
    write("animators/boxer.json", R"({ "states": [ { "name": "idle", "clip": "jab" } ] })");
    std::string message = failure(naming("boxer"));
    // The message nests: scene file and field first, then the controller file and the place inside
    // it.
    EXPECT_EQ(message, sceneFile() + ": /objects/0/components/0/controller: " + file("animators/boxer.json") +
                           ": /states/0/clip: unknown clip \"jab\" (clips: there are none)");
    // No such file was written, so the inner part has a path but no place within it.
    message = failure(naming("nobody"));
    EXPECT_EQ(message, sceneFile() + ": /objects/0/components/0/controller: " +
                           file("animators/nobody.json") + ": no such file");
    write("animators/syntax.json", "{ \"states\": [ }");
    message = failure(naming("syntax"));
    // Only the file and the line number are fixed here; the rest of the parser's message may vary.
    EXPECT_NE(message.find(file("animators/syntax.json") + ": invalid JSON at line 1"), std::string::npos)
        << message;
}

TEST_F(SceneFilesTest, AControllerWrittenInPlaceReportsWhereInsideTheField) {
    const std::string message =
        failure(R"([ { "name": "X", "components": [ { "type": "Animator", "controller": {
        "states": [ { "name": "idle" } ], "transitions": [ { "from": "idle", "to": "run", "exitTime": 1 } ] } } ] } ])");
    // There is no controller file to name, so the inner pointer follows the outer one directly.
    // `from` names a known state, which leaves `to` as the fault.
    EXPECT_EQ(message, sceneFile() +
                           ": /objects/0/components/0/controller: /transitions/0/to: unknown state \"run\" "
                           "(states: idle)");
    // A state needs no clip, and the only state is the current one straight after the build.
    const auto roots = build(R"([ { "name": "X", "components": [ { "type": "Animator", "controller": {
        "states": [ { "name": "idle" } ] } } ] } ])");
    EXPECT_TRUE(roots[0]->getComponent<Animator>()->isInState("idle"));
}

} // namespace render_test
