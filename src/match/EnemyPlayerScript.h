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
class Transform;

// An opponent. In the field match he patrols a route of nodes (a loop, the loop reversed, or
// back and forth) from the moment his layout is shown, and stops the ball that touches him:
// it bounces back, his glow flashes, and 0.75 s later the ball goes back to the active
// team-mate at the cost of one ball. In the shoot-out he is the goalkeeper who turns at random
// moments, or the taker who sweeps his aim and shoots after a random wait.
class EnemyPlayerScript : public ComponentOf<EnemyPlayerScript> {
public:
    static const ComponentType& StaticType();

    static constexpr float kBallReturnDelay = 0.75f;
    static constexpr float kDegreesPerRadian = 57.29f;

    Transform* movePosObjectsContainer = nullptr;
    std::vector<Vec3> movePosVecArray;
    float moveDuration = 0.75f;
    int atPos = 0;
    int nextPos = 0;
    Animator* playerAnim = nullptr;  // bool "isrunning"; the taker's shot fires "kicktheball"
    SceneObject* hitGlowAnim = nullptr;
    bool isReverse = false;
    bool isYoyo = false;
    bool isForwardMotion = true;
    GameManager* gameManager = nullptr;
    PenaltyGameManager* penaltyGameManager = nullptr;
    float delayAtNodes = 0.0f;
    int numMoveNodes = 0;
    bool isPenaltyGoalKeeper = false;
    bool isPenaltyShooter = false;
    bool isReadyToShoot = false;
    float moveChangeTimer = 0.5f;
    float minMoveChangeTimer = 0.25f;
    Vec2 angleRangeVec;
    float angleMid = 0.0f;
    float angleRange = 0.0f;
    float angleTimer = 0.0f;
    float angleTimeSpeed = 1.0f;
    float angle = 0.0f;
    Transform* shootArrow = nullptr;
    float shootTimer = 2.5f;

    void ForceStartMoving();
    void SetAsShooter();
    void SetFootballPositionToEnemy(FootBallScript* football);
    // Stops every value animation in the game, then this opponent's own delayed tasks.
    void ClearRoutines();
    void MoveToNextPos();
    void OnMoveToNodeCompleted();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider2D& other) override;

private:
    int NextNode();
    void MoveAfterDelay(float timeDelay);
    void ChangeDirectionAfterDelay(float timeDelay);
    void HideEffectAnim(float timeDelay);
};

}  // namespace kickvale
