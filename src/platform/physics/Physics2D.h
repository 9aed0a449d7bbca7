#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"

namespace kickvale {

class Body2D;
class Engine;
class SceneObject;

// Moves the 2D bodies and reports trigger contacts, once per frame.
//
// A step first moves every Body2D of an active object, then finds the pairs of enabled areas on
// active objects that overlap now (at least one of the two a trigger, never two areas of one
// object) and calls OnTriggerEnter(other area) on every enabled component of both objects for
// each pair that did not overlap in the previous step. A pair that separates and overlaps again
// enters again; an area switched off and on again while overlapping enters again.
//
// Pairs are gathered first and dispatched afterwards, so callbacks may switch areas off, hide or
// destroy objects or load a screen. A pair found in the step is still reported after a callback
// of that step switched one of its areas off; events whose receiving object is by then inactive
// or destroyed are skipped.
//
// Steps are discrete, but a circle on an object moved by its Body2D is tested along the
// straight path of that step's move, so a fast body does not jump over a thin area. Moves made
// by code (setting a position) are not swept: a ball put back at a player does not touch
// everything on the way.
class Physics2D {
public:
    void Step(Engine& engine, float dt);
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // instance ids, smaller first

    struct Area {
        Collider2D* collider = nullptr;
        std::uint64_t id = 0;
        int body = -1;  // index into bodies_ of the body on the same object
        ColliderShape shape;
        Vec2 move;
    };
    struct Moved {
        Body2D* body = nullptr;
        Vec2 move;
    };
    struct Enter {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    void Gather(Engine& engine);
    void FindEnters();
    void Deliver(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other);

    // Reused from step to step: no allocations once the scene has settled.
    std::vector<SceneObject*> stack_;
    std::vector<Moved> bodies_;
    std::vector<Area> areas_;
    std::vector<PairKey> contacts_;  // pairs overlapping after the last step, sorted
    std::vector<PairKey> touching_;
    std::vector<Enter> enters_;
};

}  // namespace kickvale
