/*
 * Moves a team-mate and lets him take the ball. The route is a loop of alternating steps: a tween
 * walks one leg, its callback either waits in a delayed task or starts the next leg at once. Ball
 * contact goes to the field match's manager if one is set, otherwise to the shoot-out's. While a
 * routed team-mate is the active player and the ball is at rest, Update pins the ball to his feet
 * each frame.
 */
#include "match/PlayerScript.h"

#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& PlayerScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<PlayerScript>("PlayerScript")
            .Field("playerID", &PlayerScript::playerID)
            .Field("footBallPos", &PlayerScript::footBallPos)
            .ReadOnly("manager", &PlayerScript::manager)
            .Field("rightLegSprite", &PlayerScript::rightLegSprite)
            .Field("isEnabled", &PlayerScript::isEnabled)
            .ReadOnly("penaltyManager", &PlayerScript::penaltyManager)
            .Field("playerAnimator", &PlayerScript::playerAnimator)
            .Field("playerIndicator", &PlayerScript::playerIndicator)
            .Field("movePosObjectsContainer", &PlayerScript::movePosObjectsContainer)
            .ReadOnly("movePosVecArray", &PlayerScript::movePosVecArray)
            .Field("delayAtNodes", &PlayerScript::delayAtNodes)
            .ReadOnly("numMoveNodes", &PlayerScript::numMoveNodes)
            .Field("moveDuration", &PlayerScript::moveDuration)
            .Field("atPos", &PlayerScript::atPos)
            .Field("playerAnim", &PlayerScript::playerAnim)
            .ReadOnly("isMoving", &PlayerScript::isMoving)
            .Field("isGoalKeeper", &PlayerScript::isGoalKeeper)
            .Field("movingSpeed", &PlayerScript::movingSpeed)
            .Field("movingEndPositions", &PlayerScript::movingEndPositions)
            .Field("goalKeeperInitPos", &PlayerScript::goalKeeperInitPos)
            .Op("SetAsGoalKeeper", &PlayerScript::SetAsGoalKeeper)
            .Op("MovePlayer", &PlayerScript::MovePlayer)
            .Op("EnableCollider", &PlayerScript::EnableCollider)
            .Op("KickTheBall", &PlayerScript::KickTheBall)
            .Op("ClearRoutines", &PlayerScript::ClearRoutines)
            .Build();
    return type;
}

void PlayerScript::Start() {
    // Team-mate 0 takes the ball at kick-off in the frame before this set-up: he keeps the
    // marker he took it with.
    const auto* area = Object().GetComponent<CircleCollider2D>();
    // A disabled area is the sign that he holds the ball, because OnTriggerEnter switches it off
    // on taking it.
    const bool holdsBall = area && !area->IsEnabled();
    if (playerIndicator && !holdsBall) playerIndicator->SetActive(false);
    if (!movePosObjectsContainer) return;
    isMoving = true;
    const SceneObject& nodes = movePosObjectsContainer->Object();
    numMoveNodes = static_cast<int>(nodes.ChildCount());
    movePosVecArray.clear();
    // Node positions are copied once, so the route stays put even if the nodes move later, for
    // instance as children of the figure.
    for (const auto& node : nodes.Children()) movePosVecArray.push_back(node->transform.Position());
    if (numMoveNodes == 0) return;
    if (atPos < 0 || atPos >= numMoveNodes) atPos = 0;  // a scene slip, not a crash
    // He starts on node atPos itself; the first leg then leads to the node after it.
    GetTransform().Teleport(movePosVecArray[static_cast<std::size_t>(atPos)]);
    MoveToNextPos();
}

// atPos is advanced before the leg starts, so during a walk it names the target, not the node left
// behind. With three nodes it runs 0, 1, 2, 0; with one it stays 0 and he walks on the spot.
void PlayerScript::MoveToNextPos() {
    if (numMoveNodes <= 0) return;
    atPos = atPos + 1 < numMoveNodes ? atPos + 1 : 0;
    if (playerAnim) playerAnim->SetBool("isrunning", true);
    GetEngine().Tweens().MoveTo(Object(), movePosVecArray[static_cast<std::size_t>(atPos)],
                                moveDuration, Ease::Linear, [this] { OnMoveToNodeCompleted(); });
}

