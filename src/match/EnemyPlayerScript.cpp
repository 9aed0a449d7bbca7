/*
 * Walks an opponent along a route of nodes and, in the shoot-out, aims and times a penalty. Awake
 * reads the node positions and starts a chain that keeps itself going: MoveToNextPos begins a
 * tween, its end calls OnMoveToNodeCompleted, and that starts the next leg at once or after a
 * pause. A goalkeeper's delayed task cuts a leg short and re-enters the same chain. The taker runs
 * from Update instead, once SetAsShooter has drawn his values and isReadyToShoot is set. Contact
 * with the ball is passed to the penalty manager if there is one, otherwise to the match manager.
 */
#include "match/EnemyPlayerScript.h"

#include <cmath>

#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& EnemyPlayerScript::StaticType() {
    using E = EnemyPlayerScript;
    static const ComponentType type =
        TypeBuilder<E>("EnemyPlayerScript")
            .Field("movePosObjectsContainer", &E::movePosObjectsContainer)
            .ReadOnly("movePosVecArray", &E::movePosVecArray)
            .Field("moveDuration", &E::moveDuration)
            .Field("atPos", &E::atPos)
            .ReadOnly("nextPos", &E::nextPos)
            .Field("playerAnim", &E::playerAnim)
            .Field("hitGlowAnim", &E::hitGlowAnim)
            .Field("isReverse", &E::isReverse)
            .Field("isYoyo", &E::isYoyo)
            .ReadOnly("isForwardMotion", &E::isForwardMotion)
            .Field("gameManager", &E::gameManager)
            .Field("penaltyGameManager", &E::penaltyGameManager)
            .Field("delayAtNodes", &E::delayAtNodes)
            .ReadOnly("numMoveNodes", &E::numMoveNodes)
            .Field("isPenaltyGoalKeeper", &E::isPenaltyGoalKeeper)
            .Field("isPenaltyShooter", &E::isPenaltyShooter)
            .Field("isReadyToShoot", &E::isReadyToShoot)
            .Field("moveChangeTimer", &E::moveChangeTimer)
            .Field("minMoveChangeTimer", &E::minMoveChangeTimer)
            .Field("angleRangeVec", &E::angleRangeVec)
            .ReadOnly("angleMid", &E::angleMid)
            .ReadOnly("angleRange", &E::angleRange)
            .ReadOnly("angleTimer", &E::angleTimer)
            .Field("angleTimeSpeed", &E::angleTimeSpeed)
            .Field("angle", &E::angle)
            .Field("shootArrow", &E::shootArrow)
            .Field("shootTimer", &E::shootTimer)
            .Op("ForceStartMoving", &E::ForceStartMoving)
            .Op("SetAsShooter", &E::SetAsShooter)
            .Op("ClearRoutines", &E::ClearRoutines)
            .Build();
    return type;
}

void EnemyPlayerScript::Awake() {
    if (hitGlowAnim) hitGlowAnim->SetActive(false);
    const SceneObject* nodes =
        movePosObjectsContainer ? &movePosObjectsContainer->Object() : nullptr;
    numMoveNodes = nodes ? static_cast<int>(nodes->ChildCount()) : 0;
    // Without nodes he stays where the scene put him, and the zero count makes MoveToNextPos
    // return before it indexes the empty list.
    if (numMoveNodes < 1) return;
    movePosVecArray.clear();
    for (const auto& node : nodes->Children())
        movePosVecArray.push_back(node->transform.Position());
    if (atPos < 0 || atPos >= numMoveNodes) atPos = 0;  // a scene slip, not a crash
    GetTransform().Teleport(movePosVecArray[static_cast<std::size_t>(atPos)]);
    MoveToNextPos();
}

// Call once per leg, since it may flip isForwardMotion. Back and forth over three nodes from node
// 0 gives 1, 2, 1, 0, 1: at an end the direction turns and the neighbour is returned, so no end is
// visited twice running. The loops wrap instead, from 2 to 0 forwards and from 0 to 2 reversed.
// isYoyo wins over isReverse.
int EnemyPlayerScript::NextNode() {
    const int n = numMoveNodes;
    // One node has nowhere to go back and forth to: it is walked like a loop, on the spot.
    if (isYoyo && n >= 2) {
        if (isForwardMotion) {
            if (atPos + 1 < n) return atPos + 1;
            isForwardMotion = false;
            return atPos - 1;
        }
        if (atPos - 1 >= 0) return atPos - 1;
        isForwardMotion = true;
        return atPos + 1;
    }
    if (isReverse && !isYoyo) return atPos - 1 < 0 ? n - 1 : atPos - 1;
    return atPos + 1 >= n ? 0 : atPos + 1;
}

