#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

class SpriteRenderer;

// One sprite particle, released by a ParticleEmitter2D: it flies with its speed under a constant
// acceleration, spins, scales and blends (or fades in and out) over its life, then switches its
// object off and waits in the emitter's pool to be released again.
class Particle2D : public ComponentOf<Particle2D> {
public:
    static const ComponentType& StaticType();

    SpriteRenderer* sprite = nullptr;  // the own renderer, fetched at set-up
    float Life = 1.0f;                 // seconds; the emitter sets it for every release
    float lifeTimer = 0.0f;
    bool isAlive = false;
    bool isFadingColor = false;  // alpha follows a sine arch instead of the colour blend
    Vec2 initSpeed;              // kept for SetSpeed; nothing reads it
    Vec2 speed;                  // world units per second
    Vec2 gravity;                // world units per second squared
    Color startColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color endColor{0.0f, 0.0f, 0.0f, 0.0f};
    float startScale = 1.0f;
    float endScale = 1.0f;
    float rotateValue = 0.0f;  // degrees per frame, not per second

    bool IsAlive() const { return isAlive; }
    void SetSpeed(Vec2 newSpeed);
    // Released at pos (world): starts its life there.
    void StartEmit(Vec3 pos);

protected:
    void Awake() override;
    void Update() override;

private:
    SpriteRenderer* Sprite();
};

}  // namespace kickvale