// Without a delay the running flag stays set from leg to leg, so the run animation is not
// interrupted at the nodes.
void PlayerScript::OnMoveToNodeCompleted() {
    if (delayAtNodes > 0.0f) {
        if (playerAnim) playerAnim->SetBool("isrunning", false);
        MoveAfterDelay(delayAtNodes);
    } else {
        MoveToNextPos();
    }
}

void PlayerScript::MoveAfterDelay(float timeDelay) {
    StartTask(timeDelay, [this] { MoveToNextPos(); });
}

// A team-mate without a route has isMoving false and needs no pinning: the ball was placed once
// when he took it. The isBallInMotion test keeps a ball that has been shot from being pulled back
// to his feet.
void PlayerScript::Update() {
    if (!isMoving || !manager || manager->currentPlayerId != playerID) return;
    FootBallScript* football = manager->football;
    if (football && !football->isBallInMotion) SetFootballPositionToPlayer(football);
}

void PlayerScript::OnTriggerEnter(Collider2D& other) {
    Log::Write("Player Collided with something");
    if (!isEnabled || other.Object().tag != FootBallScript::kTag) return;
    Log::Write("Player - Football Collision");
    if (manager) {
        // The area goes off before the ball is set at his feet, so that its resting there does not
        // count as another touch.
        EnableCollider(false);
        manager->SetPlayerID(playerID);
        if (auto* football = other.Object().GetComponent<FootBallScript>()) {
            football->ResetScaleAndOffset();
            SetFootballPositionToPlayer(football);
        }
        return;
    }
    if (penaltyManager) penaltyManager->OnPlayerSavedGoal();
}

// Not symmetrical: disabling lights the indicator, but enabling does not put it out. KickTheBall
// does that.
void PlayerScript::EnableCollider(bool enable) {
    if (auto* area = Object().GetComponent<CircleCollider2D>()) area->SetEnabled(enable);
    if (!enable && playerIndicator) playerIndicator->SetActive(true);
    if (rightLegSprite) rightLegSprite->color.a = enable ? 1.0f : 0.7f;
}

// Plays the animation and hides the marker; the ball itself is launched by the caller.
void PlayerScript::KickTheBall() {
    if (playerIndicator) playerIndicator->SetActive(false);
    if (playerAnimator) playerAnimator->SetTrigger("kicktheball");
}

// Without an anchor object the ball goes to the figure's own position.
void PlayerScript::SetFootballPositionToPlayer(FootBallScript* football) {
    if (!football) return;
    const Vec3 anchor = footBallPos ? footBallPos->transform.Position() : GetTransform().Position();
    football->StopAndSetPos(anchor);
}

void PlayerScript::SetAsGoalKeeper() {
    isGoalKeeper = true;
    GetTransform().Teleport(goalKeeperInitPos);
}

// The step is scaled by frame time, so call this once per frame while dragging. At speed 10 and a
// 0.02 s frame it is 0.2: from x 2.9 with a limit of 3 he would reach 3.1 and is held at 3. Just
// the limit on the side he moves towards is checked.
void PlayerScript::MovePlayer(bool toLeft) {
    const float step = movingSpeed * GetEngine().DeltaTime();
    Vec3 at = GetTransform().Position();
    if (toLeft) {
        at.x -= step;
        if (at.x < movingEndPositions.x) at.x = movingEndPositions.x;
    } else {
        at.x += step;
        if (at.x > movingEndPositions.y) at.x = movingEndPositions.y;
    }
    GetTransform().SetPosition(at);
}

// The walk lives either in a tween or in a delayed task, so both must be stopped; leaving the task
// would start a new leg after the pause. isMoving is untouched, so Update still pins the ball.
void PlayerScript::ClearRoutines() {
    GetEngine().Tweens().StopAll();
    StopAllTasks();
}

}  // namespace kickvale
