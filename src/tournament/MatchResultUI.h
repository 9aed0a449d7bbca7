#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class Image;
class TeamManager;
class Text;

// One result row: two teams' short names and flags with a score between them.
class MatchResultUI : public ComponentOf<MatchResultUI> {
public:
    static const ComponentType& StaticType();

    Text* Team1Txt = nullptr;
    Text* Team2Txt = nullptr;
    Text* ScoreTxt = nullptr;
    Image* Team1Flag = nullptr;
    Image* Team2Flag = nullptr;
    TeamManager* TeamMgr = nullptr;

    void SetTeams(int team1, int team2);
    // "2  1": the two scores with two spaces between them.
    void SetScore(int leftScore, int rightScore);
};

}  // namespace kickvale
