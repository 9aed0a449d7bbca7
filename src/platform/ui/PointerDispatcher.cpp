#include "platform/ui/PointerDispatcher.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace kickvale {
namespace {

void CollectButtons(const SceneObject& object, std::vector<Button*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (Button* b = object.GetComponent<Button>(); b && b->IsEnabled() && b->interactable)
        out.push_back(b);
    for (const auto& child : object.Children()) CollectButtons(*child, out);
}

}  // namespace

Button* PointerDispatcher::ButtonAt(const Engine& engine, Vec2 screen) {
    std::vector<const Canvas*> canvases;
    engine.ForEachActive<Canvas>([&](const Canvas& c) {
        if (c.IsEnabled()) canvases.push_back(&c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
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

void PointerDispatcher::Process(Engine& engine) {
    const InputState& input = engine.Input();
    if (input.pointerPressed) {
        if (Button* old = pressed_.Get()) old->held_ = false;
        pressed_ = Ref<Button>(ButtonAt(engine, input.pointerPosition));
        if (Button* b = pressed_.Get()) b->held_ = true;
    }
    if (input.pointerReleased) {
        Button* pressed = pressed_.Get();
        pressed_ = Ref<Button>();
        if (pressed) {
            pressed->held_ = false;
            if (ButtonAt(engine, input.pointerPosition) == pressed) pressed->Click();
        }
    }
}

void PointerDispatcher::Reset() {
    pressed_ = Ref<Button>();
}

}  // namespace kickvale
