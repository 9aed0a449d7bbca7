/*
 * Drives a sprite's alpha along a sine wave. Update advances a timer already multiplied by the
 * fade speed, so changing the speed alters the pace without a jump in brightness.
 */
#include "presentation/FloodLightGlowScript.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& FloodLightGlowScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<FloodLightGlowScript>("FloodLightGlowScript")
            .ReadOnly("sprRdr", &FloodLightGlowScript::sprRdr)
            .Field("colorFadeSpeed", &FloodLightGlowScript::colorFadeSpeed)
            .ReadOnly("timer", &FloodLightGlowScript::timer)
            .Field("timePhase", &FloodLightGlowScript::timePhase)
            .Field("minGlow", &FloodLightGlowScript::minGlow)
            .ReadOnly("glowDiff", &FloodLightGlowScript::glowDiff)
            .Build();
    return type;
}

// With minGlow 0.5, glowDiff is 0.5: a timer plus phase of 0.5 gives the peak 0.75, and 1.5 gives
// the low 0.25.
float FloodLightGlowScript::Alpha(float timer, float timePhase, float glowDiff) {
    return 0.5f + std::sin((timer + timePhase) * std::numbers::pi_v<float>) * 0.5f * glowDiff;
}

void FloodLightGlowScript::Start() {
    sprRdr = Object().GetComponent<SpriteRenderer>();
    // Must come before ApplyGlow, which would otherwise show a flat 0.5. Later changes to minGlow
    // have no effect.
    glowDiff = 1.0f - minGlow;
    ApplyGlow();
}

void FloodLightGlowScript::Update() {
    timer += GetEngine().DeltaTime() * colorFadeSpeed;
    ApplyGlow();
}

void FloodLightGlowScript::ApplyGlow() {
    if (sprRdr) sprRdr->color.a = Alpha(timer, timePhase, glowDiff);
}

}  // namespace kickvale
