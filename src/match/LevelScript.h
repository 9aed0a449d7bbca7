#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class TeamJerseyData;
class Transform;

// One level layout: its team-mates (a PlayerScript on each child of PlayersGroup) and its
// opponents (an EnemyPlayerScript on or below each child of EnemyGroup).
class LevelScript : public ComponentOf<LevelScript> {
public:
    static const ComponentType& StaticType();

    Transform* PlayersGroup = nullptr;
    Transform* EnemyGroup = nullptr;

    // Team-mates in the player's kit seen from behind, opponents in theirs showing their faces.
    void SetupPlayersJersey(TeamJerseyData* data);
    // Stops the opponents, and with them every value animation in the game.
    void ClearEnemyRoutines();
};

}  // namespace kickvale
