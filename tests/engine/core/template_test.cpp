// Templates (createAsset) and instantiate: templates never run; copies are deep, keep every registered
// field, re-point references inside the copied tree and leave outside ones; failures leave nothing.
#include "common/recording_component.h"
#include "common/runtime_fixture.h"

#include "engine/core/color.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using engine::Color;
using engine::Component;
using engine::ComponentTypeBuilder;
using engine::GameObject;
using engine::Handle;
using engine::LayerMask;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using test_support::Callback;
using test_support::CallLog;
using test_support::RecordingComponent;
using test_support::RuntimeTest;

// Orthodox is the default of Fighter::guard, so the template uses Southpaw: an enum that was not
// copied would show.
enum class Guard { Orthodox, Southpaw };

/// A component with one field of each kind the registry copies.
class Fighter : public Component {
public:
    // makeBoxer overwrites these defaults with different values, so a field that the copy missed
    // shows up as its default.
    int power = 0;
    float reach = 0.0f;
    bool champion = false;
    std::string title;
    Vector2 stanceOffset{};
    Vector3 spawn{};
    Color trunks = Color::white();
    LayerMask hits{};
    Guard guard = Guard::Orthodox;
    std::vector<int> combo;
    // The handles cover a GameObject, a Transform, another component type and Fighter itself, as
    // each has to be re-pointed into the copied tree.
    Handle<GameObject> self;
    Handle<GameObject> opponent;
    Handle<Transform> fist;
    Handle<RecordingComponent> brain;
    Handle<Fighter> partner;
    // References inside a container have to be re-pointed one by one; empty entries keep their
    // place.
    std::vector<Handle<GameObject>> parts;
    // Left out of describe on purpose: a copy keeps the 0 although the template holds 42.
    int notDescribed = 0;

    // What awake saw: a copy's fields and references are set before it wakes.
    int powerAtAwake = -1;
    // Plain pointers recorded during awake. Null means that awake has not run or that the lookup
    // found nothing at that moment.
    GameObject* selfAtAwake = nullptr;
    GameObject* bodyFoundAtAwake = nullptr;
    GameObject* armFoundAtAwake = nullptr;

    // Lists the fields a copy takes over. Registering one more also changes the count of 16
    // expected by the ComponentRegistry test.
    static void describe(ComponentTypeBuilder<Fighter>& type) {
        type.field("power", &Fighter::power)
            .field("reach", &Fighter::reach)
            .field("champion", &Fighter::champion)
            .field("title", &Fighter::title)
            .field("stanceOffset", &Fighter::stanceOffset)
            .field("spawn", &Fighter::spawn)
            .field("trunks", &Fighter::trunks)
            .field("hits", &Fighter::hits)
            .field("guard", &Fighter::guard)
            .field("combo", &Fighter::combo)
            .field("self", &Fighter::self)
            .field("opponent", &Fighter::opponent)
            .field("fist", &Fighter::fist)
            .field("brain", &Fighter::brain)
            .field("partner", &Fighter::partner)
            .field("parts", &Fighter::parts);
    }

protected:
    void awake() override {
        // Takes the snapshot before anything else can alter the fields. The two lookups go through
        // the whole scene by path, so they show whether the rest of the copied tree was already in
        // place.
        powerAtAwake = power;
        selfAtAwake = self.get();
        bodyFoundAtAwake = GameObject::find("boxer/body");
        armFoundAtAwake = GameObject::find("boxer/body/arm");
    }
};

// Must stay out of the registry: instantiate throws std::logic_error when it meets a component
// without an entry, and the failure tests depend on that.
class Unregistered : public Component {};

/// The boxer template:  boxer (Fighter, Recording)
///                        body (Recording)
///                          arm (inactive)
///                            glove (Recording)
///                        shadow (Recording disabled)
struct BoxerTemplate {
    // Plain pointers that own nothing; they are good for as long as the tree they point into
    // lives.
    GameObject* boxer;
    GameObject* body;
    GameObject* arm;
    GameObject* glove;
    GameObject* shadow;
    Fighter* fighter;
};

