/*
 * Runs one field match from kick-off to the way out to the next screen. Start fixes the opponent's
 * score, shuffles the layouts and loads the first; the clock waits until the "Match Start!" notice
 * has gone. A goal pauses the clock and leads to the next layout, an interception costs a ball,
 * and a ball out of bounds costs time. Running out of balls or time leads to GameOver, which hands
 * both scores on through SaveGameData. Delays are StartTask callbacks, so isGameStarted,
 * isTimerPaused and isGameOver tell the rest of the code which phase the match is in.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "match/CameraFollow.h"
#include "match/FootBallScript.h"
#include "match/GoalScreenScript.h"
#include "match/LevelScript.h"
#include "match/MinimapScript.h"
#include "match/PlayerScript.h"
#include "match/TouchDragInput.h"
#include "match/TutorialScript.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "presentation/TeamJerseyData.h"
#include "screens/GameOverPanelScript.h"
#include "screens/GameUIScript.h"

namespace kickvale {

const ComponentType& GameManager::StaticType() {
    // Built on the first call and kept, so every caller gets a reference to the same description.
    static const ComponentType type =
        TypeBuilder<GameManager>("GameManager")
            .Field("football", &GameManager::football)
            .Field("playersContainer", &GameManager::playersContainer)
            .Field("players", &GameManager::players)
            .Field("currentPlayerId", &GameManager::currentPlayerId)
            .Field("GoalScoredScreen", &GameManager::GoalScoredScreen)
            .Field("GoalCheerSFX", &GameManager::GoalCheerSFX)
            .Field("CrowdAmbience", &GameManager::CrowdAmbience)
            .Field("enemyInerceptSFX", &GameManager::enemyInerceptSFX)
            .Field("gameUI", &GameManager::gameUI)
            .Field("initGameTimer", &GameManager::initGameTimer)
            .Field("gameTimerSpeed", &GameManager::gameTimerSpeed)
            .ReadOnly("gameMinuteTimer", &GameManager::gameMinuteTimer)
            .ReadOnly("gameSecondsTimer", &GameManager::gameSecondsTimer)
            .Field("outOfBoundPenaltyTime", &GameManager::outOfBoundPenaltyTime)
            .ReadOnly("isGoalScreenVisible", &GameManager::isGoalScreenVisible)
            .Field("GroupGameLevels", &GameManager::GroupGameLevels)
            .Field("KnockoutGameLevels", &GameManager::KnockoutGameLevels)
            .ReadOnly("levelsOrder", &GameManager::levelsOrder)
            .Field("currentLevel", &GameManager::currentLevel)
            .ReadOnly("prevLevel", &GameManager::prevLevel)
            .Field("teamJerseyData", &GameManager::teamJerseyData)
            .ReadOnly("numGoalScored", &GameManager::numGoalScored)
            .ReadOnly("oppositeScore", &GameManager::oppositeScore)
            .ReadOnly("numBallsLeft", &GameManager::numBallsLeft)
            .Field("gameoverPanel", &GameManager::gameoverPanel)
            .ReadOnly("isGameOver", &GameManager::isGameOver)
            .ReadOnly("isGameStarted", &GameManager::isGameStarted)
            .ReadOnly("isTimerPaused", &GameManager::isTimerPaused)
            .Field("miniMap", &GameManager::miniMap)
            .Field("touchInput", &GameManager::touchInput)
            .Field("timeoverBallLostPanel", &GameManager::timeoverBallLostPanel)
            .Field("preGameoverPanelText", &GameManager::preGameoverPanelText)
            .Field("TutorialObj", &GameManager::TutorialObj)
            .ReadOnly("isTutorialActive", &GameManager::isTutorialActive)
            .Field("buttonClickSFX", &GameManager::buttonClickSFX)
            .Op("KickTheFootball", &GameManager::KickTheFootball)
            .Op("SetPlayerID", &GameManager::SetPlayerID)
            .Op("StopAndBounceFootball", &GameManager::StopAndBounceFootball)
            .Op("ResetFootball", &GameManager::ResetFootball)
            .Op("OnGoalScored", &GameManager::OnGoalScored)
            .Op("OnTutorialClosed", &GameManager::OnTutorialClosed)
            .Op("OnTouchDown", &GameManager::OnTouchDown)
            .Op("OnTouchUp", &GameManager::OnTouchUp)
            .Op("OnPauseButtonClicked", &GameManager::OnPauseButtonClicked)
            .Op("HidePauseMenu", &GameManager::HidePauseMenu)
            .Op("RestartGame", &GameManager::RestartGame)
            .Op("GotoMatchSelectScreen", &GameManager::GotoMatchSelectScreen)
            .Op("SwitchToMatchResultsScreen", &GameManager::SwitchToMatchResultsScreen)
            .Build();
    return type;
}

bool GameManager::IsSpecialTeam(int countryID) {
    return std::find(std::begin(kSpecialTeams), std::end(kSpecialTeams), countryID) !=
           std::end(kSpecialTeams);
}

// Each position swaps with a later one drawn from [i + 1, n - 1), the last position excluded
// from the draw: no layout keeps its place, and the one before last always ends up second to
// last. The first goal therefore never replays the opening layout.
void GameManager::ShuffleLevelOrder(std::vector<int>& order) {
    const int n = static_cast<int>(order.size());
    for (int i = 0; i < n - 1; ++i) {
        // At i = n - 2 both bounds are n - 1, an empty range; that no layout keeps its place
        // relies on Range giving the lower bound there. Four layouts 0 1 2 3 then end as 1 2 3 0
        // or 2 0 3 1.
        const int j = Random::Range(i + 1, n - 1);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
}

// The career flag alone picks the set. Start, OpenOnLayoutForTools and LoadCurrentLevel all ask
// here, so the indices in levelsOrder refer to the same container as long as the flag does not
// change during the match.
Transform* GameManager::LevelsInUse() const {
    return SaveGameData::IsPlayerQualifiedGroupStages() ? KnockoutGameLevels : GroupGameLevels;
}

void GameManager::Start() {
    Log::Write("Game manager Start");
    GetEngine().GetBackend().Banner().Hide();
    gameMinuteTimer = initGameTimer;
    if (gameUI) gameUI->SetNumBallsLeft(numBallsLeft);
    SoundManager::StopBGM();
    SoundManager::SetBGMVolume(0.25f);
    SoundManager::PlayBGM(CrowdAmbience);
    if (GoalScoredScreen) GoalScoredScreen->SetActive(false);
    SetOppositeScore();

    const Transform* levels = LevelsInUse();
    const int count = levels ? static_cast<int>(levels->Object().ChildCount()) : 0;
    levelsOrder.assign(static_cast<std::size_t>(count), 0);
    // levelsOrder holds child indices of the container, each exactly once. currentLevel is a
    // position in this list, whereas prevLevel is a child index taken out of it; mixing the two up
    // would hide the wrong layout.
    for (int i = 0; i < count; ++i) levelsOrder[static_cast<std::size_t>(i)] = i;
    ShuffleLevelOrder(levelsOrder);
    // Has to run between the shuffle, which would undo its swap, and LoadCurrentLevel, which shows
    // whatever stands at currentLevel.
    OpenOnLayoutForTools();

    if (gameUI) {
        gameUI->SetGameTime(static_cast<int>(gameMinuteTimer), static_cast<int>(gameSecondsTimer));
    }
    LoadCurrentLevel();

    // Loading the layout ends in ResetFootball, which turns the swipe on. Both ways on from here
    // turn it off again: the tutorial branch does so directly, the other through ShowMatchStart.
    // With the tutorial up, the match start waits for OnTutorialClosed.
    if (SaveGameData::GetPlayerNumGroupMatchesPlayed() == 0) {
        isTutorialActive = true;
        if (TutorialObj) {
            TutorialObj->SetActive(true);
            if (auto* tutorial = TutorialObj->GetComponent<TutorialScript>()) {
                tutorial->manager = this;
            }
        }
        if (touchInput) touchInput->DisableAndReset();
    }
    if (!isTutorialActive) ShowMatchStart();

    if (IsSpecialTeam(SaveGameData::GetPlayerTeamID()) && football) {
        football->maxShotSpeed = kSpecialTeamShotSpeed;
    }
}

void GameManager::OpenOnLayoutForTools() {
    if (openingLayoutForTools.empty()) return;
    // Taken and emptied in one step, so a request is used once even when no layout matches it.
    const std::string name = std::exchange(openingLayoutForTools, std::string());
    const Transform* levels = LevelsInUse();
    if (!levels || currentLevel < 0 || currentLevel >= static_cast<int>(levelsOrder.size())) return;
    const SceneObject& container = levels->Object();
    for (std::size_t at = 0; at < levelsOrder.size(); ++at) {
        const SceneObject* layout = container.Child(static_cast<std::size_t>(levelsOrder[at]));
        if (layout && layout->name == name) {
            // A swap rather than an overwrite keeps every layout in the order once. With order 2 0
            // 1, position 0 and a request for child 1, the result is 1 0 2.
            std::swap(levelsOrder[at], levelsOrder[static_cast<std::size_t>(currentLevel)]);
            return;
        }
    }
    Log::Write("GameManager: no level layout " + name + " in " + container.Path());
}

void GameManager::SetOppositeScore() {
    if (SaveGameData::IsPlayerQualifiedGroupStages()) {
        const std::string stage = SaveGameData::GetPlayerKOStage();
        if (stage == SaveGameData::PlayerKO_16 || stage == SaveGameData::PlayerKO_8) {
            // The upper bound is excluded, so the opponent has 1 or 2 goals here, 2 or 3 in the
            // semi-final and the match for third place, and 3 or 4 in the final. A stage that
            // matches none of these leaves oppositeScore as it was.
            oppositeScore = Random::Range(1, 3);
        } else if (stage == SaveGameData::PlayerKO_Semi ||
                   stage == SaveGameData::PlayerKO_LoserFinal) {
            oppositeScore = Random::Range(2, 4);
        } else if (stage == SaveGameData::PlayerKO_Final) {
            oppositeScore = Random::Range(3, 5);
        }
    } else {
        const int played = SaveGameData::GetPlayerNumGroupMatchesPlayed();
        // The first group match is played against 1 goal, the second against 2, the third against
        // 3. The score is settled before kick-off and nothing later in the match changes it.
        oppositeScore = played > 0 ? played + 1 : 1;
    }
    if (gameUI) gameUI->SetScore(numGoalScored, oppositeScore);
}

void GameManager::LoadCurrentLevel() {
    Transform* levels = LevelsInUse();
    if (!levels) {
        Log::Write("GameManager: no level layouts on " + Object().Path());
        return;
    }
    SceneObject& container = levels->Object();
    // Negative means no layout has been shown yet, as on the first load.
    if (prevLevel >= 0) {
        if (SceneObject* previous = container.Child(static_cast<std::size_t>(prevLevel))) {
            // The old layout is cleared before the next one is activated:
            // EnemyPlayerScript::ClearRoutines stops every tween in the game, so run afterwards it
            // would also halt opponents who have just begun to walk.
            if (auto* level = previous->GetComponent<LevelScript>()) level->ClearEnemyRoutines();
            previous->SetActive(false);
        }
    }
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levelsOrder.size())) {
        Log::Write("GameManager: no level layout at position " + std::to_string(currentLevel));
        return;
    }
    SceneObject* layout = container.Child(static_cast<std::size_t>(levelsOrder[currentLevel]));
    if (!layout) return;
    layout->SetActive(true);
    LevelScript* level = layout->GetComponent<LevelScript>();
    if (!level) {
        Log::Write("GameManager: level layout " + layout->Path() + " has no LevelScript");
        return;
    }
    level->SetupPlayersJersey(teamJerseyData);
    if (miniMap) miniMap->SetPlayersPosition(level->PlayersGroup);
    if (GoalScoredScreen) {
        if (auto* goalScreen = GoalScoredScreen->GetComponent<GoalScreenScript>()) {
            goalScreen->SetupPlayerJersey(teamJerseyData);
        }
    }
    // The order matters from here on: SetupPlayers fills the list from this container, SetPlayerID
    // picks team-mate 0, and ResetFootball puts the ball at the picked team-mate. The camera jumps
    // last, when the ball is already in its new place.
    playersContainer = level->PlayersGroup;
    SetupPlayers();
    SetPlayerID(0);
    ResetFootball(false, true);
    if (const Camera* camera = GetEngine().MainCamera()) {
        if (auto* follow = camera->Object().GetComponent<CameraFollow>()) {
            follow->QuickResetToTarget();
        }
    }
}

void GameManager::SetupPlayers() {
    players.clear();
    currentPlayerId = 0;
    if (!playersContainer) return;
    const SceneObject& group = playersContainer->Object();
    // Sized up front with null entries, so a child without a PlayerScript leaves a gap and
    // playerID still equals the index in the list. Code that walks or indexes players must
    // therefore check for null.
    players.assign(group.ChildCount(), nullptr);
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        PlayerScript* player = group.Child(i)->GetComponent<PlayerScript>();
        if (!player) {
            Log::Write("GameManager: " + group.Child(i)->Path() + " has no PlayerScript");
            continue;
        }
        players[i] = player;
        player->playerID = static_cast<int>(i);
        player->SetManager(this);
        player->isEnabled = true;
    }
}

void GameManager::SetPlayerID(int playerID) {
    // Team-mate 0 takes the ball at kick-off, during the tutorial or "Match Start!": the swipe
    // stays off until the match has started.
    if (touchInput && isGameStarted) touchInput->isEnabled = true;
    currentPlayerId = playerID;
    // Everyone but the new holder can be touched by the ball again. The holder's own collider is
    // left as it is.
    for (PlayerScript* player : players) {
        if (player && player->playerID != currentPlayerId) player->EnableCollider(true);
    }
}

// Borrows the panel and text that GameOver uses for its own notice, so the text is set each time
// before the panel is shown.
void GameManager::ShowMatchStart() {
    if (touchInput) touchInput->DisableAndReset();
    if (preGameoverPanelText) preGameoverPanelText->text = "Match Start!";
    ShowEndNotice(true);
    MatchStartAfterDelay(kMatchStartDelay);
}

void GameManager::OnTutorialClosed() {
    if (TutorialObj) TutorialObj->SetActive(false);
    isTutorialActive = false;
    ShowMatchStart();
}

void GameManager::MatchStartAfterDelay(float timeDelay) {
    StartTask(timeDelay, [this] {
        // This is what lets RunClock count and SetPlayerID turn the swipe on; until then both hold
        // back.
        isGameStarted = true;
        ShowEndNotice(false);
        if (touchInput) touchInput->isEnabled = true;
    });
}

void GameManager::ShowEndNotice(bool shown) {
    if (timeoverBallLostPanel) timeoverBallLostPanel->SetActive(shown);
}

void GameManager::Update() {
    RunClock();
    if (GetEngine().Input().backPressed && gameUI && !gameUI->isPauseScreenActive) {
        gameUI->ShowPauseScreen();
    }
}

void GameManager::RunClock() {
    const bool paused = gameUI && gameUI->isPauseScreenActive;
    if (paused || isGameOver || !isGameStarted || isTimerPaused) return;
    gameSecondsTimer -= gameTimerSpeed * GetEngine().DeltaTime();
    int seconds = 0;
    // Seconds restart at exactly 60, however far below zero they fell. At minute 2 this gives
    // minute 1 with 60 shown; at minute 0 the minute drops to -1, which ends the match, and the
    // clock is put back to zero for display.
    if (gameSecondsTimer <= 0.0f) {
        gameSecondsTimer = 60.0f;
        gameMinuteTimer -= 1.0f;
        seconds = 60;
        if (gameMinuteTimer < 0.0f) {
            GameOver(false);
            gameSecondsTimer = 0.0f;
            gameMinuteTimer = 0.0f;
            seconds = 0;
        }
    } else {
        seconds = static_cast<int>(gameSecondsTimer);
    }
    if (gameUI) gameUI->SetGameTime(static_cast<int>(gameMinuteTimer), seconds);
}

void GameManager::KickTheFootball() {
    // One swipe, one shot: the swipe stays off until ResetFootball, SetPlayerID or the end of the
    // goal screen turns it on again.
    if (touchInput) touchInput->isEnabled = false;
    if (currentPlayerId >= 0 && currentPlayerId < static_cast<int>(players.size()) &&
        players[static_cast<std::size_t>(currentPlayerId)]) {
        players[static_cast<std::size_t>(currentPlayerId)]->KickTheBall();
    }
}

void GameManager::OnTouchDown() {
    if (miniMap) miniMap->setAlpha(0.45f);
}

void GameManager::OnTouchUp() {
    if (miniMap) miniMap->setAlpha(0.7f);
}

// Only turns the ball back and marks it as intercepted. The opponent who was hit schedules the
// ResetFootball call that takes the ball away, so a new caller has to arrange that return itself.
void GameManager::StopAndBounceFootball() {
    if (touchInput) touchInput->DisableAndReset();
    SoundManager::PlaySFX(enemyInerceptSFX, false);
    if (football) {
        football->StopWithGravity();
        football->isHitAnyEnemy = true;
    }
}

// Three uses: (true, false) after an interception takes a ball, (false, false) after going out
// takes time, and (false, true) for a new layout takes neither and works even after the match has
// ended.
void GameManager::ResetFootball(bool isEnemyHit, bool forceReset) {
    // A return the opponents scheduled before the end comes too late: no ball is taken, the
    // match does not end twice and the swipe stays off.
    if (isGameOver && !forceReset) return;
    // Comes before the ball count, because GameOver below turns the swipe off and must have the
    // last word.
    if (touchInput) touchInput->isEnabled = true;
    if (isEnemyHit) {
        numBallsLeft -= 1;
        if (gameUI) {
            gameUI->SetNumBallsLeft(numBallsLeft);
            gameUI->ShowBallLostPanel();
        }
        if (numBallsLeft <= 0) GameOver(true);
    } else if (!forceReset) {
        // The penalty is scaled by the clock's speed, so it is worth outOfBoundPenaltyTime seconds
        // of real play: 5 at speed 2 takes 10 seconds off the clock. RunClock deals with a result
        // below zero on its next running frame.
        gameSecondsTimer -= outOfBoundPenaltyTime * gameTimerSpeed;
        if (gameUI) gameUI->ShowOutOfBoundsPanel();
    }
    if (!football) return;
    football->ResetScaleAndOffset();
    if (currentPlayerId >= 0 && currentPlayerId < static_cast<int>(players.size()) &&
        players[static_cast<std::size_t>(currentPlayerId)]) {
        players[static_cast<std::size_t>(currentPlayerId)]->SetFootballPositionToPlayer(football);
    }
}

bool GameManager::isFootballHitAnyEnemy() {
    return football && football->isHitAnyEnemy;
}

void GameManager::OnGoalScored(bool /*isPlayerGoalPost*/) {
    // Holds the clock while the goal screen is up; the task in HideGoalScreen releases it.
    isTimerPaused = true;
    if (touchInput) touchInput->DisableAndReset();
    // Setting the ball to its own position stops the flight without moving it.
    if (football) football->StopAndSetPos(football->GetTransform().Position());
    SoundManager::PlaySFX(GoalCheerSFX, false);
    if (GoalScoredScreen) {
        if (auto* goalScreen = GoalScoredScreen->GetComponent<GoalScreenScript>()) {
            goalScreen->ResetAndShowGoalAnimation();
        }
        GoalScoredScreen->SetActive(true);
    }
    isGoalScreenVisible = true;
    numGoalScored += 1;
    if (gameUI) gameUI->SetScore(numGoalScored, oppositeScore);
    HideGoalScreen(kGoalScreenTime);
}

