// A service the runtime steps with the frame (physics, drawing); systems outlive every object.
#pragma once

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Runs once per fixed step, after every component's fixedUpdate.
    virtual void fixedStep(float /*dt*/) {}
    /// Runs once per frame after late update: drawing.
    virtual void draw() {}
};

} // namespace engine
