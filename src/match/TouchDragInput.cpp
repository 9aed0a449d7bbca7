/*
 * Turns a pointer drag into a shot or into goalkeeper movement. A counted press starts the drag,
 * the frames that follow measure angle and length, and the release shoots if the length passed the
 * threshold. The release frame does no measuring, so the shot uses the values of the frame before.
 * The drag is measured from touchStartPoint, which this code does not move, and not from where the
 * pointer went down.
 */
#include "match/TouchDragInput.h"

#include <cmath>

#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kYellow{1.0f, 0.9215686f, 0.0156863f, 1.0f};

void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

const ComponentType& TouchDragInput::StaticType() {
    static const ComponentType type =
        TypeBuilder<TouchDragInput>("TouchDragInput")
            .Field("touchStartPoint", &TouchDragInput::touchStartPoint)
            .Field("touchEndPoint", &TouchDragInput::touchEndPoint)
            .Field("touchOuterCircle", &TouchDragInput::touchOuterCircle)
            .Field("touchInnerCircle", &TouchDragInput::touchInnerCircle)
            .ReadOnly("touchOuterSprite", &TouchDragInput::touchOuterSprite)
            .Field("touchArrowIndicator", &TouchDragInput::touchArrowIndicator)
            .ReadOnly("isMouseDown", &TouchDragInput::isMouseDown)
            .Field("angle", &TouchDragInput::angle)
            .Field("swipeLength", &TouchDragInput::swipeLength)
            .Field("swipeThreshold", &TouchDragInput::swipeThreshold)
            .Field("footBall", &TouchDragInput::footBall)
            .Field("ShootArrow", &TouchDragInput::ShootArrow)
            .Field("manager", &TouchDragInput::manager)
            .Field("penaltyManager", &TouchDragInput::penaltyManager)
            .Field("shouldTouchInside", &TouchDragInput::shouldTouchInside)
            .Field("isEnabled", &TouchDragInput::isEnabled)
            .Field("isArrowIndicatorDisabled", &TouchDragInput::isArrowIndicatorDisabled)
            .Op("DisableAndReset", &TouchDragInput::DisableAndReset)
            .Build();
    return type;
}

void TouchDragInput::Awake() {
    SetShown(ShootArrow, false);
    touchOuterSprite =
        touchOuterCircle ? touchOuterCircle->GetComponent<SpriteRenderer>() : nullptr;
    SetShown(touchEndPoint, false);
}

void TouchDragInput::SetPenaltyManager(PenaltyGameManager* newManager) {
    penaltyManager = newManager;
}

void TouchDragInput::SetCircleColor(bool longEnough) {
    if (touchOuterSprite) touchOuterSprite->color = longEnough ? kYellow : kWhite;
}

// Also ends a drag in progress, without telling the manager of a touch up. Update then does
// nothing until isEnabled is set again from outside.
void TouchDragInput::DisableAndReset() {
    isMouseDown = false;
    isEnabled = false;
    SetShown(touchEndPoint, false);
    SetCircleColor(false);
    SetShown(ShootArrow, false);
}

// The depth is flattened to 0, so the markers stay in the pitch plane. Without a camera the raw
// screen position is used as it is.
Vec3 TouchDragInput::PointerInWorld() const {
    const Camera* camera = GetEngine().MainCamera();
    const Vec2 screen = GetEngine().Input().pointerPosition;
    const Vec3 p = camera ? camera->ScreenToWorld(screen) : Vec3{screen.x, screen.y, 0.0f};
    return {p.x, p.y, 0.0f};
}

void TouchDragInput::Update() {
    if (!isEnabled) return;
    const Engine& engine = GetEngine();
    const InputState& input = engine.Input();

    if (input.pointerPressed && engine.PointerPressCounts()) {
        // Cleared before the circle test because the release checks the length, not whether a drag
        // began. A counted press outside the circle thus leaves 0 and its release does not shoot.
        swipeLength = 0.0f;
        const Vec3 p = PointerInWorld();
        auto startDrag = [&](bool showShotMarker) {
            isMouseDown = true;
            if (touchEndPoint) {
                touchEndPoint->transform.SetPosition(p);
                touchEndPoint->SetActive(true);
            }
            if (showShotMarker && ShootArrow && footBall) {
                ShootArrow->transform.SetPosition(footBall->GetTransform().Position());
                ShootArrow->SetActive(true);
            }
        };
        if (!shouldTouchInside) {
            startDrag(true);
        } else if (touchOuterSprite && touchOuterSprite->BoundsContain(p)) {
            isMouseDown = true;
            if (manager) manager->OnTouchDown();
            startDrag(!isArrowIndicatorDisabled);
        }
    } else if (input.pointerReleased) {
        // Sent for short swipes too, but just when a drag was under way, hence before the flag is
        // cleared.
        if (isMouseDown && manager) manager->OnTouchUp();
        isMouseDown = false;
        SetShown(touchEndPoint, false);
        SetCircleColor(false);
        SetShown(ShootArrow, false);
        if (swipeLength > swipeThreshold && !isArrowIndicatorDisabled && footBall) {
            // The angle runs from the pointer back to the start point; half a turn makes it the
            // swipe's direction. A drag from (0, 0) to (3, 4) gives -2.214, and adding pi gives
            // 0.927, the direction of (3, 4).
            footBall->ShootFootball(angle + 3.1415927f);
            if (manager) manager->KickTheFootball();
        }
    }

    if (!isMouseDown) return;
    const Vec3 p = PointerInWorld();
    if (touchEndPoint) touchEndPoint->transform.SetPosition(p);
    const Vec3 start = touchStartPoint ? touchStartPoint->transform.Position() : Vec3{};
    const Vec3 end = touchEndPoint ? touchEndPoint->transform.Position() : p;
    angle = std::atan2(start.y - end.y, start.x - end.x);
    // That same drag has length 5, in world units, and so depends on the camera's scale rather
    // than on pixels.
    swipeLength = (end - start).Length();
    if (swipeLength > swipeThreshold) {
        SetCircleColor(true);
        if (!isArrowIndicatorDisabled) SetShown(touchArrowIndicator, true);
    } else {
        SetCircleColor(false);
        SetShown(touchArrowIndicator, false);
    }
    if (touchArrowIndicator) {
        // The angle of -126.9 degrees from that drag becomes -36.9, which is the swipe's direction
        // of 53.1 less 90.
        touchArrowIndicator->transform.SetRotation(90.0f + angle * kDegreesPerRadian);
    }
    // Sent on each frame of the drag, whatever its length, with the reversed angle: a drag
    // straight to the right reports 180 degrees, one straight to the left 0.
    if (penaltyManager) penaltyManager->OnMovePlayerByAngle(angle * kDegreesPerRadian);
}

}  // namespace kickvale
