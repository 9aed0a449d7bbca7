#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace kickvale {

class DrawContext;

// Where a drawable sorts. World drawables sort by sorting layer index, then order; canvas
// drawables by their canvas's order, then the canvas's place in the tree. Ties go by the
// object's place in the tree, then the component's place on the object.
struct DrawOrder {
    bool shown = true;  // false: draws nothing this frame
    int group = 0;
    int order = 0;
};

// Base of everything that draws. A drawable is in the scene's draw registry while it is live;
// the render list sorts the registered drawables and asks each, in order, for its items.
// A new kind of drawable (particles, a minimap) is a new subclass: the render list does not
// know the kinds.
class Drawable : public Component {
public:
    enum class Space { World, Canvas };

    Drawable() = default;
    Drawable(const Drawable& other) : Component(other) {}  // a copy is in no registry yet

    // Never changes for a given object.
    virtual Space DrawSpace() const { return Space::World; }
    virtual DrawOrder Order() const = 0;
    // Adds this frame's items: world drawables once for each camera drawing the world.
    virtual void AddDrawItems(DrawContext& context) const = 0;

private:
    friend class DrawRegistry;
    void JoinWorld(World& world) override;
    void LeaveWorld(World& world) override;

    std::int32_t slot_ = -1;  // index in the registry's list for its space
};

}  // namespace kickvale
