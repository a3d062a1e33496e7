// The mark on a picker's chosen button: a gold rim and a larger size; the others keep their rim.
#pragma once

#include "engine/core/color.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace MOKADO {

class PickerMark {
public:
    static constexpr float Width = 7.0f;
    static constexpr float Grow = 1.12f; // the chosen button's scale
    static inline const engine::Color Rim{1.0f, 0.85f, 0.3f, 1.0f};

    /// Rims and enlarges `buttons[chosen]` (none when `chosen` is out of range) and gives every other
    /// button its own rim and scale 1 back. Buttons without an Image are left alone.
    void mark(const std::vector<engine::GameObject*>& buttons, int chosen);

private:
    struct Own {
        engine::Handle<engine::Image> image;
        engine::Color color;
        float width = 0.0f;
    };
    std::vector<Own> own_; // each image's rim before it was first marked
};

} // namespace MOKADO
