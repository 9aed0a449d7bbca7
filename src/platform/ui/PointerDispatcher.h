#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace kickvale {

class Button;
struct InputState;
struct World;

// Turns the step's pointer into button clicks: a press picks the top-most interactable button
// under the pointer; a release over the same button clicks it.
//
// A new screen ignores presses for its first kScreenGuardSeconds, and a press still held from
// the screen before never counts on it: a quick double tap cannot reach through to the next
// screen's control that sits where the last one was.
class PointerDispatcher {
public:
    static constexpr double kScreenGuardSeconds = 0.2;

    void Process(const InputState& input, const World& world);
    // A new screen was shown at game time now, with the pointer held or not.
    void OnScreenShown(double now, bool pointerHeld);
    // Whether a press at that game time would count (the guard after a screen change is over).
    bool AcceptsPressAt(double time) const;
    // Whether the press being held (or made this step) counts on this screen.
    bool PressCounts() const { return pressCounts_; }
    // The top-most active, interactable button at a reference-screen point.
    static Button* ButtonAt(const World& world, Vec2 screen);

private:
    Ref<Button> pressed_;
    double shownAt_ = -1.0;
    bool pressCounts_ = true;
};

}  // namespace kickvale
