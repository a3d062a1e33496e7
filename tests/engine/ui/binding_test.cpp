/*
 * Loads small UI scenes from JSON, taps their controls and checks which messages the bound
 * components log. Bindings name a target, a method and optionally an argument, an object or a
 * component type; the tests follow them from the file, or from code, to the call. Recording
 * components write to `log` and the engine's warnings go to `engineLog`, so a call and a complaint
 * can be told apart. A component has to be told to answer a method before the tap that should
 * reach it.
 */
#include "scene_json.h"
#include "ui_fixture.h"

#include "engine/assets/load_error.h"
#include "engine/ui/toggle.h"

namespace ui_test {

namespace {

using test_support::CallLog;
using test_support::RecordingComponent;

/// The messages `label` received (its lifecycle entries left out).
CallLog messagesOf(const CallLog& log, const std::string& label, const std::string& name) {
    // Keeps entries that start with `name`, in log order. "onclickEvent" therefore also collects
    // "onclickEvent(true)", but not "onClickEvent", since case counts. A method name that begins
    // with another's name would be collected along with it.
    CallLog out;
    for (const std::string& e : test_support::entriesOf(log, label))
        if (e.rfind(name, 0) == 0) out.push_back(e);
    return out;
}

// Behaves like its base but is a type of its own, so a binding limited to OtherRecorder must pass
// over a plain RecordingComponent.
class OtherRecorder : public RecordingComponent {
public:
    using RecordingComponent::RecordingComponent;
};

// A canvas with a panel that answers "onclickEvent" and a button whose bindings are `bindings`.
std::string menuScene(const std::string& bindings) {
    // `bindings` is pasted in unquoted as the value of "onClick", so it must be a complete JSON
    // value; the error test passes a bare object instead of a list this way. That test also relies
    // on the nesting and on Button being the third component, since it checks the path to it.
    return R"([{"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "MainMenuPanel",
         "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        {"type": "Recorder"}],
         "children": [
            {"name": "PlayButton",
             "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                             "anchoredPosition": [200, 600], "sizeDelta": [200, 80]},
                            {"type": "Image"},
                            {"type": "Button", "onClick": )" +
           bindings + R"(}]}]}]}])";
}

} // namespace

// Shares one setup among the tests: both recorder types are registered and, on request, the menu
// is built and looked up.
class BindingTest : public UITest {
protected:
    BindingTest() {
        // Scenes refer to components by these names, so they have to be registered before the
        // first buildObjects() call.
        runtime.registry().add<RecordingComponent>("Recorder");
        runtime.registry().add<OtherRecorder>("OtherRecorder");
    }

    /// Builds the menu and makes its panel answer `methods`.
    void buildMenu(const std::string& bindings,
                   std::initializer_list<std::string> methods = {"onclickEvent"}) {
        // The panel is told what to answer only after loading, so a scene with a method that
        // nobody answers yet still loads.
        buildObjects(runtime, menuScene(bindings));
        panel = runtime.find("UI/MainMenuPanel");
        for (const std::string& m : methods)
            panel->getComponent<RecordingComponent>()->answer(m);
        playButton = runtime.find("UI/MainMenuPanel/PlayButton");
    }

    // Both stay null until buildMenu() runs. They only point at objects that belong to the
    // runtime.
    GameObject* panel = nullptr;
    GameObject* playButton = nullptr;
};

TEST_F(BindingTest, BindingsCallTheTargetWithTheirArguments) {
    // The first target starts with a slash and the others do not; both forms find the panel. The
    // log must follow the order of the list. An object argument is logged by its name, and an
    // explicit null object still counts as an argument, giving "onclickEvent(null)" instead of the
    // bare call.
    buildMenu(R"([
        {"target": "/UI/MainMenuPanel", "method": "onclickEvent"},
        {"target": "UI/MainMenuPanel", "method": "onclickEvent", "arg": true},
        {"target": "UI/MainMenuPanel", "method": "onclickEvent", "arg": 3},
        {"target": "UI/MainMenuPanel", "method": "onclickEvent", "arg": 2.5},
        {"target": "UI/MainMenuPanel", "method": "onclickEvent", "arg": "play"},
        {"target": "UI/MainMenuPanel", "method": "onclickEvent", "object": "/UI/MainMenuPanel/PlayButton"},
        {"target": "UI/MainMenuPanel", "method": "onclickEvent", "object": null}])");
    tap(centreOf(playButton));
    EXPECT_EQ(messagesOf(log, "MainMenuPanel", "onclickEvent"),
              (CallLog{"onclickEvent", "onclickEvent(true)", "onclickEvent(3)", "onclickEvent(2.5)",
                       "onclickEvent(play)", "onclickEvent(PlayButton)", "onclickEvent(null)"}));
    EXPECT_TRUE(engineLog.empty());
}

TEST_F(BindingTest, ObjectArgumentIsTheGameObjectItself) {
    // The empty method list leaves "pressed" to the handler registered below.
    buildMenu(
        R"([{"target": "UI/MainMenuPanel", "method": "pressed", "object": "UI/MainMenuPanel/PlayButton"}])",
        {});
    Object* received = nullptr;
    // std::get throws if the argument holds another type, so a name or path passed in place of the
    // object would not get through.
    panel->getComponent<RecordingComponent>()->registerMessage(
        "pressed", [&](const MessageArg& arg) { received = std::get<Object*>(arg); });
    tap(centreOf(playButton));
    EXPECT_EQ(received, playButton);
}

TEST_F(BindingTest, MethodNobodyAnswersWarnsOnceAndTheOtherBindingsStillRun) {
    buildMenu(R"([{"target": "UI/MainMenuPanel", "method": "onClickEvent"},
                  {"target": "UI/MainMenuPanel", "method": "onclickEvent"}])");
    // The first binding differs from the answered method only in one capital letter. Two taps give
    // two calls from the second binding but a single warning, so a bad binding neither blocks the
    // next one nor repeats its message.
    tap(centreOf(playButton));
    tap(centreOf(playButton));
    EXPECT_EQ(messagesOf(log, "MainMenuPanel", "onclickEvent").size(), 2u);
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_EQ(engineLog[0],
              "warning: UI event: no component of \"UI/MainMenuPanel\" answers \"onClickEvent\"");
}

TEST_F(BindingTest, ComponentLimitsTheCallToThatType) {
    buildMenu(R"([{"target": "UI/MainMenuPanel", "method": "hit", "component": "OtherRecorder"}])", {"hit"});
    // The panel now has two components that answer "hit", and only the component type in the
    // binding decides between them.
    auto* other = panel->addComponent<OtherRecorder>(log, "other");
    other->answer("hit");
    tap(centreOf(playButton));
    EXPECT_TRUE(messagesOf(log, "MainMenuPanel", "hit").empty());
    EXPECT_EQ(messagesOf(log, "other", "hit"), CallLog{"hit"});

    // `other` must not be used after this line. With it gone, the Recorder could still answer, but
    // the call has to end in a warning instead of falling back to it.
    runtime.destroyImmediate(other);
    tap(centreOf(playButton)); // the Recorder answers "hit" but is not an OtherRecorder
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_NE(engineLog[0].find("no OtherRecorder of \"UI/MainMenuPanel\" answers \"hit\""),
              std::string::npos);
}

TEST_F(BindingTest, TargetDestroyedSinceLoadingWarnsOnce) {
    buildMenu(R"([{"target": "UI/MainMenuPanel", "method": "onclickEvent"}])");
    GameObject* popup = makeRecorded("Popup");
    recorder(popup)->answer("show");
    // This binding is made in code and added behind the one from the file, so the popup's call
    // shares the button with one that keeps working.
    EventBinding toPopup;
    toPopup.target = popup;
    toPopup.method = "show";
    playButton->getComponent<Button>()->onClick.bindings.push_back(toPopup);
    // Of the three taps, the first reaches the popup and the two after its destruction do not. The
    // panel answers all three, the popup one, and the two failed calls leave one warning.
    tap(centreOf(playButton));
    runtime.destroy(popup);
    tap(centreOf(playButton));
    tap(centreOf(playButton));
    EXPECT_EQ(messagesOf(log, "Popup", "show"), CallLog{"show"});
    EXPECT_EQ(messagesOf(log, "MainMenuPanel", "onclickEvent").size(), 3u);
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_NE(engineLog[0].find("the target of the binding to \"show\" no longer exists"), std::string::npos);
}

TEST_F(BindingTest, ToggleBindingsReceiveTheNewStateUnlessTheyBindTheirOwn) {
    // The first binding has no "arg" and receives the toggle's new state; the second keeps its own
    // "fixed" whatever the state is.
    buildObjects(runtime, R"([{"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                                            {"type": "Recorder"}],
        "children": [{"name": "Sound",
                      "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
                                     {"type": "Toggle", "isOn": false, "graphic": "UI/Sound/Check",
                                      "onValueChanged": [{"target": "UI", "method": "soundChanged"},
                                                         {"target": "UI", "method": "soundChanged", "arg": "fixed"}]}],
                      "children": [{"name": "Check", "components": [{"type": "RectTransform"}]}]}]}])");
    runtime.find("UI")->getComponent<RecordingComponent>()->answer("soundChanged");
    GameObject* check = runtime.find("UI/Sound")->transform()->find("Check")->gameObject();
    EXPECT_FALSE(check->activeSelf()); // the file says off

    tap(screen({640, 360}));
    // One tap turns the state from off to on, shows the check graphic and sends both messages in
    // list order.
    EXPECT_TRUE(runtime.find("UI/Sound")->getComponent<Toggle>()->isOn());
    EXPECT_TRUE(check->activeSelf());
    EXPECT_EQ(messagesOf(log, "UI", "soundChanged"), (CallLog{"soundChanged(true)", "soundChanged(fixed)"}));
}

