// Frame and physics step time of the current runtime.
#pragma once

namespace engine {

struct Time {
    /// The fixed step inside fixedUpdate and collision callbacks, the (scaled) frame time elsewhere.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    /// Game time in seconds since the runtime started (the fixed-step clock inside fixed steps).
    static float time();
    static float timeScale();
    static void setTimeScale(float scale);
    static long frameCount();
};

} // namespace engine
