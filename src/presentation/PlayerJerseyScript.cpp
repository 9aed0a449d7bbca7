/*
 * Copies one team's sprites from a TeamJerseyData into the renderers of a figure, one body part at
 * a time.
 */
#include "presentation/PlayerJerseyScript.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"
#include "presentation/TeamJerseyData.h"

namespace kickvale {

const ComponentType& PlayerJerseyScript::StaticType() {
    static const ComponentType type = TypeBuilder<PlayerJerseyScript>("PlayerJerseyScript")
                                          .Field("TorsoSpr", &PlayerJerseyScript::TorsoSpr)
                                          .Field("LHandSpr", &PlayerJerseyScript::LHandSpr)
                                          .Field("RHandSpr", &PlayerJerseyScript::RHandSpr)
                                          .Field("LLegSpr", &PlayerJerseyScript::LLegSpr)
                                          .Field("RLegSpr", &PlayerJerseyScript::RLegSpr)
                                          .Field("HeadSpr", &PlayerJerseyScript::HeadSpr)
                                          .Build();
    return type;
}

void PlayerJerseyScript::SetupJersey(int teamID, TeamJerseyData* jerseyData, bool isFaceVisible) {
    // Without a kit source the figure keeps the sprites it already has.
    if (!jerseyData) return;
    auto dress = [](SpriteRenderer* part, Sprite sprite) {
        // A part with no renderer assigned is skipped, and the others are still dressed.
        if (part) part->sprite = sprite;
    };
    // A team id outside the tables yields a default Sprite, which is still assigned and so
    // replaces the previous kit. The head is not read from a table and gets a real choice for any
    // id.
    dress(TorsoSpr, jerseyData->GetTorso(teamID));
    dress(LHandSpr, jerseyData->GetArm(teamID, true));
    dress(RHandSpr, jerseyData->GetArm(teamID, false));
    dress(LLegSpr, jerseyData->GetLeg(teamID, true));
    dress(RLegSpr, jerseyData->GetLeg(teamID, false));
    dress(HeadSpr, jerseyData->GetHead(teamID, isFaceVisible));
}

}  // namespace kickvale
