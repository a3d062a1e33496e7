/*
 * Builds UI objects from inline scene JSON and checks what the loader makes of them. The first
 * test loads one tree holding every widget type and reads the fields back through the components,
 * covering enum names, number pairs, object paths and null. The second feeds in one bad value at a
 * time and checks both the reason and the JSON pointer carried by the LoadError. A new widget type
 * or renamed field has to be reflected here, because the strings in the JSON are the names scene
 * files use.
 */
#include "scene_json.h"
#include "ui_fixture.h"

#include "engine/assets/load_error.h"
#include "engine/ui/button_hotkey.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace ui_test {

TEST_F(UITest, SceneFilesBuildEveryWidgetWithNamedValues) {
    // The "type" strings in the JSON below are looked up by these names, so a missing registration
    // is reported here by name before the build is tried.
    for (const char* name :
         {"Canvas", "RectTransform", "Image", "Text", "Button", "Toggle", "ScrollRect", "ButtonHotkey"})
        EXPECT_NE(runtime.registry().find(name), nullptr) << name;

    // Paths such as "UI/List/Strip" start at the root object's name. The ScrollRect names a child
    // of its own object, so the reference has to resolve although the child comes later in the
    // JSON.
    buildObjects(runtime, R"([{"name": "UI",
        "components": [{"type": "RectTransform"},
                       {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": 3, "matchWidthOrHeight": 0.5}],
        "children": [
          {"name": "Card", "components": [
              {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
               "sizeDelta": [-20, 90], "anchoredPosition": [0, -10]},
              {"type": "Image", "color": "#FF8000", "shape": "roundedBox", "cornerRadius": 12, "material": "glossy",
               "outlineWidth": 2, "fillAmount": 0.5, "fillOrigin": "right", "raycastTarget": false},
              {"type": "Button", "interactable": false, "pressedColor": [0.5, 0.5, 0.5], "onClick": []},
              {"type": "ButtonHotkey", "key": "Return", "gamepadButton": "South"}]},
          {"name": "Title", "components": [{"type": "RectTransform"},
              {"type": "Text", "text": "Round 1", "fontSize": 40, "alignment": "middleCenter", "bold": true,
               "color": [1, 1, 1]}]},
          {"name": "List", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "ScrollRect", "content": "UI/List/Strip", "horizontal": true, "vertical": false,
               "movementType": "clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5,
               "scrollSensitivity": 30}],
           "children": [{"name": "Strip", "components": [{"type": "RectTransform"}]}]},
          {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "Toggle", "isOn": false, "targetGraphic": "UI/Sound"},
              {"type": "ButtonHotkey", "key": "M", "gamepadButton": null}]}]}])");

    GameObject* ui = runtime.find("UI");
    const auto* canvas = ui->getComponent<Canvas>();
    EXPECT_EQ(canvas->referenceResolution, (Vector2{1920, 1080}));
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(canvas->matchWidthOrHeight, 0.5f);

    GameObject* card = runtime.find("UI/Card");
    const auto* rt = card->getComponent<RectTransform>();
    EXPECT_EQ(rt->pivot, (Vector2{0.5f, 1}));
    // The anchors span the parent's width, so the x size is relative to it: -20 makes the card 20
    // units narrower than its parent and must load as a negative number.
    EXPECT_EQ(rt->sizeDelta, (Vector2{-20, 90}));
    const auto* image = card->getComponent<Image>();
    EXPECT_EQ(image->shape, ImageShape::RoundedBox);
    EXPECT_EQ(image->material, Material::Glossy);
    EXPECT_EQ(image->fillOrigin, FillOrigin::Right);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FALSE(card->getComponent<Button>()->interactable);
    EXPECT_EQ(card->getComponent<ButtonHotkey>()->key, KeyCode::Return);
    EXPECT_EQ(card->getComponent<ButtonHotkey>()->gamepadButton, GamepadButton::South);

    const auto* title = runtime.find("UI/Title")->getComponent<Text>();
    EXPECT_EQ(title->text(), "Round 1");
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(title->bold);
    // The JSON leaves this field out for the title, so the check covers the default: text does not
    // catch the pointer.
    EXPECT_FALSE(title->raycastTarget);

    const auto* scroll = runtime.find("UI/List")->getComponent<ScrollRect>();
    // The JSON holds an object path, but the field refers to a component, so the loader has to
    // pick the RectTransform on that object.
    EXPECT_EQ(scroll->content.get(), runtime.find("UI/List/Strip")->getComponent<RectTransform>());
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_EQ(scroll->scrollSensitivity, 30.0f);

    GameObject* sound = runtime.find("UI/Sound");
    EXPECT_FALSE(sound->getComponent<Toggle>()->isOn());
    // "UI/Sound" is the toggle's own object; the path resolves to the Image on it.
    EXPECT_EQ(sound->getComponent<Toggle>()->targetGraphic(), sound->getComponent<Image>());
    // An explicit null in the JSON means no button at all, which differs from leaving out the
    // field.
    EXPECT_EQ(sound->getComponent<ButtonHotkey>()->gamepadButton, std::nullopt);
}

// Each row breaks one field of one component; `reason` is only a part of the expected message, so
// wording around it may change freely.
TEST_F(UITest, UnknownNamesInWidgetFieldsAreLoadErrors) {
    const struct {
        const char* component;
        const char* reason;
    } cases[] = {
        {R"({"type": "Image", "shape": "star"})", "unknown value \"star\""},
        {R"({"type": "Image", "material": "shiny"})", "unknown value \"shiny\""},
        {R"({"type": "Text", "alignment": "centre"})", "unknown value \"centre\""},
        {R"({"type": "ScrollRect", "movementType": "bouncy"})", "unknown value \"bouncy\""},
        {R"({"type": "ButtonHotkey", "key": "Spacebar"})", "unknown value \"Spacebar\""},
        {R"({"type": "ButtonHotkey", "gamepadButton": "Triangle"})", "unknown value \"Triangle\""},
        {R"({"type": "ButtonHotkey", "gamepadButton": 40})", "gamepad button 40 is out of range"},
        {R"({"type": "Button", "onClik": []})", "unknown field \"onClik\" of Button"},
    };
    for (const auto& c : cases) {
        try {
            // The Canvas takes index 0 in the component list, which puts the component under test
            // at index 1, the index expected in the pointer below.
            buildObjects(runtime, std::string(R"([{"name": "UI", "components": [{"type": "Canvas"}, )") +
                                      c.component + "]}]");
            // Reached only if nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining rows still run.
            ADD_FAILURE() << c.component << " loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            // rfind with start position 0 can match only at the beginning, so this is a "starts
            // with" test; the field name after the prefix is left unchecked.
            EXPECT_EQ(e.pointer().rfind("/objects/0/components/1/", 0), 0u) << e.pointer();
        }
    }
}

} // namespace ui_test
