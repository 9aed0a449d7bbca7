/*
 * Fills in the result panel of a match and runs the restart that sits behind an advert. Setting up
 * the panel writes the texts, decides on the restart button and the win music, and may raise the
 * shoot-out flag in SaveGameData. Separately, waking picks the ad unit and passes the panel to the
 * advert service as listener, and an ad is requested at start and again once initialisation
 * completes. A restart request shows the ad, and its completion callback clears the match state
 * and reloads the active screen.
 */
#include "screens/GameOverPanelScript.h"

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kickvale {
namespace {

void SetText(Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

// An unassigned label reads as empty, so the winner line is still written, only without a name.
std::string TextOf(const Text* label) {
    return label ? label->text : std::string();
}

}  // namespace

const ComponentType& GameOverPanelScript::StaticType() {
    using P = GameOverPanelScript;
    static const ComponentType type = TypeBuilder<P>("GameOverPanelScript")
                                          .Field("gameWinStatusText", &P::gameWinStatusText)
                                          .Field("reasonText", &P::reasonText)
                                          .Field("team1Text", &P::team1Text)
                                          .Field("team2Text", &P::team2Text)
                                          .Field("gamescoreText", &P::gamescoreText)
                                          .Field("teamMgr", &P::teamMgr)
                                          .Field("nextButton", &P::nextButton)
                                          .Field("restartGameButton", &P::restartGameButton)
                                          .Field("winnerMusic", &P::winnerMusic)
                                          .ReadOnly("isWinMusicPlay", &P::isWinMusicPlay)
                                          .Field("_androidAdUnitId", &P::_androidAdUnitId)
                                          .Field("_iOsAdUnitId", &P::_iOsAdUnitId)
                                          .ReadOnly("_adUnitId", &P::_adUnitId)
                                          .Op("SetupGameOverScreen", &P::SetupGameOverScreen)
                                          .Op("SetupPenaltyTitle", &P::SetupPenaltyTitle)
                                          .Op("PlayWinMusic", &P::PlayWinMusic)
                                          .Op("RestartGameWithAds", &P::RestartGameWithAds)
                                          .Build();
    return type;
}

void GameOverPanelScript::SetupGameOverScreen(int scoreLeft, int scoreRight, bool outOfTime) {
    // Cleared first, so a panel set up again does not keep the flag of an earlier win.
    isWinMusicPlay = false;
    CheckForRestartButton(scoreLeft, scoreRight);
    if (scoreLeft > scoreRight) isWinMusicPlay = true;
    // The names must be in the labels before the result line is built, because that line reads
    // them back from there. Without a team manager it uses whatever text the labels already hold.
    if (teamMgr) {
        SetText(team1Text, teamMgr->GetName(SaveGameData::GetPlayerTeamID()));
        SetText(team2Text, teamMgr->GetName(SaveGameData::oppositeTeamID));
    }
    SetText(gamescoreText, std::to_string(scoreLeft) + " " + std::to_string(scoreRight));
    // Left is the player's side and right the opponent's, so 2 and 1 announces team1Text and 1 and
    // 2 announces team2Text.
    if (scoreLeft > scoreRight) {
        SetText(gameWinStatusText, "Team " + TextOf(team1Text) + " wins !!");
    } else if (scoreLeft < scoreRight) {
        SetText(gameWinStatusText, "Team " + TextOf(team2Text) + " wins !!");
    } else if (SaveGameData::IsPlayerQualifiedGroupStages()) {
        // This method only ever raises the flag; the restart lowers it in
        // OnAdClosedOrLeftApplication.
        SaveGameData::isPenaltyShootout = true;
        SetText(gameWinStatusText, "Draw !! Penalty Shootout");
        SetText(nextButton, "Shootout!");
    } else {
        SetText(gameWinStatusText, "Draw Game !!");
    }
    SetText(reasonText, outOfTime ? "Time's up" : "Out of Balls");
}

// Overwrites the label that SetupGameOverScreen fills with the reason, so it has to be called
// after that method to have an effect.
void GameOverPanelScript::SetupPenaltyTitle() {
    SetText(reasonText, "Penalty Shootout");
}

void GameOverPanelScript::CheckForRestartButton(int scoreLeft, int scoreRight) {
    // A draw shows the button too, even one that leads to a shoot-out: 1 and 1 shows it, 2 and 1
    // hides it.
    if (restartGameButton) restartGameButton->SetActive(scoreRight >= scoreLeft);
}

void GameOverPanelScript::PlayWinMusic() {
    // The flag is false until SetupGameOverScreen has recorded a win, so calling this earlier
    // plays nothing.
    if (isWinMusicPlay) SoundManager::PlaySFX(winnerMusic, false);
}

void GameOverPanelScript::Awake() {
    Backend& backend = GetEngine().GetBackend();
    // Chosen before Initialize is called, because OnInitializationComplete loads the ad by this
    // id.
    _adUnitId = backend.System().RunsOnIOS() ? _iOsAdUnitId : _androidAdUnitId;
    backend.Adverts().Initialize(kAdvertGameId, false, *this, AliveToken());
}

// Requests an ad without waiting for initialisation to be reported; OnInitializationComplete
// requests it again.
void GameOverPanelScript::Start() {
    LoadAd();
}

void GameOverPanelScript::LoadAd() {
    Log::Write("Loading Ad: " + _adUnitId);
    GetEngine().GetBackend().Adverts().Load(_adUnitId, *this, AliveToken());
}

void GameOverPanelScript::ShowAd() {
    Log::Write("Showing Ad: " + _adUnitId);
    GetEngine().GetBackend().Adverts().Show(_adUnitId, *this, AliveToken());
}

// Only shows the ad; the restart itself is left to OnAdUnitShowComplete.
void GameOverPanelScript::RestartGameWithAds() {
    Log::Write("Restart Game With Ads");
    ShowAd();
}

void GameOverPanelScript::OnInitializationComplete() {
    Log::Write("Advertising initialisation complete.");
    LoadAd();
}

void GameOverPanelScript::OnInitializationFailed(const std::string& errorKind,
                                                 const std::string& message) {
    Log::Write("Advertising initialisation failed: " + errorKind + " - " + message);
}

// Loading needs no reaction, as the ad is shown only when a restart is asked for.
void GameOverPanelScript::OnAdUnitLoaded(const std::string& /*adUnitId*/) {}

void GameOverPanelScript::OnAdUnitFailedToLoad(const std::string& adUnitId,
                                               const std::string& errorKind,
                                               const std::string& message) {
    Log::Write("Error loading Ad Unit: " + adUnitId + " - " + errorKind + " - " + message);
}

// A failed show is logged and nothing else: the scores, the flag and the screen stay as they are.
void GameOverPanelScript::OnAdUnitShowFailure(const std::string& adUnitId,
                                              const std::string& errorKind,
                                              const std::string& message) {
    Log::Write("Error showing Ad Unit " + adUnitId + ": " + errorKind + " - " + message);
}

void GameOverPanelScript::OnAdUnitShowStart(const std::string& /*adUnitId*/) {}

void GameOverPanelScript::OnAdUnitShowClick(const std::string& /*adUnitId*/) {}

// The completion state is ignored, so a skipped ad restarts the match just as a finished one does.
void GameOverPanelScript::OnAdUnitShowComplete(const std::string& /*adUnitId*/,
                                               AdShowCompletion /*state*/) {
    OnAdClosedOrLeftApplication();
}

void GameOverPanelScript::OnAdClosedOrLeftApplication() {
    // These are static members that outlive the screen, so they are cleared before the load;
    // otherwise the new match could begin with the old score or as a shoot-out.
    SaveGameData::isPenaltyShootout = false;
    SaveGameData::playerTeamScore = 0;
    SaveGameData::oppositeTeamScore = 0;
    GetEngine().LoadScreen(GetEngine().ActiveScreen());
}

}  // namespace kickvale
