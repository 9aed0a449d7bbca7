#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace kickvale {

class SpriteRenderer;

// Recolours its sprite through a gradient, over and over, for as long as the object lives.
class ColorChangerScript : public ComponentOf<ColorChangerScript> {
public:
    static const ComponentType& StaticType();

    std::vector<Color> colors;  // only the length is read, for colorID
    int colorID = 0;            // drawn at set-up; nothing reads it
    SpriteRenderer* sprRdr = nullptr;
    Gradient gradient;
    float tweenTime = 5.0f;  // seconds of one pass through the gradient

protected:
    void Start() override;

private:
    void changeToNextColor();
};

}  // namespace kickvale
