/*
 * Walks up the object tree to find the canvas that orders a drawable and the held buttons that
 * shrink it.
 */
#include "platform/ui/CanvasDrawable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace kickvale {

const Canvas* CanvasDrawable::FindCanvas() const {
    for (const SceneObject* o = &Object(); o; o = o->Parent()) {
        if (const Component* c = o->GetComponent(Canvas::StaticType())) {
            return static_cast<const Canvas*>(c);
        }
    }
    return nullptr;
}

DrawOrder CanvasDrawable::Order() const {
    const Canvas* canvas = FindCanvas();
    // A disabled nearest canvas hides the drawable; no canvas farther up is tried.
    if (!canvas || !canvas->IsEnabled()) return {false, 0, 0};
    return {true, canvas->sortingOrder, static_cast<int>(canvas->Object().TreeOrder())};
}

float CanvasDrawable::PressScale() const {
    float scale = 1.0f;
    for (const SceneObject* o = &Object(); o; o = o->Parent()) {
        if (const Component* c = o->GetComponent(Button::StaticType())) {
            const auto* button = static_cast<const Button*>(c);
            // Nested held buttons multiply: two at 0.94 give 0.8836.
            if (button->IsEnabled() && button->IsHeld()) scale *= button->pressedScale;
        }
        // Tested after the button, so one on the canvas object itself still counts.
        if (o->GetComponent(Canvas::StaticType())) break;
    }
    return scale;
}

}  // namespace kickvale