class Templates : public RuntimeTest {
protected:
    void SetUp() override {
        // Registration has to come before instantiate, which looks component types up here. The
        // registry belongs to the fixture's runtime, so each test starts with a new one.
        runtime.registry().add<Fighter>("Fighter");
        runtime.registry().add<RecordingComponent>("Recording");
        // A scene object outside the template, used as the target for references that a copy must
        // leave alone.
        referee = makeRecorded("referee");
        // Drops the referee's awake and onEnable so tests begin with an empty log. Its start is
        // still owed and shows up in the first frame a test runs.
        log.clear();
    }

    // Builds the same tree either as templates or, with asAsset false, as live scene objects, so
    // both sources of a copy can be checked against one shape.
    BoxerTemplate makeBoxer(bool asAsset = true) {
        BoxerTemplate t{};
        auto make = [&](const std::string& name, GameObject* parent) {
            Transform* p = parent ? parent->transform() : nullptr;
            return asAsset ? runtime.createAsset(name, p) : runtime.createGameObject(name, p);
        };
        t.boxer = make("boxer", nullptr);
        t.boxer->setTag("Player");
        t.boxer->setLayer(8);
        t.boxer->transform()->setLocalPosition({1, 2, 3});
        t.boxer->transform()->setLocalAngle(15);
        t.fighter = t.boxer->addComponent<Fighter>();
        // The labels become the prefix of each log entry, which is how the expected logs tell the
        // recorders apart.
        t.boxer->addComponent<RecordingComponent>()->setLabel("boxer.brain");
        t.body = make("body", t.boxer);
        t.body->transform()->setLocalPosition({0, 1});
        t.body->transform()->setLocalScale({1, 2, 1});
        t.body->setTag("Body");
        t.body->setLayer(9);
        t.body->addComponent<RecordingComponent>()->setLabel("body");
        t.arm = make("arm", t.body);
        // One of two ways to sleep in this tree: the arm's own flag is off, and the glove below it
        // sleeps through its parent although its own flag stays on.
        t.arm->setActive(false);
        t.arm->transform()->setLocalAngle(-30);
        t.glove = make("glove", t.arm);
        t.glove->transform()->setLocalPosition({0.5f, 0});
        t.glove->addComponent<RecordingComponent>()->setLabel("glove");
        t.shadow = make("shadow", t.boxer);
        RecordingComponent* shadowRecorder = t.shadow->addComponent<RecordingComponent>();
        shadowRecorder->setLabel("shadow");
        // The other way to sleep: the object is active but its component is disabled. A copy has
        // to keep both kinds of flag.
        shadowRecorder->setEnabled(false);

        Fighter& f = *t.fighter;
        f.power = 9;
        f.reach = 1.75f;
        f.champion = true;
        f.title = "Iron";
        f.stanceOffset = {0.25f, -0.5f};
        f.spawn = {4, 5, 6};
        f.trunks = Color::red();
        f.hits = LayerMask::of(3) | LayerMask::of(5);
        f.guard = Guard::Southpaw;
        f.combo = {1, 2, 3};
        // self, fist, brain and partner point inside the tree and must follow the copy, while
        // opponent points outside and must not.
        f.self = t.boxer;
        f.opponent = referee;
        f.fist = t.glove->transform();
        f.brain = t.boxer->getComponent<RecordingComponent>();
        f.partner = t.fighter;
        // Mixes targets inside the tree, one outside it and an empty handle, so each rule is also
        // checked within a list.
        f.parts = {t.body, referee, t.glove, nullptr};
        f.notDescribed = 42;
        return t;
    }

