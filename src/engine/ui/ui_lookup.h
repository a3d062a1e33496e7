// Finding on-screen UI objects by name, for scripted presses and tests.
#pragma once

#include "engine/core/vector.h"

#include <optional>
#include <string_view>

namespace engine {

class GameObject;
class Runtime;

/// The first active object named `name` (or at the path "Root/child/...", a leading '/' allowed) that
/// lies in an active canvas; null if none.
GameObject* findUIObject(Runtime& runtime, std::string_view name);

/// The centre of that object's rectangle in viewport pixels: where a scripted finger goes down and up
/// to press it. Empty when no such object is on screen.
std::optional<Vector2> uiObjectCentre(Runtime& runtime, std::string_view name);

} // namespace engine
