#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kickvale {

class MatchResultUI;
class Text;

// The bracket screen: the knockout round the player plays next, every tie of it, and the
// player's opponent handed over to the splash.
class KnockoutMatchScreen : public ComponentOf<KnockoutMatchScreen> {
public:
    static const ComponentType& StaticType();

    std::vector<MatchResultUI*> matchRows;  // row 0: the player's tie
    Text* KOTitleText = nullptr;

    void SetupKnouckoutMatches();
    void DisableMatchesRows();
    void SetupKO16Matches();
    void SetupKO8Matches();
    void SetupKOSemiMatches();
    void SetupKOFinalMatches();
    void SetupKOLosersFinalMatches();
    void GotoMatchSplashScreen();
    void GotoMainMenu();

protected:
    void Start() override;
    void Update() override;

private:
    void SetupRound(const std::string& prefix, int ties);
    void ShowRow(std::size_t row, int team1, int team2);
};

}  // namespace kickvale
