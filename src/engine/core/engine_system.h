// A service the runtime steps with the frame (physics, drawing); systems outlive every object.
#pragma once

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Where the system's hooks run among the others': lower first, equals in creation order. Input
    /// comes first, then what takes input before the UI does (ads), then the rest.
    virtual int order() const { return 0; }
    static constexpr int InputOrder = -200;
    static constexpr int OverlayOrder = -100;
    /// Runs once at the start of every frame, before the fixed steps: input and UI events, so that
    /// what a click changes is seen by the whole frame.
    virtual void earlyUpdate() {}
    /// Runs once per fixed step, after every component's fixedUpdate.
    virtual void fixedStep(float /*dt*/) {}
    /// Runs once per frame after late update: drawing.
    virtual void draw() {}
};

} // namespace engine
