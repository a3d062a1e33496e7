// A reserved name for the framework's text widget: making one is refused.
#pragma once

#include "engine/ui/text.h"

/// Derives from the engine's text widget and adds nothing; no screen uses it, and constructing one
/// throws engine::InvalidOperationException, right after the base is built, so a scene that names it
/// fails to load with a clear message instead of drawing something nobody asked for.
class ZYNText : public engine::Text {
public:
    ZYNText();
};
