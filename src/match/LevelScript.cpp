/*
 * Applies match-wide changes to the figures of one layout by walking the direct children of its
 * two groups. Team ids are read at the moment of the call, so both must be set before the kits
 * are. A null group or a child without the wanted component is passed over.
 */
#include "match/LevelScript.h"

#include "career/SaveGameData.h"
#include "match/EnemyPlayerScript.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "presentation/PlayerJerseyScript.h"

namespace kickvale {

const ComponentType& LevelScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<LevelScript>("LevelScript")
            .Field("PlayersGroup", &LevelScript::PlayersGroup)
            .Field("EnemyGroup", &LevelScript::EnemyGroup)
            .Op("ClearEnemyRoutines", &LevelScript::ClearEnemyRoutines)
            .Build();
    return type;
}

void LevelScript::SetupPlayersJersey(TeamJerseyData* data) {
    // One lookup per direct child: a figure carrying two jersey components would have one of them
    // dressed.
    auto dress = [data](Transform* group, int teamID, bool isFaceVisible) {
        if (!group) return;
        for (const auto& figure : group->Object().Children()) {
            if (auto* jersey = figure->GetComponentInChildren<PlayerJerseyScript>()) {
                jersey->SetupJersey(teamID, data, isFaceVisible);
            }
        }
    };
    dress(PlayersGroup, SaveGameData::GetPlayerTeamID(), false);
    dress(EnemyGroup, SaveGameData::oppositeTeamID, true);
}

void LevelScript::ClearEnemyRoutines() {
    if (!EnemyGroup) return;
    for (const auto& figure : EnemyGroup->Object().Children()) {
        if (auto* enemy = figure->GetComponentInChildren<EnemyPlayerScript>())
            enemy->ClearRoutines();
    }
}

}  // namespace kickvale
