#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

class Animator;
class FootBallScript;
class GameManager;
class PenaltyGameManager;
class SceneObject;
class SpriteRenderer;
class Transform;

// A team-mate. In the field match he may walk a loop of route nodes, takes the ball when it
// touches him (and so becomes the active player, marked while he holds it, carrying it along
// his route), and plays his kick when the swipe kicks. In the shoot-out he is the player's
// taker or goalkeeper, who slides sideways under the player's drag.
class PlayerScript : public ComponentOf<PlayerScript> {
public:
    static const ComponentType& StaticType();

    int playerID = 0;
    SceneObject* footBallPos = nullptr;  // the ball anchor at his feet
    GameManager* manager = nullptr;
    SpriteRenderer* rightLegSprite = nullptr;  // alpha 1 can take the ball, 0.7 holds it
    bool isEnabled = false;
    PenaltyGameManager* penaltyManager = nullptr;
    Animator* playerAnimator = nullptr;  // trigger "kicktheball"
    SceneObject* playerIndicator = nullptr;
    Transform* movePosObjectsContainer = nullptr;
    std::vector<Vec3> movePosVecArray;
    float delayAtNodes = 0.0f;
    int numMoveNodes = 0;
    float moveDuration = 0.75f;  // every leg, whatever its length
    int atPos = 0;
    Animator* playerAnim = nullptr;  // bool "isrunning"
    bool isMoving = false;
    bool isGoalKeeper = false;
    float movingSpeed = 10.0f;
    Vec2 movingEndPositions;  // x: smallest x, y: largest x of the shoot-out goalkeeper
    Vec3 goalKeeperInitPos;

    GameManager* Manager() const { return manager; }
    void SetManager(GameManager* value) { manager = value; }
    PenaltyGameManager* PenaltyManager() const { return penaltyManager; }
    void SetPenaltyManager(PenaltyGameManager* value) { penaltyManager = value; }

    void SetFootballPositionToPlayer(FootBallScript* football);
    void SetAsGoalKeeper();
    void MovePlayer(bool toLeft);
    void EnableCollider(bool enable);
    void KickTheBall();
    // Stops every value animation in the game, then this team-mate's own delayed tasks.
    void ClearRoutines();
    void MoveToNextPos();
    void OnMoveToNodeCompleted();

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider2D& other) override;

private:
    void MoveAfterDelay(float timeDelay);
};

}  // namespace kickvale
