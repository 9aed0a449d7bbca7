/*
 * Stands in for an advert service by queueing the answers and drawing a card. Initialize and Load
 * queue their success at once, while Show only remembers the unit and listener until a click on
 * the close control makes Close queue both the start and the completion. Listeners hear nothing
 * until Pump delivers the queue, so it has to run regularly.
 */
#include "platform/backend/shared/StandInAdverts.h"

#include "platform/core/Input.h"

namespace kickvale {
namespace {

DrawItem Rect(Vec2 center, Vec2 size, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.center = center;
    item.size = size;
    item.color = color;
    item.ui = true;
    return item;
}

DrawItem Label(std::string text, Vec2 center, Vec2 box, float fontSize, Color color, bool bold) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = std::move(text);
    item.center = center;
    item.size = box;
    item.fontSize = fontSize;
    item.color = color;
    item.bold = bold;
    item.ui = true;
    return item;
}

}  // namespace

// Centre and half size: the control spans x 505 to 705 and y 32 to 108.
Bounds StandInAdverts::CloseControl() {
    return {{605.0f, 70.0f}, {100.0f, 38.0f}};
}

void StandInAdverts::Initialize(const std::string&, bool, AdListener& listener,
                                std::weak_ptr<void> alive) {
    events_.Queue(listener, std::move(alive), [](AdListener& l) { l.OnInitializationComplete(); });
}

void StandInAdverts::Load(const std::string& adUnitId, AdListener& listener,
                          std::weak_ptr<void> alive) {
    events_.Queue(listener, std::move(alive),
                  [adUnitId](AdListener& l) { l.OnAdUnitLoaded(adUnitId); });
}

void StandInAdverts::Show(const std::string& adUnitId, AdListener& listener,
                          std::weak_ptr<void> alive) {
    // A second show leaves the first card, its unit and its listener untouched and only reports a
    // failure.
    if (shown_) {
        events_.Queue(listener, std::move(alive), [adUnitId](AdListener& l) {
            l.OnAdUnitShowFailure(adUnitId, "ALREADY_SHOWING", "an advert is already on screen");
        });
        return;
    }
    shown_ = true;
    armed_ = false;
    adUnitId_ = adUnitId;
    listener_ = &listener;
    alive_ = std::move(alive);
}

// Needs a card on screen, as listener_ is set only by Show and dropped here.
void StandInAdverts::Close() {
    shown_ = false;
    armed_ = false;
    // The lambda keeps its own copy of the id, since another Show may overwrite adUnitId_ before
    // delivery.
    events_.Queue(*listener_, std::move(alive_), [id = adUnitId_](AdListener& l) {
        l.OnAdUnitShowStart(id);
        l.OnAdUnitShowComplete(id, AdShowCompletion::Completed);
    });
    listener_ = nullptr;
}

void StandInAdverts::OnPointer(const InputState& pointer) {
    if (!shown_) return;
    const Bounds close = CloseControl();
    // A press elsewhere disarms, so sliding onto the control before lifting does not close the
    // card.
    if (pointer.pointerPressed) armed_ = close.Contains(pointer.pointerPosition);
    if (pointer.pointerReleased) {
        if (armed_ && close.Contains(pointer.pointerPosition)) {
            Close();
            return;
        }
        armed_ = false;
    }
}

void StandInAdverts::Pump() {
    events_.Deliver();
}

void StandInAdverts::AppendOverlay(std::vector<DrawItem>& out) const {
    if (!shown_) return;
    const float w = InputState::kReferenceWidth;
    const float h = InputState::kReferenceHeight;
    out.push_back(Rect({w * 0.5f, h * 0.5f}, {w, h}, {0.11f, 0.13f, 0.17f, 1.0f}));
    out.push_back(Label("Advertisement", {w * 0.5f, 600.0f}, {640.0f, 90.0f}, 60.0f,
                        {1.0f, 1.0f, 1.0f, 1.0f}, true));
    out.push_back(Label("A stand-in for the advert a phone would show", {w * 0.5f, 690.0f},
                        {600.0f, 80.0f}, 28.0f, {0.6f, 0.64f, 0.68f, 1.0f}, false));
    const Bounds close = CloseControl();
    // Stays lit while a press that began on the control is held, even when the pointer has slid
    // off it.
    const Color face = armed_ ? Color{0.3f, 0.35f, 0.42f, 1.0f} : Color{0.22f, 0.26f, 0.31f, 1.0f};
    out.push_back(Rect(close.center, close.extents * 2.0f, face));
    out.push_back(Label("Close \u2715", close.center, close.extents * 2.0f, 32.0f,
                        {1.0f, 1.0f, 1.0f, 1.0f}, true));
}

}  // namespace kickvale
