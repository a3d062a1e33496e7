// A filled UI shape (box, rounded box, circle, capsule) covering its RectTransform, optionally part-filled.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

enum class ImageShape { Box, RoundedBox, Circle, Capsule };
enum class FillOrigin { Left, Right };

template <>
struct EnumTable<ImageShape> {
    static constexpr std::array<std::pair<std::string_view, ImageShape>, 4> entries{{
        {"box", ImageShape::Box},
        {"roundedBox", ImageShape::RoundedBox},
        {"circle", ImageShape::Circle},
        {"capsule", ImageShape::Capsule},
    }};
};

template <>
struct EnumTable<FillOrigin> {
    static constexpr std::array<std::pair<std::string_view, FillOrigin>, 2> entries{{
        {"left", FillOrigin::Left},
        {"right", FillOrigin::Right},
    }};
};

class Image : public Graphic {
public:
    static void describe(ComponentTypeBuilder<Image>& t);
    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        Graphic::describeCommon(t);
        t.field("shape", &Image::shape)
            .field("cornerRadius", &Image::cornerRadius)
            .field("material", &Image::material)
            .field("outlineColor", &Image::outlineColor)
            .field("outlineWidth", &Image::outlineWidth)
            .field("fillAmount", &Image::fillAmount)
            .field("fillOrigin", &Image::fillOrigin);
    }

    ImageShape shape = ImageShape::Box;
    /// Canvas units (roundedBox).
    float cornerRadius = 8.0f;
    Material material = Material::Flat;
    /// The rim of the outlined material; fully transparent (the default) darkens the colour instead.
    Color outlineColor = Color::clear();
    /// Canvas units of the outlined material's rim; 0 lets the renderer pick one from the size.
    float outlineWidth = 0.0f;
    /// Part of the width drawn, from 0 to 1, growing from `fillOrigin` (health bars).
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;

    void collect(DrawList& out, const UIDrawContext& context) const override;
};

} // namespace engine
