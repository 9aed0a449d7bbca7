/*
 * Works out the area a button covers on its canvas and invokes its binding when clicked.
 */
#include "platform/ui/Button.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace kickvale {

const ComponentType& Button::StaticType() {
    static const ComponentType type = TypeBuilder<Button>("Button")
                                          .Field("onClick", &Button::onClick)
                                          .Field("interactable", &Button::interactable)
                                          .Field("size", &Button::size)
                                          .Field("pressedScale", &Button::pressedScale)
                                          .Op("Click", &Button::Click)
                                          .Build();
    return type;
}

Bounds Button::CanvasRect() const {
    // Only a size of zero on both axes defers to the image; without one the area is empty.
    if (size.x == 0.0f && size.y == 0.0f) {
        if (const Image* image = Object().GetComponent<Image>()) return image->CanvasRect();
    }
    const Vec3 scale = GetTransform().LossyScale();
    // Bounds hold half sizes: width 200 at scale -0.5 gives 50, with fabs keeping a mirrored
    // button's area positive.
    return {GetTransform().Position().XY(),
            {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f}};
}

void Button::Click() {
    if (interactable) onClick.Invoke();
}

}  // namespace kickvale
