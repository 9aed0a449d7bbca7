/*
 * Times emissions and manages the pool of particle copies. Play or isEmitting opens the gate,
 * Update counts duration and interval, EmitParticles chooses between a new copy and a dead one,
 * and initParticle gives either the emitter's current settings before starting it. Since settings
 * are copied at each release, changing the emitter affects later particles and not those in
 * flight.
 */
#include "presentation/ParticleEmitter2D.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene/TypeBuilder.h"
#include "presentation/Particle2D.h"

namespace kickvale {

const ComponentType& ParticleEmitter2D::StaticType() {
    using E = ParticleEmitter2D;
    static const ComponentType type = TypeBuilder<E>("ParticleEmitter2D")
                                          .Field("particleSprite", &E::particleSprite)
                                          .Field("sourceObj", &E::sourceObj)
                                          .Field("isLoop", &E::isLoop)
                                          .Field("maxNumParticles", &E::maxNumParticles)
                                          .Field("emitInterval", &E::emitInterval)
                                          .Field("numParticlePerEmit", &E::numParticlePerEmit)
                                          .ReadOnly("emitTimer", &E::emitTimer)
                                          .Field("emitWidth", &E::emitWidth)
                                          .Field("emitHeight", &E::emitHeight)
                                          .Field("emitPosOffset", &E::emitPosOffset)
                                          .Field("emitDuration", &E::emitDuration)
                                          .ReadOnly("emitDurationTimer", &E::emitDurationTimer)
                                          .Field("isEmitting", &E::isEmitting)
                                          .Field("life", &E::life)
                                          .Field("lifeVariation", &E::lifeVariation)
                                          .Field("isFadingColor", &E::isFadingColor)
                                          .Field("startColor", &E::startColor)
                                          .Field("endColor", &E::endColor)
                                          .Field("minSpeed", &E::minSpeed)
                                          .Field("maxSpeed", &E::maxSpeed)
                                          .Field("scaleRange", &E::scaleRange)
                                          .Field("gravity", &E::gravity)
                                          .Field("scaleVariation", &E::scaleVariation)
                                          .Field("rotateSpeedRange", &E::rotateSpeedRange)
                                          .ReadOnly("particlePool", &E::particlePool)
                                          .Field("isCameraCorrection", &E::isCameraCorrection)
                                          .Op("Play", &E::Play)
                                          .Build();
    return type;
}

// Only sets state; the first emission comes from a later Update. Start switches a non-looping
// emitter off, so a Play made before Start is lost.
void ParticleEmitter2D::Play(float timeDuration) {
    isEmitting = true;
    emitDuration = timeDuration;
}

// Goes depth first, the object before its children, and passes through objects that have no
// emitter. Each emitter gets the same duration.
void ParticleEmitter2D::PlayAll(SceneObject& root, float timeDuration) {
    if (auto* emitter = root.GetComponent<ParticleEmitter2D>()) emitter->Play(timeDuration);
    for (const auto& child : root.Children()) PlayAll(*child, timeDuration);
}

void ParticleEmitter2D::Start() {
    particlePool.clear();
    // A negative maximum must not reach the cast, where it would become a huge size.
    if (maxNumParticles > 0) particlePool.reserve(static_cast<std::size_t>(maxNumParticles));
    if (!isLoop) isEmitting = false;
    // From here on a missing source means this object, so sourceObj can be read as set after
    // Start.
    if (!sourceObj) sourceObj = &Object();
}

void ParticleEmitter2D::Update() {
    if (!isEmitting) return;
    const float dt = GetEngine().DeltaTime();
    if (!isLoop) {
        emitDurationTimer += dt;
        // The last frame still emits below if an emission is due.
        if (emitDurationTimer > emitDuration) {
            // The duration timer returns to zero so that the next Play gets its full time.
            // emitTimer is left alone, so a part-elapsed interval carries into the next run.
            isEmitting = false;
            emitDurationTimer = 0.0f;
        }
    }
    emitTimer += dt;
    // One emission a frame at most; the surplus carries over.
    if (emitTimer >= emitInterval) {
        // With an interval of 0.5, a timer at 0.48 and a frame of 0.04 reach 0.52: one emission is
        // made and 0.02 is kept, which holds the average rate steady.
        EmitParticles();
        emitTimer -= emitInterval;
    }
}

// With a maximum of 10 and 3 per emission the pool grows 3, 6, 9, 12: at 9 it is still below 10,
// so three more are created. From 12 on, dead particles are reused.
void ParticleEmitter2D::EmitParticles() {
    if (numParticlePerEmit < 1) return;
    // Read once: an emission that starts below the maximum creates all its particles new.
    const std::size_t size = particlePool.size();
    for (int i = 0; i < numParticlePerEmit; ++i) {
        // A negative maximum counts as 0, as the unsigned cast would otherwise make it enormous
        // and the pool would grow without end. At 0 the pool stays empty and nothing is emitted.
        if (size < static_cast<std::size_t>(std::max(maxNumParticles, 0))) {
            // Without a template no later pass of the loop could succeed either, so the whole
            // emission ends.
            if (!particleSprite) return;
            SceneObject* copy = GetEngine().Instantiate(*particleSprite, &Object());
            particlePool.push_back(copy);
            initParticle(copy);
            continue;
        }
        // Takes the first dead particle. initParticle marks it alive, so the next pass finds a
        // different one; if all are alive, this particle is left out and no error is raised.
        for (std::size_t k = 0; k < size; ++k) {
            auto* particle = particlePool[k]->GetComponent<Particle2D>();
            if (particle && !particle->IsAlive()) {
                initParticle(particlePool[k]);
                break;
            }
        }
    }
}

// A copy without a Particle2D stays in the pool unused: it is skipped here and in the reuse
// search.
void ParticleEmitter2D::initParticle(SceneObject* particleObj) {
    auto* particle = particleObj->GetComponent<Particle2D>();
    if (!particle) return;
    particle->startColor = startColor;
    particle->endColor = endColor;
    particle->speed.x = Random::Looks().Range(minSpeed.x, maxSpeed.x);
    particle->speed.y = Random::Looks().Range(minSpeed.y, maxSpeed.y);
    particle->startScale = scaleRange.x;
    particle->endScale = scaleRange.y;
    particle->gravity = gravity;
    particle->isFadingColor = isFadingColor;
    particle->rotateValue = Random::Looks().Range(rotateSpeedRange.x, rotateSpeedRange.y);
    // The variation is added on top of life: with life 1, variation 0.5 and a draw of 0.4, the
    // particle lives 1.2 seconds.
    particle->Life = life + Random::Looks().Value() * lifeVariation;
    // Read at each release, so emissions follow a moving source. The fallback covers a source that
    // is still null.
    const Vec3 source = sourceObj ? sourceObj->transform.Position() : GetTransform().Position();
    // A width of 4 around a source at x = 10 with offset 1 gives x from 9 to 13; z is the
    // source's. Braces evaluate left to right, so x is drawn before y.
    const Vec3 at{
        source.x + Random::Looks().Range(-emitWidth / 2.0f, emitWidth / 2.0f) + emitPosOffset.x,
        source.y + Random::Looks().Range(-emitHeight / 2.0f, emitHeight / 2.0f) + emitPosOffset.y,
        source.z};
    // Must stay last: StartEmit reads the colour, the fading flag and the start scale set above.
    particle->StartEmit(at);
}

}  // namespace kickvale
