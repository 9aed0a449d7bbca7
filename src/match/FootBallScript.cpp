/*
 * Flies the ball by hand: ShootFootball sets a velocity and a sideways direction, and Update then
 * moves the object and places the image around it each frame while isBallInMotion is set. One
 * phase, scaleTimer, drives both the size and the sideways lift of the image, so the two rise and
 * land together. StopWithGravity only changes the velocity, while StopAndSetPos ends the flight.
 * ResetScaleAndOffset prepares the ball for its next contact and is part of every shot.
 */
#include "match/FootBallScript.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "match/TrailDotsScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "presentation/ParticleEmitter2D.h"

namespace kickvale {

const ComponentType& FootBallScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<FootBallScript>("FootBallScript")
            .Field("speed", &FootBallScript::speed)
            .Field("maxShotSpeed", &FootBallScript::maxShotSpeed)
            .Field("isBallInMotion", &FootBallScript::isBallInMotion)
            .Field("Football", &FootBallScript::Football)
            .Field("bounceSpeed", &FootBallScript::bounceSpeed)
            .ReadOnly("scaleTimer", &FootBallScript::scaleTimer)
            .Field("isCurved", &FootBallScript::isCurved)
            .Field("curveForce", &FootBallScript::curveForce)
            .Field("maxScaleOnAir", &FootBallScript::maxScaleOnAir)
            .ReadOnly("onGroundScale", &FootBallScript::onGroundScale)
            .Field("maxShiftOffset", &FootBallScript::maxShiftOffset)
            .ReadOnly("shiftOffsetAngle", &FootBallScript::shiftOffsetAngle)
            .Field("ShadowPos", &FootBallScript::ShadowPos)
            .Field("trailsObj", &FootBallScript::trailsObj)
            .Field("footballAnimator", &FootBallScript::footballAnimator)
            .Field("footballHitFX", &FootBallScript::footballHitFX)
            .Field("ballHitSFX", &FootBallScript::ballHitSFX)
            .Field("ballHitGroundSFX", &FootBallScript::ballHitGroundSFX)
            .Field("isHitAnyEnemy", &FootBallScript::isHitAnyEnemy)
            .Field("kickDust", &FootBallScript::kickDust)
            .Op("ShootFootball", &FootBallScript::ShootFootball)
            .Op("ResetScaleAndOffset", &FootBallScript::ResetScaleAndOffset)
            .Op("StopWithGravity", &FootBallScript::StopWithGravity)
            .Build();
    return type;
}

void FootBallScript::SetRolling(bool rolling) {
    if (footballAnimator) footballAnimator->SetBool("isrolling", rolling);
}

void FootBallScript::ShootFootball(float angle) {
    SoundManager::PlaySFXRandomized(ballHitSFX);
    // Restores the normal pace, since StopWithGravity leaves the animation slowed to 0.45.
    if (footballAnimator) footballAnimator->speed = 1.0f;
    SetRolling(true);
    isBallInMotion = true;
    // A quarter turn counter-clockwise from the flight, so the lift goes to the left of the path.
    // A shot straight up at speed 5 has velocity (0, 5) and its image leans towards negative x.
    shiftOffsetAngle = angle + 1.5707964f;
    speed = {maxShotSpeed * std::cos(angle), maxShotSpeed * std::sin(angle)};
    if (footballHitFX) {
        footballHitFX->transform.SetPosition(GetTransform().Position());
        footballHitFX->SetActive(true);
        if (auto* fx = footballHitFX->GetComponent<Animator>()) fx->Play("BallHitAnim");
    }
    if (kickDust) kickDust->Play(kKickDustTime);
    // Also clears isHitAnyEnemy, without which opponents would ignore the new shot.
    ResetScaleAndOffset();
}

void FootBallScript::Update() {
    if (!isBallInMotion) return;
    const float dt = GetEngine().DeltaTime();

    // One arc lasts pi divided by bounceSpeed, about 1.57 s at the default of 2. With the default
    // sizes the image grows from 1 to 2.5 at the top and shrinks back.
    scaleTimer += bounceSpeed * dt;
    const float s = onGroundScale + std::sin(scaleTimer) * maxScaleOnAir;
    if (Football) Football->SetLocalScale({s, s, s});
    // The sine has gone below zero, which means the arc is over: the phase restarts for the next
    // bounce, and the lift computed further down is zero in this frame.
    if (s < onGroundScale) {
        scaleTimer = 0.0f;
        SoundManager::PlaySFXRandomized(ballHitGroundSFX);
    }

    if (trailsObj && ShadowPos) trailsObj->SetTrail(ShadowPos->Position());

    Vec3 at = GetTransform().Position();
    at.x += speed.x * dt;
    at.y += speed.y * dt;
    GetTransform().SetPosition(at);

    // Added after the move, so it counts from the next frame. Only x gains speed; the lift
    // direction stays as it was at the shot.
    if (isCurved) speed.x += curveForce * dt;

    // The image is placed in world coordinates from the new ball position, so it must come after
    // the move.
    if (Football) {
        const float lift = std::sin(scaleTimer) * maxShiftOffset;
        const float z = ShadowPos ? ShadowPos->Position().z : at.z;
        Football->SetPosition({at.x + lift * std::cos(shiftOffsetAngle),
                               at.y + lift * std::sin(shiftOffsetAngle), z});
    }
}

// The whole-number draw excludes its upper bound, so x becomes -2, -1, 0 or 1. An upward speed of
// 5 turns into -0.75. isBallInMotion stays set, so Update carries on with the new velocity.
void FootBallScript::StopWithGravity() {
    if (footballAnimator) footballAnimator->speed = 0.45f;
    speed.x = static_cast<float>(Random::Range(-2, 2));
    speed.y *= -0.15f;
}

// The velocity is kept, but Update ignores it until the next shot overwrites it.
void FootBallScript::StopAndSetPos(Vec3 pos) {
    SetRolling(false);
    isBallInMotion = false;
    // Put there, not moved: nothing between here and there is touched on the way.
    GetTransform().Teleport(pos);
}

void FootBallScript::ResetScaleAndOffset() {
    scaleTimer = 0.0f;
    isHitAnyEnemy = false;
    const Vec3 ground{onGroundScale, onGroundScale, onGroundScale};
    if (Football) Football->SetLocalScale(ground);
    if (ShadowPos) ShadowPos->SetLocalScale(ground);
    if (Football && ShadowPos) Football->SetPosition(ShadowPos->Position());
}

}  // namespace kickvale
