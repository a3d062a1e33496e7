/*
 * Plays a screen's opening and closing clips; next_ holds the target screen from close() until
 * closed() consumes it, so a non-empty next_ is what marks a closing in progress.
 */
#include "game/menus/panel_motion.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "game/match/ui.h"

namespace MOKADO {

namespace {

// An Animator that is off or lacks the state counts as none, so close() does not wait for the end
// of a clip that cannot play.
engine::Animator* animatorWith(engine::GameObject& screen, const char* state) {
    auto* animator = screen.getComponent<engine::Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return nullptr;
    const engine::AnimatorController* controller = animator->runtimeController();
    return controller && controller->findState(state) >= 0 ? animator : nullptr;
}

void changeScreen(const std::string& name) {
    if (UI* ui = UI::inst.get()) ui->changeScreen(name);
}

} // namespace

void PanelMotion::open(engine::GameObject& screen) {
    if (engine::Animator* animator = animatorWith(screen, "open")) animator->play("open");
}

void PanelMotion::close(engine::GameObject& screen, std::string nextScreen) {
    // A second press while the screen closes changes nothing.
    if (closing()) return;
    // Set before the branch, because closed() returns at once while next_ is empty.
    next_ = std::move(nextScreen);
    if (engine::Animator* animator = animatorWith(screen, "close"))
        animator->play("close");
    else
        closed();
}

void PanelMotion::closed() {
    if (!closing()) return;
    const std::string next = std::move(next_);
    // A moved-from string has unspecified content, hence the explicit clear; done before the
    // change, it makes a repeated closed() do nothing.
    next_.clear();
    changeScreen(next);
}

} // namespace MOKADO
