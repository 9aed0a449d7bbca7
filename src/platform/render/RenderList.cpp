/*
 * Turns the registered drawables into one back-to-front list of draw items per frame. Build
 * numbers the tree, sorts the world and canvas entries by packed keys, then lets the drawables add
 * their items: the world once per camera, the canvases once on top. The sorted entries stay from
 * frame to frame and are refilled only when the registry's member count has changed.
 */
#include "platform/render/RenderList.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/Drawable.h"

namespace kickvale {
namespace {

// A value as an unsigned number of `bits` bits that sorts as the value does.
std::uint64_t Biased(int value, int bits) {
    // Shifts the range up to start at zero: with 4 bits, -3 becomes 5 and 2 becomes 10, while 20
    // is first clamped to 7 and becomes 15.
    const std::int64_t half = std::int64_t{1} << (bits - 1);
    const std::int64_t clamped = std::clamp<std::int64_t>(value, -half, half - 1);
    return static_cast<std::uint64_t>(clamped + half);
}

}  // namespace

// Keys are taken afresh each frame (layers and orders are plain fields); the order of the last
// frame is kept, so when nothing moved in it the insertion sort is one pass.
void RenderList::Sort(std::vector<Entry>& entries, const std::vector<Drawable*>& members,
                      bool refill) {
    if (refill) {
        entries.clear();
        for (Drawable* d : members) entries.push_back({0, 0, d});
    }
    for (Entry& e : entries) {
        const DrawOrder order = e.drawable->Order();
        // Hidden ones sort last, where the walk stops.
        const std::uint64_t hidden = order.shown ? 0 : 1;
        // Bit 63 is the hidden flag, bits 32 to 62 hold the group and the low 32 the order, so one
        // comparison settles all three in that sequence.
        e.major = hidden << 63 | Biased(order.group, 31) << 32 | Biased(order.order, 32);
        // The component's index has the low 16 bits and must stay below 65536, or it would run
        // into the tree order.
        e.minor = static_cast<std::uint64_t>(e.drawable->Object().TreeOrder()) << 16 |
                  e.drawable->IndexInObject();
    }
    if (refill) {
        std::sort(entries.begin(), entries.end());
        return;
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const Entry moving = entries[i];
        std::size_t j = i;
        while (j > 0 && moving < entries[j - 1]) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = moving;
    }
}

void RenderList::AddWorld(const std::vector<Entry>& world, const Camera& camera, bool clipped) {
    const Bounds clip = clipped ? camera.ScreenRect() : Bounds{};
    // With a fully transparent background, whatever was drawn before shows through the viewport.
    if (clipped && camera.backgroundColor.a > 0.0f) {
        DrawItem back;
        back.kind = DrawItem::Kind::Rect;
        back.color = camera.backgroundColor;
        back.center = clip.center;
        back.size = clip.extents * 2.0f;
        back.clip = clip;
        items.push_back(std::move(back));
    }
    DrawContext context(items, &camera, clip);
    for (const Entry& e : world) {
        if (e.major >> 63) break;
        e.drawable->AddDrawItems(context);
    }
}

void RenderList::Build(DrawRegistry& drawables) {
    items.clear();
    drawables.GetWorld().NumberTree();
    // Has to be settled before Sort calls into the entries, since a drawable that left may no
    // longer exist. The starting value of members_ is all ones, so the first build refills.
    const bool refill = members_ != drawables.Members();
    members_ = drawables.Members();
    Sort(world_, drawables.WorldDrawables(), refill);
    Sort(canvas_, drawables.CanvasDrawables(), refill);

    const Camera* main = drawables.MainCamera();
    clearColor = main ? main->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
    if (main) {
        AddWorld(world_, *main, !main->CoversScreen());
        others_.clear();
        for (const Camera* camera : drawables.Cameras()) {
            if (camera != main) others_.push_back(camera);
        }
        // Stable, so cameras of equal depth stay in tree order.
        std::stable_sort(others_.begin(), others_.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        for (const Camera* camera : others_) AddWorld(world_, *camera, !camera->CoversScreen());
    }

    // Canvas drawables get no camera and an empty clip, and are drawn even when the scene has no
    // camera at all.
    DrawContext canvas(items, nullptr, {});
    for (const Entry& e : canvas_) {
        if (e.major >> 63) break;
        e.drawable->AddDrawItems(canvas);
    }
}

std::size_t RenderList::CountOf(DrawItem::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        items.begin(), items.end(), [kind](const DrawItem& i) { return i.kind == kind; }));
}

}  // namespace kickvale
