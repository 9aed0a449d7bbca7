#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class GameManager;
class PenaltyGameManager;

// A trigger area just outside the field of play: whatever enters it has gone out. It does not
// look at what entered; the scene keeps everything but the ball away from it.
class BoundsCheckScript : public ComponentOf<BoundsCheckScript> {
public:
    static const ComponentType& StaticType();

    GameManager* manager = nullptr;
    PenaltyGameManager* penaltyManager = nullptr;

protected:
    void OnTriggerEnter(Collider2D& other) override;
};

}  // namespace kickvale
