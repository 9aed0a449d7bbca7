/*
 * Drives the display during a match: score, clock, balls left, team names, penalty rows, notices
 * and the pause screen. Values are pushed in through setters that write straight to a label and
 * keep no copy of the number. The sound switches act on SoundManager, which holds the muted state,
 * and the captions are read back from it after each change. A notice shows its panel and schedules
 * a task that hides it again. Labels and panels may be unassigned, since the small helpers skip
 * null pointers.
 */
#include "screens/GameUIScript.h"

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kickvale {
namespace {

void SetText(Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

const ComponentType& GameUIScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<GameUIScript>("GameUIScript")
            .ReadOnly("isPauseScreenActive", &GameUIScript::isPauseScreenActive)
            .Field("PauseScreen", &GameUIScript::PauseScreen)
            .Field("ScoreText", &GameUIScript::ScoreText)
            .Field("GameTimeText", &GameUIScript::GameTimeText)
            .Field("Team1Text", &GameUIScript::Team1Text)
            .Field("Team2Text", &GameUIScript::Team2Text)
            .Field("GoalScoreText", &GameUIScript::GoalScoreText)
            .Field("NumBallsLeftText", &GameUIScript::NumBallsLeftText)
            .Field("teamMgr", &GameUIScript::teamMgr)
            .Field("OutofBoundsPanel", &GameUIScript::OutofBoundsPanel)
            .Field("BallLostPanel", &GameUIScript::BallLostPanel)
            .Field("TeamPenaltyScore1Text", &GameUIScript::TeamPenaltyScore1Text)
            .Field("TeamPenaltyScore2Text", &GameUIScript::TeamPenaltyScore2Text)
            .Field("MusicText", &GameUIScript::MusicText)
            .Field("SFXText", &GameUIScript::SFXText)
            .Field("buttonClickSFX", &GameUIScript::buttonClickSFX)
            .Op("SetGameTime", &GameUIScript::SetGameTime)
            .Op("SetScore", &GameUIScript::SetScore)
            .Op("SetNumBallsLeft", &GameUIScript::SetNumBallsLeft)
            .Op("ShowPauseScreen", &GameUIScript::ShowPauseScreen)
            .Op("HidePauseScreen", &GameUIScript::HidePauseScreen)
            .Op("ShowOutOfBoundsPanel", &GameUIScript::ShowOutOfBoundsPanel)
            .Op("ShowBallLostPanel", &GameUIScript::ShowBallLostPanel)
            .Op("ToggleMusic", &GameUIScript::ToggleMusic)
            .Op("ToggleSFX", &GameUIScript::ToggleSFX)
            .Build();
    return type;
}

void GameUIScript::Start() {
    // Hidden directly and not through HidePauseScreen, which would also play the button click.
    SetShown(PauseScreen, false);
    ShowSwitchCaptions();
    SetupTeamTexts();
}

void GameUIScript::SetupTeamTexts() {
    // Without a team manager both names are empty, and the labels are cleared rather than left
    // with their earlier text.
    const std::string player =
        teamMgr ? teamMgr->GetShortName(SaveGameData::GetPlayerTeamID()) : std::string();
    const std::string opponent =
        teamMgr ? teamMgr->GetShortName(SaveGameData::oppositeTeamID) : std::string();
    SetText(Team1Text, player);
    SetText(Team2Text, opponent);
    // Logs the text the label now holds, or the looked-up name when no label is assigned.
    Log::Write("Player Team is " + (Team1Text ? Team1Text->text : player));
    Log::Write("Opposite Team is " + (Team2Text ? Team2Text->text : opponent));
}

// The captions are derived from the muted state, so this has to run after every change to it as
// well as at start.
void GameUIScript::ShowSwitchCaptions() {
    SetText(MusicText, std::string("Music:") + (SoundManager::IsMusicMuted() ? "off" : "on"));
    SetText(SFXText, std::string("Sound:") + (SoundManager::IsSFXMuted() ? "off" : "on"));
}

void GameUIScript::SetGameTime(int minutes, int seconds) {
    SetText(GameTimeText, std::to_string(minutes) + ":" + std::to_string(seconds));
}

void GameUIScript::SetScore(int scoreLeft, int scoreRight) {
    SetText(ScoreText, std::to_string(scoreLeft) + " " + std::to_string(scoreRight));
}

void GameUIScript::SetNumBallsLeft(int numBallsLeft) {
    SetText(NumBallsLeftText, std::to_string(numBallsLeft));
}

// Writes 0 as a dash, -1 as X and 1 as O, each followed by a space, and adds nothing for other
// values. The marks {1, -1, 0} with count 3 give "O X - ".
std::string GameUIScript::PenaltyMarks(const std::vector<int>& marks, std::size_t count) {
    std::string row;
    // count may be larger than the list, so the size test keeps the index in range: count 5 with
    // three marks reads three.
    for (std::size_t i = 0; i < count && i < marks.size(); ++i) {
        if (marks[i] == 0) row += "- ";
        if (marks[i] == -1) row += "X ";
        if (marks[i] == 1) row += "O ";
    }
    return row;
}

void GameUIScript::SetupPenaltyScoreUI(const std::vector<int>& playerScore,
                                       const std::vector<int>& oppScore) {
    // The player's row sets the length; a shorter opponent row simply ends early.
    SetText(TeamPenaltyScore1Text, PenaltyMarks(playerScore, playerScore.size()));
    // An opponent row longer than the player's is cut off: with five marks against six, the sixth
    // is not shown.
    SetText(TeamPenaltyScore2Text, PenaltyMarks(oppScore, playerScore.size()));
}

// Sets the screen and the flag only; the match clock is not touched here.
void GameUIScript::ShowPauseScreen() {
    SoundManager::PlaySFXRandomized(buttonClickSFX);
    SetShown(PauseScreen, true);
    isPauseScreenActive = true;
}

void GameUIScript::HidePauseScreen() {
    SoundManager::PlaySFXRandomized(buttonClickSFX);
    SetShown(PauseScreen, false);
    isPauseScreenActive = false;
}

void GameUIScript::ToggleMusic() {
    SoundManager::PlaySFXRandomized(buttonClickSFX);
    // The state is asked of SoundManager at each press, so no copy kept here can disagree with it.
    if (SoundManager::IsMusicMuted()) {
        SoundManager::EnableMusicImmediate();
    } else {
        SoundManager::DisableMusicImmediate();
    }
    ShowSwitchCaptions();
}

void GameUIScript::ToggleSFX() {
    if (SoundManager::IsSFXMuted()) {
        SoundManager::EnableSoundImmediate();
    } else {
        SoundManager::DisableSoundImmediate();
    }
    // Played after the switch, so the click is requested under the new setting, whereas
    // ToggleMusic requests it first.
    SoundManager::PlaySFXRandomized(buttonClickSFX);
    ShowSwitchCaptions();
}

void GameUIScript::ShowOutOfBoundsPanel() {
    SetShown(OutofBoundsPanel, true);
    // The panel takes itself down after kNoticeTime, so callers need not close it. The ball-lost
    // notice has its own panel and task, and the two can be up together.
    HideOutOfBounds(kNoticeTime);
}

void GameUIScript::ShowBallLostPanel() {
    SetShown(BallLostPanel, true);
    HideBallLost(kNoticeTime);
}

void GameUIScript::HideOutOfBounds(float delay) {
    // The panel pointer is read when the task runs, not when it is scheduled, so the null check
    // applies at that moment.
    StartTask(delay, [this] { SetShown(OutofBoundsPanel, false); });
}

void GameUIScript::HideBallLost(float delay) {
    StartTask(delay, [this] { SetShown(BallLostPanel, false); });
}

}  // namespace kickvale
