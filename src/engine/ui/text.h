// A UI label: UTF-8 text set in its RectTransform with a size, colour and alignment.
#pragma once

#include "engine/ui/graphic.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Rows from top to bottom, each from left to right: the value is row × 3 + column.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumTable<TextAnchor> {
    static constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> entries{{
        {"upperLeft", TextAnchor::UpperLeft},
        {"upperCenter", TextAnchor::UpperCenter},
        {"upperRight", TextAnchor::UpperRight},
        {"middleLeft", TextAnchor::MiddleLeft},
        {"middleCenter", TextAnchor::MiddleCenter},
        {"middleRight", TextAnchor::MiddleRight},
        {"lowerLeft", TextAnchor::LowerLeft},
        {"lowerCenter", TextAnchor::LowerCenter},
        {"lowerRight", TextAnchor::LowerRight},
    }};
};

/// Not a raycast target unless asked, so labels on buttons let presses through to the button.
class Text : public Graphic {
public:
    Text();

    static void describe(ComponentTypeBuilder<Text>& t);
    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        Graphic::describeCommon(t);
        t.field("text", &Text::text_)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment)
            .field("wrap", &Text::wrap)
            .field("bold", &Text::bold);
    }

    /// Height of a line in canvas units.
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines between words to fit the rectangle's width.
    bool wrap = true;
    bool bold = false;

    virtual const std::string& text() const { return text_; }
    virtual void setText(std::string text) { text_ = std::move(text); }

    /// The text's size in its own units (canvas units when nothing above it is scaled) as laid out in
    /// the current rectangle (wrapped when `wrap`).
    Vector2 preferredSize() const;

    void collect(DrawList& out, const UIDrawContext& context) const override;

protected:
    /// What is drawn: the text with the line breaks wrapping adds, kept while nothing changes.
    const std::string& laidOut(const Renderer* renderer, float fontPixels, float widthPixels) const;

private:
    std::string text_;
    mutable std::string cacheSource_;
    mutable std::string cacheResult_;
    mutable float cacheFont_ = -1.0f;
    mutable float cacheWidth_ = -1.0f;
    mutable const Renderer* cacheRenderer_ = nullptr;
};

} // namespace engine
