#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/ui/CanvasDrawable.h"

namespace kickvale {

// A UI text label, laid out inside its box (canvas pixels) and wrapped at its width. A label
// that should stay on one line (a name on a button, a title) sets shrinkToFit: wider than its
// box, it is drawn smaller, down to minFontSize, and only wraps if even that is too wide.
class Text : public ComponentOf<Text, CanvasDrawable> {
public:
    static const ComponentType& StaticType();

    std::string text;
    float fontSize = 32.0f;  // pixels of the reference screen
    Color color;
    Vec2 size{400.0f, 60.0f};
    std::string alignment = "center";  // "left", "center" or "right"
    bool bold = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // transparent: no outline
    bool shrinkToFit = false;
    float minFontSize = 20.0f;  // the smallest a shrinking label gets, reference pixels

    void AddDrawItems(DrawContext& context) const override;
};

}  // namespace kickvale