TEST_F(BindingTest, BrokenBindingsAreLoadErrorsNamingThePlace) {
    // Each reason is a fragment searched for in the full message. 10000000000 is well-formed JSON
    // but larger than a 32-bit integer can hold, and "UI/Nowhere" is a proper path that leads to
    // no object.
    const struct {
        const char* onClick;
        const char* reason;
    } cases[] = {
        {R"([{"target": "UI", "method": "go", "colour": 1}])", "unknown key \"colour\" of a binding"},
        {R"([{"target": "UI"}])", "a binding needs a \"method\""},
        {R"([{"target": "UI", "method": ""}])",
         "\"method\": expected the name of an operation, found an empty string"},
        {R"([{"method": "go"}])", "a binding needs a \"target\" object path"},
        {R"([{"target": 4, "method": "go"}])", "\"target\": expected an object path, found a number"},
        {R"([{"target": "UI", "method": "go", "arg": 1, "object": "UI"}])", "either \"arg\" or \"object\""},
        {R"([{"target": "UI", "method": "go", "arg": [1]}])",
         "\"arg\": expected a boolean, number or string"},
        {R"([{"target": "UI", "method": "go", "arg": 10000000000}])",
         "\"arg\": number 10000000000 is out of range"},
        {R"([{"target": "UI", "method": "go", "component": "Nope"}])", "unknown component type \"Nope\""},
        {R"([{"target": "UI/Nowhere", "method": "go"}])", "no object at \"UI/Nowhere\""},
        {R"({"target": "UI", "method": "go"})", "expected a list"},
    };
    for (const auto& c : cases) {
        // The exception is caught by hand because its file, pointer and reason are all checked.
        // The failure line after the build is reached only if the broken scene loads.
        try {
            buildObjects(runtime, menuScene(c.onClick));
            ADD_FAILURE() << c.onClick << " loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "test.json");
            // rfind() from position 0 tests for a prefix, so the pointer may go deeper than
            // "onClick", for example to one binding or key.
            EXPECT_EQ(e.pointer().rfind("/objects/0/children/0/children/0/components/2/onClick", 0), 0u)
                << e.pointer();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
        // The cases share one runtime and build the same names, so objects left by a failed load
        // would be found here.
        EXPECT_EQ(runtime.find("UI"), nullptr) << "a failed file leaves nothing behind";
    }
}

TEST_F(BindingTest, CopiesOfATemplateBindToTheirOwnObjects) {
    GameObject* menu = runtime.createAsset("Menu");
    menu->addComponent<RectTransform>();
    menu->addComponent<RecordingComponent>(log, "menu");
    GameObject* buttonObject = runtime.createAsset("Button", menu->transform());
    buttonObject->addComponent<RectTransform>();
    buttonObject->addComponent<Image>();
    auto* button = buttonObject->addComponent<Button>();
    EventBinding binding;
    // The template's binding points at the template itself and at its own child. Once copied, both
    // references have to lead to the matching objects of the copy.
    binding.target = menu;
    binding.method = "onclickEvent";
    // Marks `object` as the argument to send, so the call carries the button.
    binding.passesObject = true;
    binding.object = buttonObject;
    button->onClick.bindings.push_back(binding);

    GameObject* canvas = makeCanvas();
    GameObject* copy = runtime.instantiate(*menu, canvas->transform());
    // Only the copy is told to answer, so the message logged under "menu" below must come from the
    // copy and not from the template.
    copy->getComponent<RecordingComponent>()->answer("onclickEvent");
    const EventBinding& bound =
        copy->transform()->getChild(0)->gameObject()->getComponent<Button>()->onClick.bindings.at(0);
    // target and object are compared by address, because the copy's button has the same name as
    // the template's and a name check could not tell them apart.
    EXPECT_EQ(bound.target.get(), copy);
    EXPECT_EQ(bound.object.get(), copy->transform()->getChild(0)->gameObject());
    EXPECT_EQ(bound.method, "onclickEvent");

    tap(screen({640, 360}));
    EXPECT_EQ(messagesOf(log, "menu", "onclickEvent"), CallLog{"onclickEvent(Button)"});
}

} // namespace ui_test
