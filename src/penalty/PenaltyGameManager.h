#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kickvale {

class EnemyPlayerScript;
class FootBallScript;
class GameOverPanelScript;
class GameUIScript;
class GoalPostScript;
class PlayerScript;
class SceneObject;
class TeamJerseyData;
class TeamManager;
class Text;
class TouchDragInput;
class Transform;
struct AudioClip;

// The penalty shoot-out after a level knockout match. The two teams kick in turn, the player's
// team first, five each, then sudden death in rounds of one kick each until a round is won. The
// player shoots with the swipe and keeps goal by dragging; the opponent's taker aims with a
// sweeping arrow and shoots after a random wait, and its goalkeeper patrols his line. Every
// kick ends in a goal, a save or a miss; at the end the shoot-out goals are handed over as the
// match score and the match-over panel is shown.
class PenaltyGameManager : public ComponentOf<PenaltyGameManager> {
public:
    static const ComponentType& StaticType();

    static constexpr int kKicksPerBlock = 5;
    static constexpr float kTurnNoticeTime = 2.5f;
    static constexpr float kNextKickDelay = 2.5f;
    static constexpr float kGameOverPanelDelay = 2.0f;
    static constexpr float kNoticeScaleTime = 0.35f;
    static constexpr float kConfettiTime = 0.15f;

    FootBallScript* football = nullptr;
    const AudioClip* GoalCheerSFX = nullptr;
    const AudioClip* CrowdAmbience = nullptr;
    const AudioClip* enemyInerceptSFX = nullptr;
    GameUIScript* gameUI = nullptr;
    TeamJerseyData* teamJerseyData = nullptr;
    GameOverPanelScript* gameoverPanel = nullptr;
    bool isGameOver = false;
    bool isGameStarted = false;  // nothing sets or reads it
    TouchDragInput* touchInput = nullptr;
    SceneObject* NotifyPanel = nullptr;
    Transform* footballResetPos = nullptr;
    Text* notifytext = nullptr;
    SceneObject* PlayerPenaltyLevel = nullptr;
    SceneObject* EnemyPenaltyLevel = nullptr;
    PlayerScript* shooterPlayerScript = nullptr;
    PlayerScript* goaliePlayerScript = nullptr;
    EnemyPlayerScript* goalieEnemyScript = nullptr;
    EnemyPlayerScript* shooterEnemyScript = nullptr;
    bool isPlayerPenaltyTurn = true;
    int penaltyPlayerGoalsCount = 0;
    int penaltyEnemyGoalsCount = 0;
    int penaltyCount = 0;  // complete rounds of this block, and the slot of the kick
    bool isSuddenDeath = false;
    std::vector<int> penaltyPlayerScore = std::vector<int>(kKicksPerBlock, 0);
    std::vector<int> penaltyEnemyScore = std::vector<int>(kKicksPerBlock, 0);
    TeamManager* teamMgr = nullptr;
    GoalPostScript* playerPost = nullptr;
    GoalPostScript* enemyPost = nullptr;
    SceneObject* shortNoticePanel = nullptr;
    Text* shortNoticeText = nullptr;
    // Beyond the shoot-out's own rules: what the screen shows to make it easier to follow.
    bool isKickOpen = false;                  // outcomes count only while a kick is open
    SceneObject* suddenDeathLabel = nullptr;  // shown once sudden death has begun
    SceneObject* goalConfetti = nullptr;      // its emitters burst when the player's team scores

    // Reported by the opponent's taker, the swipe, the figures, the goals and the bounds.
    void EnemyKickTheFootball(float angle);
    void OnMovePlayerByAngle(float angle);
    void OnPlayerSavedGoal();
    void OnEnemySavedGoal();
    void OnOutofBounds();
    void OnGoalScored(bool isPlayerGoalPost);

    // Bound to the HUD, the pause screen and the match-over panel.
    void OnPauseButtonClicked();
    void HidePauseMenu();
    void GotoMatchSelectScreen();
    void SwitchToMatchResultsScreen();

protected:
    void Start() override;
    void Update() override;

private:
    void LoadPenaltyLevel();
    void SetupPlayerForPenalty();
    void ShowTurnTextPanel();
    // A mark in the kicking team's slot of this block; a goal also counts.
    void RecordKick(bool isGoal);
    void CheckForNextPenalty();
    void StartSuddenDeath();
    void GameOver();
    void ShowShortNoticePanel(const std::string& text);
    void HideShortNoticePanel();
    void StopFootballWhereItIs();
    void ShowMarks();

    void EnablePenaltyAfterDelay(float timeDelay);
    void LoadNextPenaltyAfterDelay(float timeDelay);
    void ShowGameOverScreen(float timeDelay);
};

}  // namespace kickvale
