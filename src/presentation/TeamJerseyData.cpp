/*
 * Looks up the sprite for a body part by team id. Torso, arms and legs go through one
 * bounds-checked helper that is handed the table to read, while heads are picked from four single
 * sprites by team and facing. The helper keeps a flag that all five tables share, so a bad id is
 * logged only the first time.
 */
#include "presentation/TeamJerseyData.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& TeamJerseyData::StaticType() {
    static const ComponentType type = TypeBuilder<TeamJerseyData>("TeamJerseyData")
                                          .Field("torsoArray", &TeamJerseyData::torsoArray)
                                          .Field("leftArmArray", &TeamJerseyData::leftArmArray)
                                          .Field("rightArmArray", &TeamJerseyData::rightArmArray)
                                          .Field("leftLegArray", &TeamJerseyData::leftLegArray)
                                          .Field("rightLegArray", &TeamJerseyData::rightLegArray)
                                          .Field("headFront", &TeamJerseyData::headFront)
                                          .Field("headFrontBlack", &TeamJerseyData::headFrontBlack)
                                          .Field("headBack", &TeamJerseyData::headBack)
                                          .Field("headBackBlack", &TeamJerseyData::headBackBlack)
                                          .Build();
    return type;
}

// Returns a default Sprite when the id is out of range: in a table of 24, ids 0 to 23 are found,
// while -1 and 24 are not.
Sprite TeamJerseyData::Entry(const std::vector<Sprite>& table, int teamID) {
    if (teamID >= 0 && static_cast<std::size_t>(teamID) < table.size()) {
        return table[static_cast<std::size_t>(teamID)];
    }
    // An unknown team can miss in five lookups for one figure, yet only the first miss writes a
    // line, with the size of the table it missed in.
    if (!reportedBadId_) {
        reportedBadId_ = true;
        Log::Write("TeamJerseyData: no kit for team " + std::to_string(teamID) + " in a table of " +
                   std::to_string(table.size()));
    }
    return Sprite();
}

Sprite TeamJerseyData::GetTorso(int teamID) {
    return Entry(torsoArray, teamID);
}

Sprite TeamJerseyData::GetArm(int teamID, bool isLeftArm) {
    return Entry(isLeftArm ? leftArmArray : rightArmArray, teamID);
}

Sprite TeamJerseyData::GetLeg(int teamID, bool isLeftLeg) {
    return Entry(isLeftLeg ? leftLegArray : rightLegArray, teamID);
}

Sprite TeamJerseyData::GetHead(int teamID, bool isFront) {
    // No range check is needed, since no table is indexed; an id outside the tables gets the
    // ordinary heads.
    if (UsesSecondHead(teamID)) return isFront ? headFrontBlack : headBackBlack;
    return isFront ? headFront : headBack;
}

}  // namespace kickvale
