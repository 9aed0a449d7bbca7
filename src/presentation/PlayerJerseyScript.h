#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class SpriteRenderer;
class TeamJerseyData;

// Dresses one figure's six sprites in a team's kit. Pose, sorting and animation stay.
class PlayerJerseyScript : public ComponentOf<PlayerJerseyScript> {
public:
    static const ComponentType& StaticType();

    SpriteRenderer* TorsoSpr = nullptr;
    SpriteRenderer* LHandSpr = nullptr;
    SpriteRenderer* RHandSpr = nullptr;
    SpriteRenderer* LLegSpr = nullptr;
    SpriteRenderer* RLegSpr = nullptr;
    SpriteRenderer* HeadSpr = nullptr;

    // The face shows when isFaceVisible, else the back of the head.
    void SetupJersey(int teamID, TeamJerseyData* jerseyData, bool isFaceVisible);
};

}  // namespace kickvale
