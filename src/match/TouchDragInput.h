#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

class FootBallScript;
class GameManager;
class PenaltyGameManager;
class SceneObject;
class SpriteRenderer;

// Turns the finger into shots. A swipe starts at the fixed centre of the aiming circle; the
// end point follows the finger while it is held. The shot goes from the centre towards the
// finger once the swipe is longer than swipeThreshold; the circle turns yellow and an arrow
// shows the aim meanwhile. On the shoot-out screen it also reports the aim every held frame.
class TouchDragInput : public ComponentOf<TouchDragInput> {
public:
    static const ComponentType& StaticType();

    static constexpr float kDegreesPerRadian = 57.29f;  // the game's own factor, not 180/pi

    SceneObject* touchStartPoint = nullptr;
    SceneObject* touchEndPoint = nullptr;
    SceneObject* touchOuterCircle = nullptr;
    SceneObject* touchInnerCircle = nullptr;
    SpriteRenderer* touchOuterSprite = nullptr;
    SceneObject* touchArrowIndicator = nullptr;
    bool isMouseDown = false;
    float angle = 0.0f;  // from the finger back to the start point
    float swipeLength = 0.0f;
    float swipeThreshold = 0.5f;
    FootBallScript* footBall = nullptr;
    SceneObject* ShootArrow = nullptr;
    GameManager* manager = nullptr;
    PenaltyGameManager* penaltyManager = nullptr;
    bool shouldTouchInside = false;
    bool isEnabled = true;
    bool isArrowIndicatorDisabled = false;

    void SetPenaltyManager(PenaltyGameManager* manager);
    // Off, and any drag dropped without a shot. Length, aim and the arrow are left as they are.
    void DisableAndReset();

protected:
    void Awake() override;
    void Update() override;

private:
    Vec3 PointerInWorld() const;
    void SetCircleColor(bool longEnough);
};

}  // namespace kickvale
