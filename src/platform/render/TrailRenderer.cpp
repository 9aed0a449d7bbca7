#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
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
    const double now = GetEngine().Time();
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

}  // namespace kickvale
