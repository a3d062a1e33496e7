// A runtime with its input system and helpers to run frames at 60 per second.
#pragma once

#include "common/runtime_fixture.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace input_test {

using namespace engine;

class InputTest : public test_support::RuntimeTest {
protected:
    InputSystem& input = runtime.system<InputSystem>();

    void frame() { runtime.frame(Frame60); }
    void frames(int n) { runFrames(n); }
};

} // namespace input_test