void GameManager::HideGoalScreen(float timeDelay) {
    StartTask(timeDelay, [this] {
        isGoalScreenVisible = false;
        isTimerPaused = false;
        if (GoalScoredScreen) GoalScoredScreen->SetActive(false);
        if (levelsOrder.empty()) return;
        // Read before currentLevel moves on, so LoadCurrentLevel knows which layout to hide. With
        // order 2 0 1 and position 2, prevLevel becomes 1, the position wraps to 0 and layout 2 is
        // shown again.
        prevLevel = levelsOrder[static_cast<std::size_t>(currentLevel)];
        currentLevel += 1;
        if (currentLevel > static_cast<int>(levelsOrder.size()) - 1) currentLevel = 0;
        LoadCurrentLevel();
        if (touchInput) touchInput->isEnabled = true;
    });
}

void GameManager::GameOver(bool isBallsEmpty) {
    // Set first: from here RunClock stands still and a late ResetFootball without force returns at
    // once, so neither can end the match a second time.
    isGameOver = true;
    if (touchInput) touchInput->DisableAndReset();
    if (football) football->StopAndSetPos(football->GetTransform().Position());
    if (isBallsEmpty) {
        Log::Write("Game Over - Reason Balls Empty");
        if (preGameoverPanelText) preGameoverPanelText->text = "Out of Balls !!";
    } else {
        Log::Write("Game Over");
        if (preGameoverPanelText) preGameoverPanelText->text = "Time's Up !!";
    }
    // Loading another screen drops this object, so the scores travel in these static values.
    SaveGameData::playerTeamScore = numGoalScored;
    SaveGameData::oppositeTeamScore = oppositeScore;
    ShowEndNotice(true);
    // The panel gets its figures now but stays hidden until the notice has been up for
    // kGameOverPanelDelay. Its last argument is true when time ran out and false when the balls
    // did.
    if (gameoverPanel)
        gameoverPanel->SetupGameOverScreen(numGoalScored, oppositeScore, !isBallsEmpty);
    HidePanelAndShowGameOverScreen(kGameOverPanelDelay);
}

