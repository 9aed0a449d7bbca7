/*
 * Runs the shoot-out as a loop of timed steps. LoadPenaltyLevel shows the kicking side's layout
 * and readies its figures, a notice holds play back, and a delayed task opens the kick. The first
 * accepted outcome closes the kick, marks it through RecordKick and goes on to
 * CheckForNextPenalty, which flips the turn and leads to another LoadPenaltyLevel or to GameOver.
 * These steps share isPlayerPenaltyTurn, penaltyCount and isKickOpen, so an outcome has to be
 * recorded before the turn is flipped.
 */
#include "penalty/PenaltyGameManager.h"

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "match/EnemyPlayerScript.h"
#include "match/FootBallScript.h"
#include "match/GoalPostScript.h"
#include "match/LevelScript.h"
#include "match/PlayerScript.h"
#include "match/TouchDragInput.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "presentation/ParticleEmitter2D.h"
#include "presentation/TeamJerseyData.h"
#include "screens/GameOverPanelScript.h"
#include "screens/GameUIScript.h"

namespace kickvale {
namespace {

void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Gives null for a layout that is not set, so callers test the result instead of the layout.
LevelScript* LevelOf(SceneObject* layout) {
    return layout ? layout->GetComponent<LevelScript>() : nullptr;
}

}  // namespace

const ComponentType& PenaltyGameManager::StaticType() {
    using P = PenaltyGameManager;
    static const ComponentType type =
        TypeBuilder<P>("PenaltyGameManager")
            .Field("football", &P::football)
            .Field("GoalCheerSFX", &P::GoalCheerSFX)
            .Field("CrowdAmbience", &P::CrowdAmbience)
            .Field("enemyInerceptSFX", &P::enemyInerceptSFX)
            .Field("gameUI", &P::gameUI)
            .Field("teamJerseyData", &P::teamJerseyData)
            .Field("gameoverPanel", &P::gameoverPanel)
            .ReadOnly("isGameOver", &P::isGameOver)
            .ReadOnly("isGameStarted", &P::isGameStarted)
            .Field("touchInput", &P::touchInput)
            .Field("NotifyPanel", &P::NotifyPanel)
            .Field("footballResetPos", &P::footballResetPos)
            .Field("notifytext", &P::notifytext)
            .Field("PlayerPenaltyLevel", &P::PlayerPenaltyLevel)
            .Field("EnemyPenaltyLevel", &P::EnemyPenaltyLevel)
            .Field("shooterPlayerScript", &P::shooterPlayerScript)
            .Field("goaliePlayerScript", &P::goaliePlayerScript)
            .Field("goalieEnemyScript", &P::goalieEnemyScript)
            .Field("shooterEnemyScript", &P::shooterEnemyScript)
            .ReadOnly("isPlayerPenaltyTurn", &P::isPlayerPenaltyTurn)
            .ReadOnly("penaltyPlayerGoalsCount", &P::penaltyPlayerGoalsCount)
            .ReadOnly("penaltyEnemyGoalsCount", &P::penaltyEnemyGoalsCount)
            .ReadOnly("penaltyCount", &P::penaltyCount)
            .ReadOnly("isSuddenDeath", &P::isSuddenDeath)
            .ReadOnly("penaltyPlayerScore", &P::penaltyPlayerScore)
            .ReadOnly("penaltyEnemyScore", &P::penaltyEnemyScore)
            .Field("teamMgr", &P::teamMgr)
            .Field("playerPost", &P::playerPost)
            .Field("enemyPost", &P::enemyPost)
            .Field("shortNoticePanel", &P::shortNoticePanel)
            .Field("shortNoticeText", &P::shortNoticeText)
            .ReadOnly("isKickOpen", &P::isKickOpen)
            .Field("suddenDeathLabel", &P::suddenDeathLabel)
            .Field("goalConfetti", &P::goalConfetti)
            .Op("EnemyKickTheFootball", &P::EnemyKickTheFootball)
            .Op("OnMovePlayerByAngle", &P::OnMovePlayerByAngle)
            .Op("OnPlayerSavedGoal", &P::OnPlayerSavedGoal)
            .Op("OnEnemySavedGoal", &P::OnEnemySavedGoal)
            .Op("OnOutofBounds", &P::OnOutofBounds)
            .Op("OnGoalScored", &P::OnGoalScored)
            .Op("OnPauseButtonClicked", &P::OnPauseButtonClicked)
            .Op("HidePauseMenu", &P::HidePauseMenu)
            .Op("GotoMatchSelectScreen", &P::GotoMatchSelectScreen)
            .Op("SwitchToMatchResultsScreen", &P::SwitchToMatchResultsScreen)
            .Build();
    return type;
}

void PenaltyGameManager::Start() {
    Log::Write("Penalty Manager Start");
    // No scene object hosts the banner in this engine: the platform's banner service does.
    GetEngine().GetBackend().Banner().Hide();
    SoundManager::StopBGM();
    SoundManager::SetBGMVolume(0.25f);
    SoundManager::PlayBGM(CrowdAmbience);
    // Both layouts get their jerseys once, here; later turns only switch which of the two is
    // shown.
    if (LevelScript* level = LevelOf(PlayerPenaltyLevel)) level->SetupPlayersJersey(teamJerseyData);
    if (LevelScript* level = LevelOf(EnemyPenaltyLevel)) level->SetupPlayersJersey(teamJerseyData);
    SetShown(suddenDeathLabel, false);
    ShowMarks();
    if (touchInput) touchInput->SetPenaltyManager(this);
    LoadPenaltyLevel();
}

void PenaltyGameManager::ShowMarks() {
    if (!gameUI) return;
    gameUI->SetupPenaltyScoreUI(penaltyPlayerScore, penaltyEnemyScore);
    // The marks are cleared in sudden death; the goal counts run on, so they are shown too.
    gameUI->SetScore(penaltyPlayerGoalsCount, penaltyEnemyGoalsCount);
}

// Relies on isPlayerPenaltyTurn already naming the side about to kick: it is true by default for
// the first kick, and CheckForNextPenalty flips it before it schedules this call.
void PenaltyGameManager::LoadPenaltyLevel() {
    HideShortNoticePanel();
    Log::Write("LoadPenaltyLevel");
    if (isPlayerPenaltyTurn) {
        SetShown(EnemyPenaltyLevel, false);
        SetShown(PlayerPenaltyLevel, true);
        // Old routines are cleared before SetupPlayerForPenalty calls ForceStartMoving, so the
        // clearing cannot cancel the patrol of the new turn.
        if (goalieEnemyScript) goalieEnemyScript->ClearRoutines();
    } else {
        SetShown(EnemyPenaltyLevel, true);
        SetShown(PlayerPenaltyLevel, false);
        if (LevelScript* level = LevelOf(PlayerPenaltyLevel)) level->ClearEnemyRoutines();
    }
    SetupPlayerForPenalty();
    ShowTurnTextPanel();
}

void PenaltyGameManager::SetupPlayerForPenalty() {
    if (isPlayerPenaltyTurn) {
        Log::Write("Player's Turn");
        if (shooterPlayerScript) {
            shooterPlayerScript->SetPenaltyManager(this);
            shooterPlayerScript->isEnabled = true;
        }
        if (goalieEnemyScript) {
            goalieEnemyScript->penaltyGameManager = this;
            goalieEnemyScript->ForceStartMoving();
        }
        // The aiming arrow belongs to shooting; on the opponent's turn the same drag moves the
        // goalkeeper, and the arrow is switched off.
        if (touchInput) touchInput->isArrowIndicatorDisabled = false;
        if (football) football->ResetScaleAndOffset();
        if (shooterPlayerScript) shooterPlayerScript->SetFootballPositionToPlayer(football);
        return;
    }
    Log::Write("Enemy's Turn");
    if (goaliePlayerScript) {
        goaliePlayerScript->SetPenaltyManager(this);
        goaliePlayerScript->isEnabled = true;
        goaliePlayerScript->SetAsGoalKeeper();
    }
    if (goalieEnemyScript) goalieEnemyScript->ClearRoutines();
    if (shooterEnemyScript) {
        shooterEnemyScript->SetAsShooter();
        // A kick decided before his shot leaves him armed: he waits for his own kick to open.
        shooterEnemyScript->isReadyToShoot = false;
        shooterEnemyScript->penaltyGameManager = this;
        shooterEnemyScript->SetFootballPositionToEnemy(football);
    }
    if (football) football->ResetScaleAndOffset();
    if (touchInput) touchInput->isArrowIndicatorDisabled = true;
}

// Input stays off while the notice is up, so a drag made during it can neither shoot nor move the
// goalkeeper; the task started at the end turns it on again.
void PenaltyGameManager::ShowTurnTextPanel() {
    if (touchInput) touchInput->isEnabled = false;
    SetShown(NotifyPanel, true);
    if (notifytext) {
        if (isPlayerPenaltyTurn) {
            notifytext->text = "Your Turn !";
        } else {
            const std::string name = teamMgr ? teamMgr->GetName(SaveGameData::oppositeTeamID) : "";
            notifytext->text = name + "'s Turn !";
        }
    }
    EnablePenaltyAfterDelay(kTurnNoticeTime);
}

// Opens the kick in one callback: posts, input, the opponent's taker and isKickOpen all change
// together. After an ordinary outcome the wait is 2.5 s for the next load plus 2.5 s for the
// notice, so about 5 s pass before another outcome can count.
void PenaltyGameManager::EnablePenaltyAfterDelay(float timeDelay) {
    StartTask(timeDelay, [this] {
        // OnGoalScored switches both posts off, so they have to be switched on again for every
        // kick.
        if (playerPost) playerPost->isEnabled = true;
        if (enemyPost) enemyPost->isEnabled = true;
        SetShown(NotifyPanel, false);
        if (touchInput) touchInput->isEnabled = true;
        if (!isPlayerPenaltyTurn && shooterEnemyScript) shooterEnemyScript->isReadyToShoot = true;
        isKickOpen = true;
    });
}

// Adds half a turn in radians, so the ball is sent opposite to the angle handed in: 0 becomes
// about 3.14.
void PenaltyGameManager::EnemyKickTheFootball(float angle) {
    if (football) football->ShootFootball(angle + 3.1415927f);
}

// Works in degrees and only on the opponent's turn, when the player keeps goal. Both limits are
// included: 30 and -90 pass true to MovePlayer, 120 passes false.
void PenaltyGameManager::OnMovePlayerByAngle(float angle) {
    if (isPlayerPenaltyTurn || !goaliePlayerScript) return;
    goaliePlayerScript->MovePlayer(angle >= -90.0f && angle <= 90.0f);
}

void PenaltyGameManager::StopFootballWhereItIs() {
    if (football) football->StopAndSetPos(football->GetTransform().Position());
}

// The post that was hit plays no part: the goal goes to the side whose turn it is. Either side's
// goal comes through here.
void PenaltyGameManager::OnGoalScored(bool /*isPlayerGoalPost*/) {
    if (!isKickOpen) return;
    // Closed before anything else, so a further contact of the same ball, with a post, a
    // goalkeeper or the bounds, cannot be counted as a second outcome.
    isKickOpen = false;
    Log::Write(isPlayerPenaltyTurn ? "Player Scored!" : "Enemy Scored");
    if (touchInput) touchInput->DisableAndReset();
    StopFootballWhereItIs();
    SoundManager::PlaySFX(GoalCheerSFX, false);
    if (playerPost) playerPost->isEnabled = false;
    if (enemyPost) enemyPost->isEnabled = false;
    ShowShortNoticePanel("GOALLLL !!");
    // Reads the turn, so it has to run before CheckForNextPenalty flips it.
    if (isPlayerPenaltyTurn && goalConfetti)
        ParticleEmitter2D::PlayAll(*goalConfetti, kConfettiTime);
    RecordKick(true);
    CheckForNextPenalty();
}

// Counts only on the opponent's turn, and writes a failed kick into the opponent's marks, not a
// point for the player.
void PenaltyGameManager::OnPlayerSavedGoal() {
    // The ball laid at the player's own taker's feet is no save.
    if (isPlayerPenaltyTurn || !isKickOpen) return;
    isKickOpen = false;
    Log::Write("Player Saved Goal");
    if (touchInput) touchInput->isEnabled = false;
    ShowShortNoticePanel("SAVED !!");
    StopFootballWhereItIs();
    RecordKick(false);
    CheckForNextPenalty();
}

// The mirror of OnPlayerSavedGoal: it counts only on the player's turn and marks the player's kick
// as failed.
void PenaltyGameManager::OnEnemySavedGoal() {
    if (!isPlayerPenaltyTurn || !isKickOpen) return;
    isKickOpen = false;
    Log::Write("Goal Saved by Enemy");
    if (touchInput) touchInput->isEnabled = false;
    SoundManager::PlaySFX(enemyInerceptSFX, false);
    ShowShortNoticePanel("SAVED !!");
    StopFootballWhereItIs();
    RecordKick(false);
    CheckForNextPenalty();
}

// Either side can miss, so only the open kick is checked here, not the turn.
void PenaltyGameManager::OnOutofBounds() {
    if (!isKickOpen) return;
    isKickOpen = false;
    Log::Write("Out of Bounds");
    if (touchInput) touchInput->isEnabled = false;
    if (football) {
        // Unlike a goal or a save, a miss brings the ball back to the reset position; without one
        // it stops where it is.
        football->StopAndSetPos(footballResetPos ? footballResetPos->Position()
                                                 : football->GetTransform().Position());
    }
    ShowShortNoticePanel("Missed !!");
    RecordKick(false);
    CheckForNextPenalty();
}

// Marks are 1 for a goal, -1 for a save or miss and 0 for a kick not yet taken. Both kicks of a
// round use the same slot, because penaltyCount moves on only after the opponent's kick: in the
// third round it is 2 for both teams.
void PenaltyGameManager::RecordKick(bool isGoal) {
    std::vector<int>& marks = isPlayerPenaltyTurn ? penaltyPlayerScore : penaltyEnemyScore;
    // The range check guards only the mark; a goal is added to the running count even when there
    // is no slot for it.
    if (penaltyCount >= 0 && penaltyCount < static_cast<int>(marks.size())) {
        marks[static_cast<std::size_t>(penaltyCount)] = isGoal ? 1 : -1;
    }
    if (!isGoal) return;
    if (isPlayerPenaltyTurn) {
        penaltyPlayerGoalsCount += 1;
    } else {
        penaltyEnemyGoalsCount += 1;
    }
}

void PenaltyGameManager::CheckForNextPenalty() {
    ShowMarks();
    // Remembered before the flip, since the checks below need to know who has just kicked. The
    // opponent kicks second, so his kick completes the round.
    const bool wasEnemyKick = !isPlayerPenaltyTurn;
    if (wasEnemyKick) penaltyCount += 1;
    isPlayerPenaltyTurn = !isPlayerPenaltyTurn;

    if (isSuddenDeath) {
        if (wasEnemyKick) {
            // The totals are level when sudden death begins and after each undecided round, so
            // comparing them decides the latest round alone. From 4:4, a goal and a miss give 5:4
            // and end it; two goals give 5:5 and play goes on.
            if (penaltyPlayerGoalsCount != penaltyEnemyGoalsCount) {
                Log::Write(penaltyPlayerGoalsCount > penaltyEnemyGoalsCount ? "Player Won"
                                                                            : "Enemy Won");
                GameOver();
                return;
            }
            Log::Write("Penalty Draw. Second Sudden Death");
            // Five level rounds fill the marks, so a new block starts with empty ones.
            // StartSuddenDeath schedules the next kick itself, and returning here keeps a second
            // load from being started.
            if (penaltyCount >= kKicksPerBlock) {
                StartSuddenDeath();
                return;
            }
        }
    } else if (penaltyCount >= kKicksPerBlock) {
        Log::Write("Penalty 5 times done. Check for Score");
        // Reached only after the opponent's fifth kick, when penaltyCount goes from 4 to 5. There
        // is no early finish: a side leading 3:0 after three rounds still plays the remaining two.
        // At the end 3:2 finishes the shoot-out and 3:3 leads to sudden death.
        if (penaltyPlayerGoalsCount > penaltyEnemyGoalsCount) {
            Log::Write("Player Won");
            GameOver();
        } else if (penaltyPlayerGoalsCount == penaltyEnemyGoalsCount) {
            Log::Write("Penalty Draw");
            StartSuddenDeath();
        } else {
            Log::Write("Enemy Won");
            GameOver();
        }
        // Each branch above has already scheduled what follows; falling through would load another
        // kick on top of it.
        return;
    }
    LoadNextPenaltyAfterDelay(kNextKickDelay);
}

// Also runs again after every five undecided rounds. The goal counts are kept, as they become the
// final score, and the turn has already passed back to the player's team.
void PenaltyGameManager::StartSuddenDeath() {
    isSuddenDeath = true;
    penaltyCount = 0;
    for (int& mark : penaltyPlayerScore) mark = 0;
    for (int& mark : penaltyEnemyScore) mark = 0;
    SetShown(suddenDeathLabel, true);
    ShowMarks();
    LoadNextPenaltyAfterDelay(kNextKickDelay);
}

void PenaltyGameManager::LoadNextPenaltyAfterDelay(float timeDelay) {
    StartTask(timeDelay, [this] { LoadPenaltyLevel(); });
}

// No further kick is scheduled and isKickOpen is already false, so late reports from the ball
// change nothing.
void PenaltyGameManager::GameOver() {
    isGameOver = true;
    HideShortNoticePanel();
    if (touchInput) touchInput->DisableAndReset();
    // Sudden death goals are included: 4:4 after five rounds, then one round won, is stored as
    // 5:4.
    SaveGameData::playerTeamScore = penaltyPlayerGoalsCount;
    SaveGameData::oppositeTeamScore = penaltyEnemyGoalsCount;
    if (gameoverPanel) {
        // The panel is filled in at once but shown only after the delay, so it is complete when it
        // appears.
        gameoverPanel->SetupGameOverScreen(penaltyPlayerGoalsCount, penaltyEnemyGoalsCount, false);
        gameoverPanel->SetupPenaltyTitle();
    }
    ShowGameOverScreen(kGameOverPanelDelay);
}

void PenaltyGameManager::ShowGameOverScreen(float timeDelay) {
    StartTask(timeDelay, [this] {
        if (!gameoverPanel) return;
        gameoverPanel->PlayWinMusic();
        gameoverPanel->Object().SetActive(true);
    });
}

// Widens the panel along x from the zero width left by HideShortNoticePanel. The easing runs
// slightly past full width before settling at 1.
void PenaltyGameManager::ShowShortNoticePanel(const std::string& text) {
    if (shortNoticeText) shortNoticeText->text = text;
    if (!shortNoticePanel) return;
    GetEngine().Tweens().ScaleAxisTo(*shortNoticePanel, 0, 1.0f, kNoticeScaleTime, Ease::OutBack);
}

// Hides by zero width and leaves the object active, so the next notice needs only the scale tween.
void PenaltyGameManager::HideShortNoticePanel() {
    if (shortNoticePanel) shortNoticePanel->transform.SetLocalScale({0.0f, 1.0f, 1.0f});
}

// A back press while the pause screen is already up is left alone here.
void PenaltyGameManager::Update() {
    if (GetEngine().Input().backPressed && gameUI && !gameUI->isPauseScreenActive) {
        gameUI->ShowPauseScreen();
    }
}

void PenaltyGameManager::OnPauseButtonClicked() {
    if (gameUI) gameUI->ShowPauseScreen();
}

void PenaltyGameManager::HidePauseMenu() {
    if (gameUI) gameUI->HidePauseScreen();
}

void PenaltyGameManager::GotoMatchSelectScreen() {
    // The flag sits in the shared save data and outlives this screen, so both ways out clear it
    // before loading the next one.
    SaveGameData::isPenaltyShootout = false;
    GetEngine().LoadScreen(SaveGameData::IsPlayerQualifiedGroupStages() ? "MatchSelectKOScreen"
                                                                        : "MatchSelectScreen");
}

void PenaltyGameManager::SwitchToMatchResultsScreen() {
    SaveGameData::isPenaltyShootout = false;
    GetEngine().LoadScreen("MatchResultsScreen");
}

}  // namespace kickvale