    /// Walks two trees side by side, checking what a copy must keep.
    void expectSameTree(const GameObject& original, const GameObject& copy) {
        // Traces nest as the function recurses, so a failure deep in the tree prints the path of
        // each ancestor as well.
        SCOPED_TRACE(original.path());
        EXPECT_NE(&original, &copy);
        EXPECT_EQ(copy.name(), original.name());
        EXPECT_EQ(copy.tag(), original.tag());
        EXPECT_EQ(copy.layer(), original.layer());
        EXPECT_EQ(copy.activeSelf(), original.activeSelf());
        // Holds for both kinds of original: a copy of a template is a scene object, not another
        // template.
        EXPECT_FALSE(copy.isAsset());
        const Transform& a = *original.transform();
        const Transform& b = *copy.transform();
        EXPECT_EQ(b.localPosition(), a.localPosition());
        EXPECT_FLOAT_EQ(b.localAngle(), a.localAngle());
        EXPECT_EQ(b.localScale(), a.localScale());
        // Fatal, since the loop indexes both lists by the same i. It leaves just this level of the
        // recursion; the callers go on with the next sibling.
        ASSERT_EQ(copy.components().size(), original.components().size());
        for (std::size_t i = 0; i < original.components().size(); ++i) {
            // References to the base class, so that typeid yields the actual component type of
            // each object.
            const Component& ca = *original.components()[i];
            const Component& cb = *copy.components()[i];
            EXPECT_EQ(typeid(cb), typeid(ca));
            EXPECT_EQ(cb.enabled(), ca.enabled());
        }
        // Children are matched by index, which also checks that siblings keep their order.
        ASSERT_EQ(b.childCount(), a.childCount());
        for (int i = 0; i < a.childCount(); ++i)
            expectSameTree(*a.getChild(i)->gameObject(), *b.getChild(i)->gameObject());
    }

    GameObject* referee = nullptr;
};

TEST_F(Templates, AssetsNeverRunAndAreNotFound) {
    const BoxerTemplate t = makeBoxer();
    for (GameObject* go : {t.boxer, t.body, t.glove, t.shadow}) {
        // isAsset holds for the children too, and activeInHierarchy is false for a template
        // whatever its own active flag says.
        EXPECT_TRUE(go->isAsset()) << go->name();
        EXPECT_FALSE(go->activeInHierarchy()) << go->name();
    }
    // Toggling an object on would wake it in a scene; on a template it must stay silent. The arm
    // is switched on as well, so the glove is no longer asleep because of its parent.
    t.boxer->setActive(false);
    t.boxer->setActive(true);
    t.arm->setActive(true);
    // A delay of zero would fall due in the first of the frames below if templates took part in
    // them.
    t.glove->getComponent<RecordingComponent>()->invoke("anything", 0.0f);
    runFrames(5);
    // The referee is the one live object here, so an entry with another prefix means that
    // something in the template ran.
    for (const std::string& entry : log)
        EXPECT_EQ(entry.rfind("referee:", 0), 0u) << entry;
    EXPECT_EQ(t.boxer->sendMessage("hit"), 0);
    for (const char* name : {"boxer", "body", "boxer/body", "glove"})
        EXPECT_EQ(runtime.find(name), nullptr) << name;
    EXPECT_EQ(runtime.findWithTag("Player"), nullptr);
    EXPECT_TRUE(runtime.findGameObjectsWithTag("Body").empty());
    EXPECT_EQ(runtime.sceneObjects(), (std::vector<GameObject*>{referee}));
}

TEST_F(Templates, AssetsSurviveSceneLoads) {
    const BoxerTemplate t = makeBoxer();
    const Handle<GameObject> sceneObject = referee;
    // The builder makes nothing, so the load does no more than clear the old scene, referee
    // included.
    runtime.setScenes({"s"}, [](engine::Runtime&, const std::string&) {});
    runtime.loadScene(0);
    EXPECT_FALSE(t.boxer->isDestroyed());
    EXPECT_FALSE(sceneObject);
    // The template's opponent now refers to a destroyed referee; a dead reference outside the tree
    // must not stop the copy.
    EXPECT_NE(runtime.instantiate(*t.boxer), nullptr);
}

TEST_F(Templates, InstantiateCopiesTheWholeTree) {
    const BoxerTemplate t = makeBoxer();
    GameObject* copy = runtime.instantiate(*t.boxer);
    ASSERT_NE(copy, nullptr);
    expectSameTree(*t.boxer, *copy);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(runtime.find("boxer"), copy);
    EXPECT_EQ(runtime.find("boxer/body/arm"), nullptr) << "the inactive arm is copied inactive";
    // Transform::find walks the children whether active or not, so it reaches the glove that
    // runtime.find does not see under the inactive arm.
    EXPECT_NE(copy->transform()->find("body/arm/glove"), nullptr);
}

