#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

class SceneObject;
class Transform;

// A small map of the pitch with one marker per team-mate of the current layout, placed where
// they stand when the layout is loaded. Opponents and the ball are not shown.
class MinimapScript : public ComponentOf<MinimapScript> {
public:
    static const ComponentType& StaticType();

    Vec2 miniMapSize;                       // of its own sprite, measured at creation
    std::vector<SceneObject*> miniPlayers;  // one marker per team-mate slot
    std::vector<Transform*> players;        // declared; unused
    Transform* groundStartPos = nullptr;    // maps to the minimap's own position
    Transform* groundEndPos = nullptr;      // maps to its position plus its size

    void SetPlayersPosition(Transform* playersParent);
    // The map's and every marker's alpha, shown or hidden.
    void setAlpha(float alpha);
    void DisablePlayers();

protected:
    void Awake() override;
};

}  // namespace kickvale
