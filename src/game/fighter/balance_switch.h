// The sandbox's controls: switch a ragdoll's balancer on and off, and slow the game down.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace MOKADO {

/// Answers "toggleBalance" (a button) and "slowMotion" (a toggle's bool). The balancer object holds
/// the trunk's Balancer and the limb motors, so deactivating it lets the whole figure go limp.
class BalanceSwitch : public engine::Component {
public:
    static constexpr float SlowTimeScale = 0.35f;

    BalanceSwitch();
    static void describe(engine::ComponentTypeBuilder<BalanceSwitch>& t);

    engine::Handle<engine::GameObject> balancer;
    engine::Handle<engine::Text> label; // shows the balancer's state

    void toggleBalance();
    void slowMotion(bool on);

protected:
    void start() override { showState(); }

private:
    void showState();
};

} // namespace MOKADO
