#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class PlayerJerseyScript;
class TeamJerseyData;

// A preview: dresses one figure in every kit in turn, team 0 to 23, one second each, once.
class TeamJerseyTestScript : public ComponentOf<TeamJerseyTestScript> {
public:
    static const ComponentType& StaticType();

    static constexpr int kLastTeam = 23;

    TeamJerseyData* jerseyData = nullptr;
    PlayerJerseyScript* playerJerseyScript = nullptr;
    int teamID = 0;

protected:
    void Start() override;

private:
    void Dress();
    void ChangeDress(float delay);
};

}  // namespace kickvale
