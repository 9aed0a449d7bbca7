/*
 * Fills one result row from two team ids and two scores, taking names and flags from the team
 * manager and skipping any widget the scene has not set.
 */
#include "tournament/MatchResultUI.h"

#include <string>

#include "career/TeamManager.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kickvale {

// The type is built once, on the first call. The strings are the names under which the fields and
// operations are registered.
const ComponentType& MatchResultUI::StaticType() {
    static const ComponentType type = TypeBuilder<MatchResultUI>("MatchResultUI")
                                          .Field("Team1Txt", &MatchResultUI::Team1Txt)
                                          .Field("Team2Txt", &MatchResultUI::Team2Txt)
                                          .Field("ScoreTxt", &MatchResultUI::ScoreTxt)
                                          .Field("Team1Flag", &MatchResultUI::Team1Flag)
                                          .Field("Team2Flag", &MatchResultUI::Team2Flag)
                                          .Field("TeamMgr", &MatchResultUI::TeamMgr)
                                          .Op("SetTeams", &MatchResultUI::SetTeams)
                                          .Op("SetScore", &MatchResultUI::SetScore)
                                          .Build();
    return type;
}

void MatchResultUI::SetTeams(int team1, int team2) {
    // Without a manager there is no source for names or flags, so the row keeps what it had.
    if (!TeamMgr) return;
    if (Team1Txt) Team1Txt->text = TeamMgr->GetShortName(team1);
    if (Team2Txt) Team2Txt->text = TeamMgr->GetShortName(team2);
    if (Team1Flag) Team1Flag->sprite = TeamMgr->GetFlag(team1);
    if (Team2Flag) Team2Flag->sprite = TeamMgr->GetFlag(team2);
}

// Needs no team manager. The bracket screen calls only SetTeams, as its ties have no score yet.
void MatchResultUI::SetScore(int leftScore, int rightScore) {
    if (ScoreTxt) ScoreTxt->text = std::to_string(leftScore) + "  " + std::to_string(rightScore);
}

}  // namespace kickvale
