/*
 * Describes the label's fields for scene data and turns a label into one text draw item.
 * AddDrawItems combines the transform's world scale with the press scale, so box, font and minimum
 * font shrink together while a button is held. The box follows each axis separately, the letters
 * only the smaller one.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& Text::StaticType() {
    // A static inside the function is built on the first call, so the type is ready whoever asks
    // for it first.
    static const ComponentType type = TypeBuilder<Text>("Text")
                                          .Field("text", &Text::text)
                                          .Field("fontSize", &Text::fontSize)
                                          .Field("color", &Text::color)
                                          .Field("size", &Text::size)
                                          .Field("alignment", &Text::alignment)
                                          .Field("bold", &Text::bold)
                                          .Field("outlineColor", &Text::outlineColor)
                                          .Field("shrinkToFit", &Text::shrinkToFit)
                                          .Field("minFontSize", &Text::minFontSize)
                                          .Build();
    return type;
}

namespace {
// An unknown or empty name falls back to the centre, 0.
int Alignment(const std::string& name) {
    if (name == "left") return -1;
    if (name == "right") return 1;
    return 0;
}
}  // namespace

void Text::AddDrawItems(DrawContext& context) const {
    if (text.empty() || color.a <= 0.0f) return;
    const float pressScale = PressScale();
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.LossyScale();
    // Words squashed along one axis shrink as a whole, so they stay inside their scaled box (a
    // notice that scales in from a line grows its words with it).
    const float wordScale = std::min(std::fabs(scale.x), std::fabs(scale.y)) * pressScale;
    // Under half a pixel there is nothing to read, and a zero scale ends here too. At font size
    // 32, scale (1, 0.25) gives 8 pixel letters and is drawn; a scale of 0.01 gives 0.32 and is
    // not.
    if (fontSize * wordScale < 0.5f) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.color = color;
    item.center = DrawContext::CanvasToScreen(transform.Position().XY());
    item.size = {std::fabs(size.x * scale.x) * pressScale,
                 std::fabs(size.y * scale.y) * pressScale};
    item.fontSize = fontSize * wordScale;
    // The minimum is capped at fontSize, or a label of size 16 with the default minimum of 20
    // would have a lower limit above its own size. It takes wordScale as well, to stay comparable
    // with item.fontSize.
    if (shrinkToFit && minFontSize > 0.0f) {
        item.minFontSize = std::min(minFontSize, fontSize) * wordScale;
    }
    item.rotation = transform.Rotation();
    item.align = Alignment(alignment);
    item.bold = bold;
    item.outline = outlineColor;
    item.ui = true;
    context.Add(std::move(item));
}

}  // namespace kickvale
