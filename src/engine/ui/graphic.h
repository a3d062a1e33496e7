// Base of the UI components that draw (Image, Text): colour, whether pointers hit it, and its draw call.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine {

struct DrawList;
struct DrawCommand;
class Renderer;
class Selectable;

/// Where and how one graphic draws this frame.
struct UIDrawContext {
    Rect screenRect;                    // the object's rectangle in viewport pixels
    float pixelsPerUnit = 1;            // canvas scale factor times the object's own scale (height)
    bool clipped = false;               // inside a scroll view's viewport
    Rect clip;                          // pixels, when clipped
    const Renderer* renderer = nullptr; // for measuring text; null headless
};

class Graphic : public Component {
public:
    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }

    Color color = Color::white();
    /// Whether pointers find this graphic (and so its object) when they press, release or scroll.
    bool raycastTarget = true;

    /// `color` times the tint of the Selectable driving this graphic (pressed, disabled...).
    Color drawColor() const;
    /// The Selectable whose state tints this graphic; null stops the tint.
    void setTintSource(Selectable* selectable);
    const Selectable* tintSource() const;

    /// Adds this graphic's commands; `context` has its rectangle and clip for this frame.
    virtual void collect(DrawList& out, const UIDrawContext& context) const = 0;

protected:
    // The UI system keeps the list of enabled graphics from these; a subclass that overrides them
    // calls them too.
    void onEnable() override;
    void onDisable() override;

    /// The clip and source fields every command of this graphic carries.
    void stamp(DrawCommand& command, const UIDrawContext& context) const;

private:
    Handle<Selectable> tintSource_;
};

} // namespace engine
