#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kickvale {

class SceneObject;
class TeamManager;
class Text;
struct AudioClip;

// The HUD of both match screens: clock, score, balls left, both short names and the penalty
// marks, the short out-of-bounds and ball-lost notices, and the pause screen with its music
// and sound switches. It only shows what the controllers pass in; its one state is the pause.
class GameUIScript : public ComponentOf<GameUIScript> {
public:
    static const ComponentType& StaticType();

    static constexpr float kNoticeTime = 1.5f;

    bool isPauseScreenActive = false;
    SceneObject* PauseScreen = nullptr;
    Text* ScoreText = nullptr;
    Text* GameTimeText = nullptr;
    Text* Team1Text = nullptr;
    Text* Team2Text = nullptr;
    Text* GoalScoreText = nullptr;
    Text* NumBallsLeftText = nullptr;
    TeamManager* teamMgr = nullptr;
    SceneObject* OutofBoundsPanel = nullptr;
    SceneObject* BallLostPanel = nullptr;
    Text* TeamPenaltyScore1Text = nullptr;
    Text* TeamPenaltyScore2Text = nullptr;
    Text* MusicText = nullptr;
    Text* SFXText = nullptr;
    const AudioClip* buttonClickSFX = nullptr;

    void SetGameTime(int minutes, int seconds);
    void SetScore(int scoreLeft, int scoreRight);
    void SetNumBallsLeft(int numBallsLeft);
    // One mark per kick: 0 not taken "- ", 1 scored "O ", -1 missed "X ".
    void SetupPenaltyScoreUI(const std::vector<int>& playerScore, const std::vector<int>& oppScore);
    void ShowPauseScreen();
    void HidePauseScreen();
    void ShowOutOfBoundsPanel();
    void ShowBallLostPanel();
    void ToggleMusic();
    void ToggleSFX();

    static std::string PenaltyMarks(const std::vector<int>& marks, std::size_t count);

protected:
    void Start() override;

private:
    void SetupTeamTexts();
    void ShowSwitchCaptions();
    void HideOutOfBounds(float delay);
    void HideBallLost(float delay);
};

}  // namespace kickvale
