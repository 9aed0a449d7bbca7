#pragma once

#include "platform/core/Component.h"

namespace kickvale {

// Bobs its object up and down around the height it had at set-up, with period
// 2π / waveSpeed seconds. x and z stay where they are.
class WavingScript : public ComponentOf<WavingScript> {
public:
    static const ComponentType& StaticType();

    float timer = 0.0f;      // phase gathered so far
    float waveValue = 1.0f;  // amplitude, world units
    float waveSpeed = 1.0f;  // phase per second
    float wavePhase = 0.0f;  // radians, so neighbours bob out of step
    float initVal = 0.0f;    // rest height, world units

    // Height above rest for a gathered phase.
    static float Offset(float timer, float wavePhase, float waveValue);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kickvale
