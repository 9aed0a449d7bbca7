#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/scene/Binding.h"

namespace kickvale {

// A UI control: a press and a release on it call onClick. Its area is its size, or the Image
// on the same object when size is zero.
class Button : public ComponentOf<Button> {
public:
    static const ComponentType& StaticType();

    Binding onClick;
    bool interactable = true;
    Vec2 size;
    float pressedScale = 0.94f;  // drawn this much smaller while held

    Bounds CanvasRect() const;
    void Click();
    bool IsHeld() const { return held_; }

private:
    friend class PointerDispatcher;
    bool held_ = false;
};

}  // namespace kickvale
