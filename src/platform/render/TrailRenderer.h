#pragma once

#include <deque>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingLayer.h"

namespace kickvale {

// A fading ribbon behind a moving object: the positions of the last `time` seconds, drawn from
// startWidth at the object to endWidth at the tail.
class TrailRenderer : public ComponentOf<TrailRenderer, Drawable> {
public:
    static const ComponentType& StaticType();

    SortingLayer sortingLayer;
    int sortingOrder = 0;
    float time = 0.4f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color color{1.0f, 1.0f, 1.0f, 0.6f};
    bool emitting = true;

    struct Point {
        Vec2 position;
        double time = 0.0;
    };
    const std::deque<Point>& Points() const { return points_; }
    void Clear() { points_.clear(); }

    DrawOrder Order() const override { return {true, sortingLayer.Index(), sortingOrder}; }
    void AddDrawItems(DrawContext& context) const override;

protected:
    void LateUpdate() override;

private:
    std::deque<Point> points_;
};

}  // namespace kickvale
