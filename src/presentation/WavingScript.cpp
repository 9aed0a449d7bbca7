/*
 * Moves an object vertically along a sine wave, by advancing a phase with the frame time and
 * setting the height anew from the phase on each update.
 */
#include "presentation/WavingScript.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& WavingScript::StaticType() {
    static const ComponentType type = TypeBuilder<WavingScript>("WavingScript")
                                          .ReadOnly("timer", &WavingScript::timer)
                                          .Field("waveValue", &WavingScript::waveValue)
                                          .Field("waveSpeed", &WavingScript::waveSpeed)
                                          .Field("wavePhase", &WavingScript::wavePhase)
                                          .ReadOnly("initVal", &WavingScript::initVal)
                                          .Build();
    return type;
}

float WavingScript::Offset(float timer, float wavePhase, float waveValue) {
    return std::sin(timer + wavePhase) * waveValue;
}

void WavingScript::Start() {
    // Update adds the offset to this stored height and not to the current one, so offsets do not
    // pile up.
    initVal = GetTransform().Position().y;
}

void WavingScript::Update() {
    // Scaled by frame time, so the pace does not depend on the frame rate: waveSpeed 2 over 0.5 s
    // adds 1 radian.
    timer += waveSpeed * GetEngine().DeltaTime();
    // x and z come from the current position, so movement along them from elsewhere is kept.
    Vec3 position = GetTransform().Position();
    position.y = initVal + Offset(timer, wavePhase, waveValue);
    GetTransform().SetPosition(position);
}

}  // namespace kickvale
