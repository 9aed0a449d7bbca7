/*
 * Draws a strip with a thin lighter edge and a label across the bottom of the screen, and takes
 * its place from Area, which Covers also tests, so the picture and the touch area agree.
 */
#include "platform/backend/shared/StandInBanner.h"

#include "platform/core/Input.h"

namespace kickvale {

Bounds StandInBanner::Area() {
    return {{InputState::kReferenceWidth * 0.5f, InputState::kReferenceHeight - kHeight * 0.5f},
            {InputState::kReferenceWidth * 0.5f, kHeight * 0.5f}};
}

void StandInBanner::AppendOverlay(std::vector<DrawItem>& out) const {
    if (!shown_) return;
    const Bounds area = Area();
    DrawItem strip;
    strip.kind = DrawItem::Kind::Rect;
    strip.center = area.center;
    strip.size = area.extents * 2.0f;
    strip.color = {0.29f, 0.31f, 0.35f, 1.0f};
    strip.ui = true;
    out.push_back(strip);

    DrawItem edge = strip;
    // With a height of 100 the edge's centre lies 49 above the strip's, so its 2 pixels fill the
    // strip's top rows from inside.
    edge.center.y = area.center.y - area.extents.y + 1.0f;
    edge.size.y = 2.0f;
    edge.color = {0.42f, 0.45f, 0.5f, 1.0f};
    out.push_back(edge);

    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = "Advert";
    label.center = area.center;
    label.size = {InputState::kReferenceWidth, kHeight};
    label.fontSize = 28.0f;
    label.color = {0.78f, 0.8f, 0.82f, 1.0f};
    label.ui = true;
    out.push_back(label);
}

}  // namespace kickvale
