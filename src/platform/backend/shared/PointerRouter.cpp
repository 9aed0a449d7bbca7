#include "platform/backend/shared/PointerRouter.h"

#include "platform/backend/shared/StandInAdverts.h"
#include "platform/backend/shared/StandInBanner.h"

namespace kickvale {

void PointerRouter::BeginFrame() {
    raw_.pointerPressed = false;
    raw_.pointerReleased = false;
}

void PointerRouter::Apply(const std::function<Vec2(Vec2)>& toReference) {
    while (!events_.empty()) {
        const Event& e = events_.front();
        if ((e.kind == Kind::Down && raw_.pointerHeld) ||
            (e.kind == Kind::Up && !raw_.pointerHeld)) {
            events_.pop_front();
            continue;
        }
        // Down, Up, Down queued at once take three frames, one each; a Move ahead of the stop is
        // still taken.
        if (e.kind != Kind::Move && (raw_.pointerPressed || raw_.pointerReleased)) break;
        raw_.pointerPosition = toReference(e.at);
        if (e.kind == Kind::Down) {
            raw_.pointerPressed = true;
            raw_.pointerHeld = true;
        } else if (e.kind == Kind::Up) {
            raw_.pointerReleased = true;
            raw_.pointerHeld = false;
        }
        events_.pop_front();
    }
}

void PointerRouter::Route(InputState& input, StandInAdverts& adverts, const StandInBanner& banner) {
    const bool pressStartsOnStandIn =
        raw_.pointerPressed && (adverts.CardShown() || banner.Covers(raw_.pointerPosition));
    // Stays set when the pointer slides off the banner, so the rest of the drag is kept from the
    // game too.
    if (pressStartsOnStandIn) swallowing_ = true;
    input.pointerPosition = raw_.pointerPosition;
    if (adverts.CardShown() || swallowing_) {
        adverts.OnPointer(raw_);
        // A press the game had before the card came up ends for it now.
        input.pointerReleased = gameHolds_;
        input.pointerPressed = false;
        input.pointerHeld = false;
        // Asked again, as OnPointer may just have closed the card.
        input.backPressed = adverts.CardShown() ? false : raw_.backPressed;
        gameHolds_ = false;
        // Cleared last, so the release itself is still swallowed.
        if (raw_.pointerReleased) swallowing_ = false;
        return;
    }
    input.pointerPressed = raw_.pointerPressed;
    input.pointerReleased = raw_.pointerReleased;
    input.pointerHeld = raw_.pointerHeld;
    input.backPressed = raw_.backPressed;
    gameHolds_ = raw_.pointerHeld;
}

}  // namespace kickvale
