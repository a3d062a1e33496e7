/*
 * Forwards each static call to the runtime that is current at that moment; no value is cached
 * here.
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

#include <cassert>

namespace engine {

namespace {
Runtime& rt() {
    Runtime* r = Runtime::current();
    // Precondition: a runtime must be alive. The assert checks this only in builds without NDEBUG.
    assert(r && "Time needs a runtime");
    return *r;
}
} // namespace

float Time::deltaTime() {
    return rt().deltaTime();
}
float Time::unscaledDeltaTime() {
    return rt().unscaledDeltaTime();
}
float Time::fixedDeltaTime() {
    return rt().fixedDeltaTime();
}
float Time::time() {
    return rt().time();
}
float Time::timeScale() {
    return rt().timeScale();
}
void Time::setTimeScale(float scale) {
    rt().setTimeScale(scale);
}
long Time::frameCount() {
    return rt().frameCount();
}

} // namespace engine
