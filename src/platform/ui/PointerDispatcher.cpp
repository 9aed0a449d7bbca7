/*
 * Turns pointer presses and releases into button clicks. Process handles the press before the
 * release, so both in one step still make a click, and pressed_ carries the chosen button between
 * steps. ButtonAt walks the world's objects afresh for each query, so a button disabled during the
 * press is no longer found at the release and gets no click. OnScreenShown drops the remembered
 * button and sets the time from which AcceptsPressAt measures the guard.
 */
#include "platform/ui/PointerDispatcher.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace kickvale {
namespace {

// An inactive or destroyed object hides its whole subtree, but a disabled canvas drops only
// itself: canvases below it are still collected.
void CollectCanvases(const SceneObject& object, std::vector<const Canvas*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (const auto& c : object.Components()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(c.get());
            canvas && canvas->IsEnabled())
            out.push_back(canvas);
    }
    for (const auto& child : object.Children()) CollectCanvases(*child, out);
}

void CollectButtons(const SceneObject& object, std::vector<Button*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (Button* b = object.GetComponent<Button>(); b && b->IsEnabled() && b->interactable)
        out.push_back(b);
    for (const auto& child : object.Children()) CollectButtons(*child, out);
}

}  // namespace

Button* PointerDispatcher::ButtonAt(const World& world, Vec2 screen) {
    std::vector<const Canvas*> canvases;
    // The order of the roots matters: the sort is stable, so at equal sortingOrder the persistent
    // canvases stay behind the scene's in the list and win the hit test.
    for (const SceneObject* root : {world.sceneRoot, world.persistentRoot}) {
        if (root) CollectCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // Moves the origin from the top left corner to the centre and turns y upwards: screen (0, 0)
    // becomes minus half the width and plus half the height.
    const Vec2 canvasPoint{screen.x - InputState::kReferenceWidth * 0.5f,
                           InputState::kReferenceHeight * 0.5f - screen.y};
    std::vector<Button*> buttons;
    for (const Canvas* canvas : canvases) CollectButtons(canvas->Object(), buttons);
    // Later in draw order is on top.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->CanvasRect().Contains(canvasPoint)) return *it;
    }
    return nullptr;
}

void PointerDispatcher::Process(const InputState& input, const World& world) {
    if (input.pointerPressed) {
        if (Button* old = pressed_.Get()) old->held_ = false;
        // Decided once, at the press: one made inside the guard time stays void however long it is
        // held.
        pressCounts_ = AcceptsPressAt(world.clock.time);
        pressed_ = Ref<Button>(pressCounts_ ? ButtonAt(world, input.pointerPosition) : nullptr);
        if (Button* b = pressed_.Get()) b->held_ = true;
    }
    if (input.pointerReleased) {
        Button* pressed = pressed_.Get();
        // Cleared before Click, so a handler that leads back into this object finds no press
        // pending.
        pressed_ = Ref<Button>();
        if (pressed) {
            pressed->held_ = false;
            if (ButtonAt(world, input.pointerPosition) == pressed) pressed->Click();
        }
    }
}

void PointerDispatcher::OnScreenShown(double now, bool pointerHeld) {
    pressed_ = Ref<Button>();
    shownAt_ = now;
    if (pointerHeld) pressCounts_ = false;  // began on the screen before
}

// A negative shownAt_ means no screen change yet, so there is no guard. With a screen shown at
// 1.0, a press at 1.19 is refused and one at 1.2 counts, even if rounding puts it a hair early.
bool PointerDispatcher::AcceptsPressAt(double time) const {
    // Game time adds up in float frame steps; frame 12 at 1/60 s is 0.2 s in.
    return shownAt_ < 0.0 || time - shownAt_ >= kScreenGuardSeconds - 1e-6;
}

}  // namespace kickvale