void GameManager::HidePanelAndShowGameOverScreen(float timeDelay) {
    StartTask(timeDelay, [this] {
        ShowEndNotice(false);
        if (!gameoverPanel) return;
        gameoverPanel->PlayWinMusic();
        gameoverPanel->Object().SetActive(true);
    });
}

void GameManager::OnPauseButtonClicked() {
    if (gameUI) gameUI->ShowPauseScreen();
}

void GameManager::HidePauseMenu() {
    if (gameUI) gameUI->HidePauseScreen();
}

// Loads the active screen again, so Start runs afresh with a new shuffle. The hand-over scores are
// cleared, but oppositeTeamID is kept, so the opponent stays the same.
void GameManager::RestartGame() {
    SaveGameData::isPenaltyShootout = false;
    SaveGameData::playerTeamScore = 0;
    SaveGameData::oppositeTeamScore = 0;
    GetEngine().LoadScreen(GetEngine().ActiveScreen());
}

void GameManager::GotoMatchSelectScreen() {
    // An abandoned match that ended level must not send the next one to penalties.
    SaveGameData::isPenaltyShootout = false;
    GetEngine().LoadScreen(SaveGameData::IsPlayerQualifiedGroupStages() ? "MatchSelectKOScreen"
                                                                        : "MatchSelectScreen");
}

void GameManager::SwitchToMatchResultsScreen() {
    // This class only ever clears the flag, so it has to be set elsewhere before this call for the
    // penalties to follow.
    GetEngine().LoadScreen(SaveGameData::isPenaltyShootout ? "PenaltyGameplay"
                                                           : "MatchResultsScreen");
}

}  // namespace kickvale
