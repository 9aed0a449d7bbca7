#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class SpriteRenderer;

// Pulses the alpha of its sprite between minGlow / 2 and 1 - minGlow / 2, with a period of
// 2 / colorFadeSpeed seconds; red, green and blue stay as they are.
class FloodLightGlowScript : public ComponentOf<FloodLightGlowScript> {
public:
    static const ComponentType& StaticType();

    SpriteRenderer* sprRdr = nullptr;
    float colorFadeSpeed = 1.0f;
    float timer = 0.0f;
    float timePhase = 0.0f;
    float minGlow = 0.0f;
    float glowDiff = 0.0f;  // 1 - minGlow, from set-up

    static float Alpha(float timer, float timePhase, float glowDiff);

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyGlow();
};

}  // namespace kickvale
