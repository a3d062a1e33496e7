// The template's ad class refuses to run until a game fills it in; its placeholder panel's buttons.
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_game.h"
#include "template/ads.h"
#include "template/panel_template.h"
#include "template/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Exposes the hooks a game is meant to fill in.
class OpenAds : public TEMPLATE::Ads {
public:
    using Ads::setAppId;
    using Ads::ZYNInit;
    using Ads::ZYNUpdate;
};

TEST(TemplateAds, HooksAreLeftForTheGameAndTheServiceNeverStarts) {
    engine::Runtime rt;
    std::vector<std::string> log;
    rt.setLogSink([&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    auto* ads = rt.createGameObject("Ads")->addComponent<OpenAds>();
    for (int i = 0; i < 5; ++i)
        rt.frame(Frame);
    EXPECT_TRUE(log.empty()) << log.front(); // neither the base's start-up nor its per-frame hook ran
    EXPECT_FALSE(ads->appId);
    EXPECT_THROW(ads->setAppId(), engine::NotImplementedException);
    EXPECT_THROW(ads->ZYNInit(), engine::NotImplementedException);
    EXPECT_THROW(ads->ZYNUpdate(), engine::NotImplementedException);
}

// Exposes the panel's button handler.
class OpenPanel : public TEMPLATE::Panel_template {
public:
    using Panel_template::performAction;
};

TEST(TemplatePanel, ButtonsSwitchScreensByName) {
    engine::Runtime rt;
    std::vector<std::string> log;
    rt.setLogSink([&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    engine::GameObject* menu = rt.createGameObject("MainMenuPanel");
    menu->addComponent<OpenPanel>();
    engine::GameObject* game = rt.createGameObject("InGamePanel");
    auto* panel = game->addComponent<OpenPanel>();
    auto* ui = rt.createGameObject("UI")->addComponent<TEMPLATE::UI>();
    ui->screenLst = {menu, game};
    ui->curScreen = menu;
    rt.frame(Frame);
    ASSERT_EQ(TEMPLATE::UI::inst.get(), ui);

    const auto press = [&](const char* name) {
        engine::GameObject* button = rt.createGameObject(name);
        panel->performAction(button);
        rt.destroyImmediate(button);
    };
    press("REMATCH_BUTTON");
    EXPECT_EQ(ui->curScreen.get(), game);
    press("RESUME_BUTTON");
    press("rematch_button"); // names compare exactly
    EXPECT_EQ(ui->curScreen.get(), game);
    // The template's own scenes have no "MenuPanel": the screen manager says so and changes nothing.
    EXPECT_THROW(press("HOME_BUTTON"), engine::MissingComponentException);
    EXPECT_EQ(ui->curScreen.get(), game);
}

} // namespace
