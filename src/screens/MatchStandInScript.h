#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class TeamManager;
class Text;

// Stands in for the shoot-out until it is built: it names the two teams and offers the outcomes
// of a finished shoot-out, handing the score over as the real one will, so the whole road of
// screens can be walked.
class MatchStandInScript : public ComponentOf<MatchStandInScript> {
public:
    static const ComponentType& StaticType();

    TeamManager* teamMgr = nullptr;
    Text* Team1Text = nullptr;
    Text* Team2Text = nullptr;

    // A shoot-out's goal counts; always on to the results.
    void FinishShootout(int playerGoals, int opponentGoals);
    // Abandons the match, back to the group table or the bracket.
    void GotoMatchSelectScreen();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kickvale
