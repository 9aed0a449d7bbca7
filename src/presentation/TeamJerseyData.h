#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace kickvale {

// The kit sprites of every team, index = team id, and the four shared heads. Teams 3, 5 and
// 13 wear the second head variant.
class TeamJerseyData : public ComponentOf<TeamJerseyData> {
public:
    static const ComponentType& StaticType();

    std::vector<Sprite> torsoArray;
    std::vector<Sprite> leftArmArray;
    std::vector<Sprite> rightArmArray;
    std::vector<Sprite> leftLegArray;
    std::vector<Sprite> rightLegArray;
    Sprite headFront;
    Sprite headFrontBlack;
    Sprite headBack;
    Sprite headBackBlack;

    static bool UsesSecondHead(int teamID) { return teamID == 3 || teamID == 5 || teamID == 13; }

    // A team the tables do not hold gets no sprite and one log line per table set.
    Sprite GetTorso(int teamID);
    Sprite GetArm(int teamID, bool isLeftArm);
    Sprite GetLeg(int teamID, bool isLeftLeg);
    Sprite GetHead(int teamID, bool isFront);

private:
    Sprite Entry(const std::vector<Sprite>& table, int teamID);
    bool reportedBadId_ = false;
};

}  // namespace kickvale
