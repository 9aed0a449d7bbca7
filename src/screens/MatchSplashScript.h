#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class Image;
class TeamManager;
class Text;

// The screen before each of the player's matches: the stage, the match and both teams.
class MatchSplashScript : public ComponentOf<MatchSplashScript> {
public:
    static const ComponentType& StaticType();

    Text* Team1Text = nullptr;
    Text* Team2Text = nullptr;
    Image* Team1Flag = nullptr;
    Image* Team2Flag = nullptr;
    Text* MatchTitle = nullptr;
    Text* MatchSubTitle = nullptr;
    TeamManager* teamMgr = nullptr;

    void GotoGamePlayScreen();
    void GotoMatchSelectScreen();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kickvale
