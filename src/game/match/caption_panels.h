// The opponent's say before a match (caption) and after a best-of-three match (post-battle), each
// typed out a character at a time.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_count.h"
#include "framework/core/zyn_panel.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace MOKADO {

/// What both screens share: the line, where it shows, its two timers and the typing sound. A
/// character is typed each time `deplay` expires; `deplay2` then holds the whole line.
class TypingPanel : public ZYNPanel {
public:
    template <class T>
    static void describeTyping(engine::ComponentTypeBuilder<T>& t) {
        t.field("capTxt", &TypingPanel::capTxt).field("typeClip", &TypingPanel::typeClip);
    }

    std::string message;
    engine::Handle<engine::Text> capTxt;
    ZYNCount deplay{0.05f};
    ZYNCount deplay2{2.0f};
    std::int32_t count = 0;
    engine::AudioClipPtr typeClip; // a tick per character typed

protected:
    /// Clears the text, and the hold starts afresh; `deplay` runs on from the last showing.
    void restartTyping();
    /// One step of typing `line`; true once the line has been shown whole and held.
    bool typeStep(const std::string& line);
};

/// Screen "CaptionPanel": "NAME: intro message", then the fight. Any button on it skips to the fight.
class CaptionPanel : public TypingPanel {
public:
    CaptionPanel();
    static void describe(engine::ComponentTypeBuilder<CaptionPanel>& t);

    /// The fight screen, and the round is built.
    void onGame();

protected:
    void ZYNUPdate() override;
    void performAction(engine::GameObject*) override { onGame(); }
    void init() override { restartTyping(); }
    void destroy() override {}
};

enum PBStage : std::int32_t { MOVE_CAM = 1, SHOW_CAP = 2 };

/// Screen "PostBattlePanel": the camera glides to the opponent, who says its win or failure line;
/// then the game-over screen, the camera back in its place (Game::cameraHome).
class PostBattlePanel : public TypingPanel {
public:
    PostBattlePanel();
    static void describe(engine::ComponentTypeBuilder<PostBattlePanel>& t);

    PBStage stage = SHOW_CAP;

    void onGame();

protected:
    void ZYNUPdate() override;
    void performAction(engine::GameObject*) override {}
    void init() override;
    void destroy() override {}
};

} // namespace MOKADO
