#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace kickvale {

class Button;
struct InputState;
struct World;

// Turns the step's pointer into button clicks: a press picks the top-most interactable button
// under the pointer; a release over the same button clicks it.
class PointerDispatcher {
public:
    void Process(const InputState& input, const World& world);
    void Reset();
    // The top-most active, interactable button at a reference-screen point.
    static Button* ButtonAt(const World& world, Vec2 screen);

private:
    Ref<Button> pressed_;
};

}  // namespace kickvale