TEST_F(Templates, InstantiateCopiesEveryRegisteredField) {
    const BoxerTemplate t = makeBoxer();
    // Registered fields are compared one by one because expectSameTree looks at component types
    // and enabled flags but not at their contents.
    const Fighter& f = *runtime.instantiate(*t.boxer)->getComponent<Fighter>();
    EXPECT_NE(&f, t.fighter);
    EXPECT_EQ(f.power, 9);
    EXPECT_FLOAT_EQ(f.reach, 1.75f);
    EXPECT_TRUE(f.champion);
    EXPECT_EQ(f.title, "Iron");
    EXPECT_EQ(f.stanceOffset, (Vector2{0.25f, -0.5f}));
    EXPECT_EQ(f.spawn, (Vector3{4, 5, 6}));
    EXPECT_EQ(f.trunks, Color::red());
    EXPECT_EQ(f.hits, LayerMask::of(3) | LayerMask::of(5));
    EXPECT_EQ(f.guard, Guard::Southpaw);
    EXPECT_EQ(f.combo, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.notDescribed, 0) << "only described fields are copied";
    // The recorder's label is copied too. The root's own recorder comes first in the search, hence
    // boxer.brain and not body.
    EXPECT_EQ(runtime.instantiate(*t.boxer)->getComponentInChildren<RecordingComponent>(true)->label(),
              "boxer.brain");
}

TEST_F(Templates, ReferencesInsideTheTreePointIntoTheCopyOthersStay) {
    const BoxerTemplate t = makeBoxer();
    GameObject* doomed = runtime.createGameObject("doomed");
    // Stored while doomed is alive and destroyed before the copy, so the template holds a handle
    // whose target has gone.
    t.fighter->parts.push_back(doomed);
    runtime.destroy(doomed);

    GameObject* copy = runtime.instantiate(*t.boxer);
    const Fighter& f = *copy->getComponent<Fighter>();
    GameObject* copyBody = copy->transform()->find("body")->gameObject();
    GameObject* copyGlove = copy->transform()->find("body/arm/glove")->gameObject();

    EXPECT_EQ(f.self.get(), copy);
    EXPECT_EQ(f.fist.get(), copyGlove->transform());
    EXPECT_EQ(f.brain.get(), copy->getComponent<RecordingComponent>());
    EXPECT_EQ(f.partner.get(), &f);
    EXPECT_EQ(f.opponent.get(), referee) << "outside the tree: unchanged";
    // Empty entries are not dropped: {body, referee, glove, empty, doomed} becomes {copy's body,
    // referee, copy's glove, empty, empty}.
    ASSERT_EQ(f.parts.size(), 5u);
    EXPECT_EQ(f.parts[0].get(), copyBody);
    EXPECT_EQ(f.parts[1].get(), referee);
    EXPECT_EQ(f.parts[2].get(), copyGlove);
    EXPECT_FALSE(f.parts[3]);
    EXPECT_FALSE(f.parts[4]) << "a destroyed target stays empty";
    // The template's own references are untouched.
    EXPECT_EQ(t.fighter->self.get(), t.boxer);
    EXPECT_EQ(t.fighter->fist.get(), t.glove->transform());
}

TEST_F(Templates, CopyWakesAfterItIsCompleteAndThenRunsLikeAnyObject) {
    const BoxerTemplate t = makeBoxer();
    GameObject* copy = runtime.instantiate(*t.boxer);
    const Fighter& f = *copy->getComponent<Fighter>();
    // A value of 9 shows that the fields were set before awake; a component woken right after its
    // creation would have recorded 0.
    EXPECT_EQ(f.powerAtAwake, 9);
    EXPECT_EQ(f.selfAtAwake, copy);
    // The whole copy is in place, with its copied active flags, when the first awake runs.
    EXPECT_EQ(f.bodyFoundAtAwake, copy->transform()->find("body")->gameObject());
    EXPECT_EQ(f.armFoundAtAwake, nullptr) << "the arm is copied inactive";
    // Awake and onEnable for the active, enabled components, in creation order; the inactive arm's
    // glove and the disabled shadow recorder sleep.
    EXPECT_EQ(log, (CallLog{"boxer.brain:awake", "boxer.brain:onEnable", "body:awake", "body:onEnable"}));
    log.clear();
    // The referee comes first in each phase because it was made in SetUp, before the copy, and its
    // start was still owed.
    runtime.frame(0.02f);
    EXPECT_EQ(log,
              (CallLog{"referee:start", "boxer.brain:start", "body:start", "referee:fixedUpdate",
                       "boxer.brain:fixedUpdate", "body:fixedUpdate", "referee:update", "boxer.brain:update",
                       "body:update", "referee:lateUpdate", "boxer.brain:lateUpdate", "body:lateUpdate"}));
    log.clear();
    // Activation wakes the glove at once, outside a frame. Its start is not in the log, as that
    // waits for the next frame.
    copy->transform()->find("body/arm")->gameObject()->setActive(true);
    EXPECT_EQ(log, (CallLog{"glove:awake", "glove:onEnable"}));
}

