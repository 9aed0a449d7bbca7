/*
 * Keeps a queue of timed positions, oldest in front, and draws it as one ribbon. LateUpdate drops
 * old points and adds the current position; AddDrawItems only reads the queue and works out a
 * width for each point from its age.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& TrailRenderer::StaticType() {
    static const ComponentType type = TypeBuilder<TrailRenderer>("TrailRenderer")
                                          .Field("sortingLayer", &TrailRenderer::sortingLayer)
                                          .Field("sortingOrder", &TrailRenderer::sortingOrder)
                                          .Field("time", &TrailRenderer::time)
                                          .Field("startWidth", &TrailRenderer::startWidth)
                                          .Field("endWidth", &TrailRenderer::endWidth)
                                          .Field("color", &TrailRenderer::color)
                                          .Field("emitting", &TrailRenderer::emitting)
                                          .Op("Clear", &TrailRenderer::Clear)
                                          .Build();
    return type;
}

void TrailRenderer::LateUpdate() {
    // Old points are dropped before the emitting test, so a trail that stops emitting still runs
    // out.
    const double now = GetWorld()->clock.time;
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) return;
    const Vec2 at = GetTransform().Position().XY();
    // Standing still adds nothing; the trail then shrinks away.
    if (points_.empty() || (points_.back().position - at).Length() > 1e-3f) {
        points_.push_back({at, now});
    } else {
        points_.back().time = now;
    }
}

void TrailRenderer::AddDrawItems(DrawContext& context) const {
    if (points_.size() < 2) return;
    const Camera& camera = context.WorldCamera();
    const float ppu = camera.PixelsPerUnit();
    DrawItem item;
    item.kind = DrawItem::Kind::Trail;
    item.color = color;
    // Ages count from the newest point, not from the clock, so the head keeps startWidth. With the
    // default fields a point 0.1 s older has age 0.25 and width 0.15. A time of zero or less would
    // spoil the division and gives endWidth instead.
    const double newest = points_.back().time;
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        const float age = time > 0.0f ? static_cast<float>((newest - it->time) / time) : 1.0f;
        const float width = startWidth + (endWidth - startWidth) * std::min(age, 1.0f);
        item.points.push_back(camera.WorldToScreen({it->position.x, it->position.y, 0.0f}));
        item.widths.push_back(width * ppu);
    }
    context.Add(std::move(item));
}

}  // namespace kickvale
