/*
 * Holds one notice and counts it down: Show sets text and count, Tick clears the text at zero, and
 * AppendOverlay draws only while there is text.
 */
#include "platform/backend/shared/ShareNotice.h"

#include <utility>

#include "platform/core/Input.h"

namespace kickvale {

// A second notice replaces the first and gets the full count again.
void ShareNotice::Show(std::string text) {
    text_ = std::move(text);
    framesLeft_ = kFrames;
}

void ShareNotice::Tick() {
    // The first test keeps the count from going below zero when nothing is shown.
    if (framesLeft_ > 0 && --framesLeft_ == 0) text_.clear();
}

void ShareNotice::AppendOverlay(std::vector<DrawItem>& out) const {
    if (text_.empty()) return;
    const Vec2 center{InputState::kReferenceWidth * 0.5f, 1040.0f};
    DrawItem panel;
    panel.kind = DrawItem::Kind::Rect;
    panel.center = center;
    panel.size = {660.0f, height_};
    panel.color = {0.0f, 0.0f, 0.0f, 0.8f};
    panel.ui = true;
    out.push_back(panel);

    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = text_;
    label.center = center;
    label.size = {620.0f, height_ - 10.0f};
    label.fontSize = fontSize_;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.ui = true;
    out.push_back(label);
}

}  // namespace kickvale