TEST_F(Templates, InstantiateUnderAParentAtAPose) {
    const BoxerTemplate t = makeBoxer();
    GameObject* ring = runtime.createGameObject("ring");
    ring->transform()->setLocalPosition({10, 0});
    ring->transform()->setLocalAngle(90);

    GameObject* local = runtime.instantiate(*t.boxer, ring->transform());
    EXPECT_EQ(local->transform()->parent(), ring->transform());
    // Without a pose the local values are kept, so the copy moves with the ring: its local
    // position stays (1, 2, 3) and is now relative to (10, 0).
    EXPECT_EQ(local->transform()->localPosition(), t.boxer->transform()->localPosition());
    EXPECT_EQ(runtime.find("ring/boxer"), local);

    // With a pose, position and rotation are meant in world space and the parent does not shift
    // them. Under a ring turned by 90 degrees, a world angle of 45 means a local angle of 45 - 90
    // = -45.
    GameObject* placed =
        runtime.instantiate(*t.boxer, Vector3{2, 3, 4}, Quaternion::euler(45), ring->transform());
    EXPECT_EQ(placed->transform()->parent(), ring->transform());
    EXPECT_NEAR(placed->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(placed->transform()->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(placed->transform()->position().z, 4.0f, 1e-4f);
    EXPECT_NEAR(placed->transform()->worldAngle(), 45.0f, 1e-4f);
}

TEST_F(Templates, InstantiatingASceneObjectMakesAnIndependentCopy) {
    const BoxerTemplate t = makeBoxer(false);
    // The original has started and updated before it is copied, so the source is a running object
    // and not a fresh one.
    runFrames(2);
    log.clear();
    GameObject* copy = runtime.instantiate(*t.boxer);
    expectSameTree(*t.boxer, *copy);
    EXPECT_EQ(copy->getComponent<Fighter>()->self.get(), copy);
    // Changing the copy and then reading the original shows that they share no transform or field
    // data.
    copy->transform()->setLocalPosition({-5, -5});
    copy->getComponent<Fighter>()->power = 1;
    EXPECT_EQ(t.boxer->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(t.fighter->power, 9);
    EXPECT_EQ(runtime.findGameObjectsWithTag("Player").size(), 2u);
}

TEST_F(Templates, InstantiateSkipsWhatWasDestroyed) {
    const BoxerTemplate t = makeBoxer(false);
    runtime.destroy(t.shadow);
    runtime.destroy(t.body->getComponent<RecordingComponent>());
    GameObject* copy = runtime.instantiate(*t.boxer); // before the frame end frees them
    // boxer has two children, body and shadow. With shadow already destroyed, one is left to copy.
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->find("shadow"), nullptr);
    // The recorder is skipped, so body's copy holds just what the object had without any
    // addComponent call.
    EXPECT_EQ(copy->transform()->find("body")->gameObject()->components().size(), 1u);
}

TEST_F(Templates, InstantiatingATreeUnderItselfCopiesItOnce) {
    const BoxerTemplate t = makeBoxer(false);
    // The new parent lies inside the tree being copied. Walking the children while the copy
    // already hangs there would meet the copy itself and never end.
    GameObject* copy = runtime.instantiate(*t.boxer, t.body->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), t.body->transform());
    // The copy has the tree as it was before the copy was hung in it.
    EXPECT_EQ(copy->transform()->childCount(), 2);
    // The copied body has its arm alone, while the original body ends up with two children.
    EXPECT_EQ(copy->transform()->find("body")->childCount(), 1);
    EXPECT_EQ(copy->transform()->find("body/boxer"), nullptr);
    EXPECT_EQ(t.body->transform()->childCount(), 2); // arm and the copy
}

TEST_F(Templates, UnregisteredComponentThrowsAndLeavesNothing) {
    const BoxerTemplate t = makeBoxer();
    t.glove->addComponent<Unregistered>(); // deep in the tree: several objects exist when it throws
    GameObject* ring = runtime.createGameObject("ring");
    // Taken after ring was made, so any half-built object left behind would show as a difference
    // from this list.
    const std::vector<GameObject*> before = runtime.sceneObjects();

    // Each way of calling instantiate is tried, since each has to undo its own partial work,
    // including the link to a parent.
    EXPECT_THROW(runtime.instantiate(*t.boxer), std::logic_error);
    EXPECT_THROW(runtime.instantiate(*t.boxer, ring->transform()), std::logic_error);
    EXPECT_THROW(runtime.instantiate(*t.boxer, Vector3{1, 1}, Quaternion::identity(), ring->transform()),
                 std::logic_error);
    EXPECT_EQ(runtime.sceneObjects(), before);
    // The half-built copy must also be taken off ring's list of children, or ring would be left
    // pointing at freed objects.
    EXPECT_EQ(ring->transform()->childCount(), 0);
    EXPECT_EQ(runtime.find("boxer"), nullptr);
    EXPECT_EQ(runtime.findWithTag("Body"), nullptr);
    // Waking comes after the whole tree is built, so a copy that fails midway has run no component
    // code that would need undoing.
    EXPECT_TRUE(log.empty()) << "nothing woke";

    // The runtime goes on as before, and a good template still copies.
    runFrames(3);
    EXPECT_EQ(recorder(referee)->count(Callback::Update), 3);
    GameObject* good = runtime.createAsset("good");
    good->addComponent<RecordingComponent>();
    EXPECT_NE(runtime.instantiate(*good), nullptr);
    // Just one more than before: the new copy counts, but the template good is not a scene object.
    EXPECT_EQ(runtime.sceneObjects().size(), before.size() + 1);
}

TEST_F(Templates, UnregisteredComponentThrowsInsideAnOpenBatchToo) {
    GameObject* bad = runtime.createAsset("bad");
    bad->addComponent<Unregistered>();
    // Inside a batch, waking is put off until endBatch, so kept is still waiting when the copy
    // fails.
    runtime.beginBatch();
    GameObject* kept = makeRecorded("kept");
    EXPECT_THROW(runtime.instantiate(*bad), std::logic_error);
    runtime.endBatch();
    // Undoing the failed copy must remove its own pending objects from the batch and no others. If
    // it cleared them all, kept would never wake.
    EXPECT_EQ(log, (CallLog{"kept:awake", "kept:onEnable"}));
    EXPECT_EQ(runtime.sceneObjects(), (std::vector<GameObject*>{referee, kept}));
}

TEST(ComponentRegistry, FindsByNameAndTypeAndKeepsTheFirstRegistration) {
    // A registry of its own, with no runtime around it, so the names checked below are just the
    // ones added here.
    engine::ComponentRegistry registry;
    registry.add<Fighter>("Fighter");
    registry.add<RecordingComponent>("Recording");
    registry.add<Fighter>("Boxer"); // same type again: the existing entry stays
    ASSERT_NE(registry.find("Fighter"), nullptr);
    // Lookup by name and by type must reach the same entry, not two equal ones, as the pointers
    // are compared.
    EXPECT_EQ(registry.find("Fighter"), registry.find(typeid(Fighter)));
    // The second name is dropped altogether and does not become an alias for Fighter.
    EXPECT_EQ(registry.find("Boxer"), nullptr);
    EXPECT_EQ(registry.find(typeid(Unregistered)), nullptr);
    EXPECT_EQ(registry.find("Fighter")->fields.size(), 16u);
    EXPECT_NE(registry.find("Fighter")->field("parts"), nullptr);
    EXPECT_EQ(registry.find("Fighter")->field("notDescribed"), nullptr);
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"Fighter", "Recording"}));
    // create() hands back an owning pointer to the base class; the cast shows the actual type, and
    // the object is freed at the end of the statement.
    EXPECT_NE(dynamic_cast<Fighter*>(registry.find("Fighter")->create().get()), nullptr);
}

} // namespace