void EnemyPlayerScript::MoveToNextPos() {
    if (numMoveNodes < 1) return;
    // Changed as the leg starts, so atPos names the node he is heading for, not the one he stands
    // on.
    atPos = NextNode();
    if (isPenaltyGoalKeeper) {
        // The turn has to come before the leg ends: with the default 0.75 s leg it falls between
        // 0.25 and 0.65 s. moveDuration must therefore exceed minMoveChangeTimer by more than 0.1
        // s.
        moveChangeTimer = Random::Range(minMoveChangeTimer, moveDuration - 0.1f);
        ChangeDirectionAfterDelay(moveChangeTimer);
    }
    if (playerAnim) playerAnim->SetBool("isrunning", true);
    GetEngine().Tweens().MoveTo(Object(), movePosVecArray[static_cast<std::size_t>(atPos)],
                                moveDuration, Ease::Linear, [this] { OnMoveToNodeCompleted(); });
}

void EnemyPlayerScript::OnMoveToNodeCompleted() {
    if (delayAtNodes > 0.0f) {
        if (playerAnim) playerAnim->SetBool("isrunning", false);
        MoveAfterDelay(delayAtNodes);
    } else {
        MoveToNextPos();
    }
}

void EnemyPlayerScript::MoveAfterDelay(float timeDelay) {
    StartTask(timeDelay, [this] { MoveToNextPos(); });
}

void EnemyPlayerScript::ChangeDirectionAfterDelay(float timeDelay) {
    StartTask(timeDelay, [this] {
        // The old leg is stopped first; in the other order the stop would hit the new leg, which
        // runs on the same object.
        GetEngine().Tweens().Stop(Object());
        MoveToNextPos();
    });
}

void EnemyPlayerScript::ForceStartMoving() {
    MoveToNextPos();
}

void EnemyPlayerScript::OnTriggerEnter(Collider2D& other) {
    Log::Write("Enemy Collided");
    if (other.Object().tag != FootBallScript::kTag) return;
    if (penaltyGameManager) {
        penaltyGameManager->OnEnemySavedGoal();
        if (hitGlowAnim) hitGlowAnim->SetActive(false);
        return;
    }
    if (!gameManager) return;
    // One interception costs one ball: StopAndBounceFootball raises this flag, so a further
    // opponent touched by the bouncing ball does nothing while it is set.
    if (gameManager->football && gameManager->football->isHitAnyEnemy) return;
    Log::Write("With Football");
    if (hitGlowAnim) hitGlowAnim->SetActive(true);
    gameManager->StopAndBounceFootball();
    HideEffectAnim(kBallReturnDelay);
}

void EnemyPlayerScript::HideEffectAnim(float timeDelay) {
    StartTask(timeDelay, [this] {
        // If the match has ended during the delay, ResetFootball returns without taking a ball,
        // but the glow still goes out.
        if (gameManager) gameManager->ResetFootball(true, false);
        if (hitGlowAnim) hitGlowAnim->SetActive(false);
    });
}

void EnemyPlayerScript::SetFootballPositionToEnemy(FootBallScript* football) {
    if (football) football->StopAndSetPos(GetTransform().Position());
}

// Starts no sweep by itself: Update also waits for isReadyToShoot. The zero phase makes the sweep
// begin at angleMid.
void EnemyPlayerScript::SetAsShooter() {
    isPenaltyShooter = true;
    shootTimer = Random::Range(3.5f, 5.8f);
    angleTimer = 0.0f;
    angleMid = (angleRangeVec.y - angleRangeVec.x) * 0.5f;
    angleRange = angleMid - angleRangeVec.x;
}

void EnemyPlayerScript::Update() {
    if (!isPenaltyShooter || !isReadyToShoot) return;
    const float dt = GetEngine().DeltaTime();
    angleTimer += angleTimeSpeed * dt;
    angle = angleMid + std::sin(angleTimer) * angleRange;
    // The angle is in radians from +x, while the arrow takes degrees and is turned a further 90:
    // an angle of 0.5 gives about 118.6.
    if (shootArrow) shootArrow->SetRotation(90.0f + angle * kDegreesPerRadian);
    shootTimer -= dt;
    if (shootTimer < 0.0f) {
        Log::Write("Penalty Enemy Shoot Football");
        if (penaltyGameManager) penaltyGameManager->EnemyKickTheFootball(angle);
        // One shot per readiness. shootTimer stays below zero afterwards and this class draws a
        // new wait only in SetAsShooter, so call that before making him ready again.
        isReadyToShoot = false;
        // Only the look: the ball has already left, and the clip's end event sets "isidle".
        if (playerAnim) playerAnim->SetTrigger("kicktheball");
    }
}

void EnemyPlayerScript::ClearRoutines() {
    GetEngine().Tweens().StopAll();
    StopAllTasks();
}

}  // namespace kickvale
