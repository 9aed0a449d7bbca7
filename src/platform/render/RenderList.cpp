#include "platform/render/RenderList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kickvale {
namespace {

const Camera* MainCamera(const Engine& engine) {
    if (SceneObject* tagged = engine.FindWithTag("MainCamera")) {
        if (auto* camera = tagged->GetComponent<Camera>(); camera && camera->IsEnabled())
            return camera;
    }
    const Camera* first = nullptr;
    engine.ForEachActive<Camera>([&](const Camera& c) {
        if (!first && c.IsEnabled()) first = &c;
    });
    return first;
}

Vec2 CanvasToScreen(Vec2 p) {
    return {InputState::kReferenceWidth * 0.5f + p.x, InputState::kReferenceHeight * 0.5f - p.y};
}

int Alignment(const std::string& name) {
    if (name == "left") return -1;
    if (name == "right") return 1;
    return 0;
}

void AddUi(const SceneObject& object, float pressScale, std::vector<DrawItem>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (const Button* button = object.GetComponent<Button>();
        button && button->IsEnabled() && button->IsHeld()) {
        pressScale *= button->pressedScale;
    }
    const float rotation = object.transform.Rotation();
    const Vec3 scale = object.transform.LossyScale();
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (image->color.a <= 0.0f) continue;
            const Bounds rect = image->CanvasRect();
            DrawItem item;
            item.kind = image->sprite.IsValid() ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
            item.sprite = image->sprite;
            item.color = image->color;
            item.center = CanvasToScreen(rect.center);
            item.size = rect.extents * (2.0f * pressScale);
            item.rotation = rotation;
            item.flipX = scale.x < 0.0f;
            item.flipY = scale.y < 0.0f;
            item.ui = true;
            out.push_back(std::move(item));
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            if (text->text.empty() || text->color.a <= 0.0f) continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.text = text->text;
            item.color = text->color;
            item.center = CanvasToScreen(object.transform.Position().XY());
            item.size = {std::fabs(text->size.x * scale.x) * pressScale,
                         std::fabs(text->size.y * scale.y) * pressScale};
            item.fontSize = text->fontSize * std::fabs(scale.y) * pressScale;
            item.rotation = rotation;
            item.align = Alignment(text->alignment);
            item.bold = text->bold;
            item.outline = text->outlineColor;
            item.ui = true;
            out.push_back(std::move(item));
        }
    }
    for (const auto& child : object.Children()) AddUi(*child, pressScale, out);
}

}  // namespace

void RenderList::Build(const Engine& engine) {
    items.clear();
    const Camera* camera = MainCamera(engine);
    clearColor = camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};

    if (camera) {
        struct Keyed {
            int layer = 0;
            int order = 0;
            DrawItem item;
        };
        std::vector<Keyed> world;
        const float ppu = camera->PixelsPerUnit();
        engine.ForEachActive<SpriteRenderer>([&](const SpriteRenderer& r) {
            if (!r.IsEnabled() || !r.sprite.IsValid() || r.color.a <= 0.0f) return;
            const Transform& t = r.GetTransform();
            const Vec3 scale = t.LossyScale();
            const Vec2 drawn = r.DrawSize();
            DrawItem item;
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = r.sprite;
            item.color = r.color;
            item.center = camera->WorldToScreen(t.Position());
            item.size = {std::fabs(drawn.x * scale.x) * ppu, std::fabs(drawn.y * scale.y) * ppu};
            item.rotation = t.Rotation();
            item.flipX = r.flipX != (scale.x < 0.0f);
            item.flipY = r.flipY != (scale.y < 0.0f);
            world.push_back(
                {engine.SortingLayerIndex(r.sortingLayer), r.sortingOrder, std::move(item)});
        });
        engine.ForEachActive<TrailRenderer>([&](const TrailRenderer& trail) {
            if (!trail.IsEnabled() || trail.Points().size() < 2) return;
            DrawItem item;
            item.kind = DrawItem::Kind::Trail;
            item.color = trail.color;
            const auto& points = trail.Points();
            const double newest = points.back().time;
            for (auto it = points.rbegin(); it != points.rend(); ++it) {
                const float age =
                    trail.time > 0.0f ? static_cast<float>((newest - it->time) / trail.time) : 1.0f;
                const float width =
                    trail.startWidth + (trail.endWidth - trail.startWidth) * std::min(age, 1.0f);
                item.points.push_back(
                    camera->WorldToScreen({it->position.x, it->position.y, 0.0f}));
                item.widths.push_back(width * ppu);
            }
            world.push_back({engine.SortingLayerIndex(trail.sortingLayer), trail.sortingOrder,
                             std::move(item)});
        });
        std::stable_sort(world.begin(), world.end(), [](const Keyed& a, const Keyed& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
        });
        for (Keyed& k : world) items.push_back(std::move(k.item));
    }

    std::vector<const Canvas*> canvases;
    engine.ForEachActive<Canvas>([&](const Canvas& c) {
        if (c.IsEnabled()) canvases.push_back(&c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Canvas* canvas : canvases) AddUi(canvas->Object(), 1.0f, items);
}

std::size_t RenderList::CountOf(DrawItem::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        items.begin(), items.end(), [kind](const DrawItem& i) { return i.kind == kind; }));
}

}  // namespace kickvale
