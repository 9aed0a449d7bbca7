#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"

namespace kickvale {

class Body2D;

// The 2D world of a running scene: moves its bodies and reports trigger contacts, once a step.
//
// Areas (Collider2D) and bodies (Body2D) join it while they are live and leave when they stop
// (switched off, hidden, taken out of the scene, destroyed); nothing walks the scene tree.
//
// A step moves every body, then finds the pairs of areas that touched during the step (at least
// one of the two a trigger, never two areas of one object) and reports, to every enabled
// component of both objects, OnTriggerExit(other area) for each pair that touched in the last
// step and no longer does, then OnTriggerEnter(other area) for each pair that is new. Both
// lists go in the order of the pairs' instance ids, so the order never depends on where things
// lie in memory. An area that leaves the world ends its pairs with an exit at the next step
// (skipped for an area that is gone by then); one that comes back while overlapping enters
// again.
//
// Contacts are looked for along the straight path each area took since the last step, however
// it moved (a body, a tween, code), with the motion taken relative to the other area: a fast
// ball does not pass through a walking figure, and a figure walking into a resting ball
// touches it. The exit therefore comes on the first step the two spent apart the whole time.
// Jumps are not swept: for an area that was teleported (Transform::Teleport, MarkTeleported) or
// moved to another parent, the path starts where the jump left it; one that has just joined
// starts where it is when its first step begins (so placing a new object is no move).
//
// Pairs are gathered first and dispatched afterwards, so callbacks may switch areas off, hide or
// destroy objects or load a screen. A pair found in the step is still reported after a callback
// of that step switched one of its areas off; events whose receiving object is by then inactive
// or destroyed are skipped.
//
// Candidate pairs come from a sort and sweep of the areas' swept boxes along x.
class Physics2D {
public:
    void Add(Collider2D& area);
    void Remove(Collider2D& area);
    void Add(Body2D& body);
    void Remove(Body2D& body);

    // One step of dt seconds: bodies move, contacts are found, then the events dispatched.
    void Step(float dt);

    std::size_t AreaCount() const { return areas_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // instance ids, smaller first

    struct Area {
        Collider2D* collider = nullptr;
        std::uint64_t id = 0;
        Vec2 previous;  // centre at the last step
        std::uint32_t jumps = 0;
        bool fresh = true;  // joined since the last step
        ColliderShape shape;
        Vec2 move;
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;  // swept bounds
    };
    struct Found {
        PairKey key;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        friend bool operator<(const Found& l, const Found& r) { return l.key < r.key; }
    };
    struct Contact {
        PairKey key;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    void Measure();
    void FindPairs();
    void Compare();
    void Dispatch();
    static void Deliver(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other, bool enter);

    std::vector<Area> areas_;
    std::vector<Body2D*> bodies_;
    std::vector<std::uint32_t> order_;  // areas by the left edge of their swept box
    bool orderStale_ = true;
    // Reused from step to step: no allocations once the scene has settled.
    std::vector<Found> found_;
    std::vector<Contact> contacts_;  // pairs touching in the last step, by key
    std::vector<Contact> next_;
    std::vector<Contact> exits_;
    std::vector<Contact> enters_;
};

}  // namespace kickvale
