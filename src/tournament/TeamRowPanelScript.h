#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace kickvale {

class Image;
class Text;

// One row of the group table.
class TeamRowPanelScript : public ComponentOf<TeamRowPanelScript> {
public:
    static const ComponentType& StaticType();

    Image* flagImage = nullptr;
    Image* playerIndicatorImage = nullptr;  // marks the player's row
    Text* teamShortNameText = nullptr;
    Text* pointsText = nullptr;
    Text* numWinsText = nullptr;
    Text* numLosesText = nullptr;
    Text* goalDiffText = nullptr;
    Text* numDrawsText = nullptr;  // draws, from the points less three a win

    // A draw is worth a point and a win three; a damaged store shows no draws rather than fewer.
    static int Draws(int pts, int wins);

    void SetAsPlayer(int teamID);
    void SetupTeamInfo(const Sprite& flagspr, const std::string& teamName, int pts, int wins,
                       int loses, int goaldiff);

protected:
    void Awake() override;
};

}  // namespace kickvale
