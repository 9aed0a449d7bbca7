/*
 * Writes a team's flag, name and results into the widgets bound to the row, and skips a widget
 * that is not bound. The number of draws is not passed in: it is worked out from points and wins.
 * Awake hides the player marker and SetAsPlayer shows it, so SetAsPlayer has to come after Awake
 * for the marker to stay visible.
 */
#include "tournament/TeamRowPanelScript.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kickvale {

const ComponentType& TeamRowPanelScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<TeamRowPanelScript>("TeamRowPanelScript")
            .Field("flagImage", &TeamRowPanelScript::flagImage)
            .Field("playerIndicatorImage", &TeamRowPanelScript::playerIndicatorImage)
            .Field("teamShortNameText", &TeamRowPanelScript::teamShortNameText)
            .Field("pointsText", &TeamRowPanelScript::pointsText)
            .Field("numWinsText", &TeamRowPanelScript::numWinsText)
            .Field("numLosesText", &TeamRowPanelScript::numLosesText)
            .Field("goalDiffText", &TeamRowPanelScript::goalDiffText)
            .Field("numDrawsText", &TeamRowPanelScript::numDrawsText)
            .Op("SetAsPlayer", &TeamRowPanelScript::SetAsPlayer)
            .Build();
    return type;
}

// With 7 points and 2 wins, 7 - 6 leaves 1 draw; with 2 points and 1 win, the -1 is raised to 0.
// The arithmetic is done in long long because three times a large win count would overflow an int.
int TeamRowPanelScript::Draws(int pts, int wins) {
    const long long draws = static_cast<long long>(pts) - 3LL * wins;
    return static_cast<int>(std::clamp<long long>(draws, 0, std::numeric_limits<int>::max()));
}

void TeamRowPanelScript::Awake() {
    if (playerIndicatorImage) playerIndicatorImage->Object().SetActive(false);
}

// The id is not used: calling this on a row is what marks that row.
void TeamRowPanelScript::SetAsPlayer(int /*teamID*/) {
    Log::Write("Player Set");
    if (playerIndicatorImage) playerIndicatorImage->Object().SetActive(true);
}

void TeamRowPanelScript::SetupTeamInfo(const Sprite& flagspr, const std::string& teamName, int pts,
                                       int wins, int loses, int goaldiff) {
    if (flagImage) flagImage->sprite = flagspr;
    if (teamShortNameText) teamShortNameText->text = teamName;
    if (pointsText) pointsText->text = std::to_string(pts);
    if (numWinsText) numWinsText->text = std::to_string(wins);
    if (numLosesText) numLosesText->text = std::to_string(loses);
    if (goalDiffText) goalDiffText->text = std::to_string(goaldiff);
    if (numDrawsText) numDrawsText->text = std::to_string(Draws(pts, wins));
}

}  // namespace kickvale
