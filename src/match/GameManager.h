#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kickvale {

class FootBallScript;
class GameOverPanelScript;
class GameUIScript;
class MinimapScript;
class PlayerScript;
class SceneObject;
class TeamJerseyData;
class Text;
class TouchDragInput;
class Transform;
struct AudioClip;

// The field match's controller. Fixes the opponent's score, plays the level layouts one at a
// time in a shuffled order (a new one after every goal), runs the clock and the five balls,
// answers what the ball, the swipe, the figures and the pitch report, and ends the match when
// the clock or the balls run out: it hands both scores over and shows the match-over panel.
class GameManager : public ComponentOf<GameManager> {
public:
    static const ComponentType& StaticType();

    static constexpr float kMatchStartDelay = 3.0f;
    static constexpr float kGoalScreenTime = 5.0f;
    static constexpr float kGameOverPanelDelay = 3.0f;
    static constexpr float kSpecialTeamShotSpeed = 8.0f;
    static constexpr int kSpecialTeams[] = {14, 21, 3, 15, 10, 1, 19, 17};

    FootBallScript* football = nullptr;
    Transform* playersContainer = nullptr;
    std::vector<PlayerScript*> players;
    int currentPlayerId = 0;
    SceneObject* GoalScoredScreen = nullptr;
    const AudioClip* GoalCheerSFX = nullptr;
    const AudioClip* CrowdAmbience = nullptr;
    const AudioClip* enemyInerceptSFX = nullptr;
    GameUIScript* gameUI = nullptr;
    float initGameTimer = 24.0f;  // minutes
    float gameTimerSpeed = 2.0f;  // clock seconds per real second
    float gameMinuteTimer = 0.0f;
    float gameSecondsTimer = 0.0f;
    float outOfBoundPenaltyTime = 10.0f;  // real seconds, times gameTimerSpeed on the clock
    bool isGoalScreenVisible = false;
    Transform* GroupGameLevels = nullptr;
    Transform* KnockoutGameLevels = nullptr;
    std::vector<int> levelsOrder;
    int currentLevel = 0;
    int prevLevel = -1;
    TeamJerseyData* teamJerseyData = nullptr;
    int numGoalScored = 0;
    int oppositeScore = 0;
    int numBallsLeft = 5;
    GameOverPanelScript* gameoverPanel = nullptr;
    bool isGameOver = false;
    bool isGameStarted = false;
    bool isTimerPaused = false;
    MinimapScript* miniMap = nullptr;
    TouchDragInput* touchInput = nullptr;
    SceneObject* timeoverBallLostPanel = nullptr;
    Text* preGameoverPanelText = nullptr;
    SceneObject* TutorialObj = nullptr;
    bool isTutorialActive = false;
    const AudioClip* buttonClickSFX = nullptr;

    // Reported by the swipe, the figures and the pitch.
    void KickTheFootball();
    void SetPlayerID(int playerID);
    void StopAndBounceFootball();
    void ResetFootball(bool isEnemyHit, bool forceReset);
    bool isFootballHitAnyEnemy();
    void OnGoalScored(bool isPlayerGoalPost);
    void OnTutorialClosed();
    void OnTouchDown();
    void OnTouchUp();

    // Bound to the HUD, the pause screen and the match-over panel.
    void OnPauseButtonClicked();
    void HidePauseMenu();
    void RestartGame();
    void GotoMatchSelectScreen();
    void SwitchToMatchResultsScreen();

    // For tools only (the level solver, the bot's tests, the layout pictures), never set in
    // play: the next match opens on the layout of this name instead of the shuffled order's
    // first, which trades places with it. Read and cleared when a match sets up.
    static inline std::string openingLayoutForTools;

    static bool IsSpecialTeam(int countryID);
    // The layout order: no entry keeps its place (see the algorithm in the source).
    static void ShuffleLevelOrder(std::vector<int>& order);

protected:
    void Start() override;
    void Update() override;

private:
    Transform* LevelsInUse() const;
    void SetOppositeScore();
    void OpenOnLayoutForTools();
    void LoadCurrentLevel();
    void SetupPlayers();
    void ShowMatchStart();
    void GameOver(bool isBallsEmpty);
    void RunClock();
    void ShowEndNotice(bool shown);

    void MatchStartAfterDelay(float timeDelay);
    void HideGoalScreen(float timeDelay);
    void HidePanelAndShowGameOverScreen(float timeDelay);
};

}  // namespace kickvale
