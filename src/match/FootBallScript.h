#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

class Animator;
class ParticleEmitter2D;
class SceneObject;
class TrailDotsScript;
class Transform;
struct AudioClip;

// The ball of both match screens. Once shot it flies in a straight line (or a drifting curve)
// at one speed until something stops it, and fakes its height: the image grows and shrinks in
// arcs and leaves its shadow sideways, with a sound at every landing. The flight sets the
// position every frame; no physics force acts on it.
class FootBallScript : public ComponentOf<FootBallScript> {
public:
    static const ComponentType& StaticType();

    static constexpr const char* kTag = "Football";
    static constexpr float kKickDustTime = 0.03f;

    Vec2 speed;
    float maxShotSpeed = 5.0f;
    bool isBallInMotion = false;
    Transform* Football = nullptr;  // the image
    float bounceSpeed = 2.0f;       // radians of arc phase per second
    float scaleTimer = 0.0f;
    bool isCurved = false;
    float curveForce = 0.0f;
    float maxScaleOnAir = 1.5f;
    float onGroundScale = 1.0f;
    float maxShiftOffset = 1.0f;
    float shiftOffsetAngle = 1.0f;
    Transform* ShadowPos = nullptr;
    TrailDotsScript* trailsObj = nullptr;
    Animator* footballAnimator = nullptr;  // bool "isrolling"
    SceneObject* footballHitFX = nullptr;  // state "BallHitAnim"
    const AudioClip* ballHitSFX = nullptr;
    const AudioClip* ballHitGroundSFX = nullptr;
    bool isHitAnyEnemy = false;
    ParticleEmitter2D* kickDust = nullptr;  // a puff off the grass at every shot

    // Shoots along angle (radians, counter-clockwise from +x).
    void ShootFootball(float angle);
    // At rest at pos; the image keeps its size and offset until the next reset.
    void StopAndSetPos(Vec3 pos);
    // Back on the ground under the image's shadow; does not stop the ball.
    void ResetScaleAndOffset();
    // Hit an opponent: turns back slowly and keeps flying.
    void StopWithGravity();

protected:
    void Update() override;

private:
    void SetRolling(bool rolling);
};

}  // namespace kickvale
