#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

class Particle2D;
class SceneObject;

// Releases copies of a particle template at a fixed interval from a rectangle around a source
// point. The copies are children of the emitter's object and are never destroyed: the pool
// grows to maxNumParticles (plus what one emission adds on top) and then reuses dead ones.
// A looping emitter runs while isEmitting; a non-looping one waits for Play(seconds).
class ParticleEmitter2D : public ComponentOf<ParticleEmitter2D> {
public:
    static const ComponentType& StaticType();

    SceneObject* particleSprite = nullptr;  // template: a sprite with a Particle2D
    SceneObject* sourceObj = nullptr;       // null: the emitter's own object
    bool isLoop = true;
    int maxNumParticles = 10;
    float emitInterval = 0.5f;
    int numParticlePerEmit = 1;
    float emitTimer = 0.0f;
    float emitWidth = 0.0f;
    float emitHeight = 0.0f;
    Vec2 emitPosOffset;
    float emitDuration = 1.0f;  // a non-looping emitter's time; Play sets it
    float emitDurationTimer = 0.0f;
    bool isEmitting = false;
    float life = 1.0f;
    float lifeVariation = 0.0f;
    bool isFadingColor = false;
    Color startColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color endColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 minSpeed;
    Vec2 maxSpeed;
    Vec2 scaleRange;  // x: start scale, y: end scale
    Vec2 gravity;
    float scaleVariation = 0.0f;  // nothing reads it
    Vec2 rotateSpeedRange;        // degrees per frame
    std::vector<SceneObject*> particlePool;
    bool isCameraCorrection = false;  // nothing reads it

    // Emits for timeDuration seconds. The timers run on: a second Play while emitting does not
    // restart the clock.
    void Play(float timeDuration);
    // Plays the emitter of root and of every object below it: a burst made of several
    // emitters, such as one per shape of confetti.
    static void PlayAll(SceneObject& root, float timeDuration);

protected:
    void Start() override;
    void Update() override;

private:
    void EmitParticles();
    void initParticle(SceneObject* particleObj);
};

}  // namespace kickvale
