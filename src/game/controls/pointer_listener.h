// A pressable pad area: tells its subscribers when a pointer goes down and up on it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/ui/event_handlers.h"
#include "game/fighter/d_pad.h"

#include <functional>
#include <vector>

namespace MOKADO {

class PointerListener : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerClickHandler {
public:
    /// Subscribers, called in the order they subscribed.
    template <class... Args>
    struct Callbacks {
        std::vector<std::function<void(Args...)>> subscribers;
        void subscribe(std::function<void(Args...)> f) { subscribers.push_back(std::move(f)); }
        void operator()(Args... args) const {
            // A subscriber may subscribe more: those are called from the next event on.
            const std::size_t n = subscribers.size();
            for (std::size_t i = 0; i < n; ++i)
                subscribers[i](args...);
        }
    };
    using OnPress = Callbacks<DPad>;
    using OnRelease = Callbacks<DPad>;

    static void describe(engine::ComponentTypeBuilder<PointerListener>& t);

    bool _pressed = false;
    DPad move = DPad::NONE;
    OnPress onClick;
    OnRelease onRelease;

    void onPointerDown(engine::PointerEventData& eventData) override;
    void onPointerUp(engine::PointerEventData& eventData) override;
    void onPointerClick(engine::PointerEventData&) override {}
};

} // namespace MOKADO
