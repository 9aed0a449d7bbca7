/*
 * Turns the movement of a world's live areas into trigger enter and exit calls. Step runs its
 * stages in a fixed order: bodies move, Measure takes each area's shape and path, FindPairs
 * collects the touching pairs, Compare sets them against the last step's contacts, and Dispatch
 * makes the calls. Each stage works on what the one before left behind, so they can't be
 * reordered. Areas and bodies hold their own index into the lists here, which lets them leave
 * without a search.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Body2D.h"

namespace kickvale {

void Physics2D::Add(Collider2D& area) {
    // A second entry for the same area could not be taken out again, since the area remembers only
    // one index.
    if (area.area_ >= 0) return;
    area.area_ = static_cast<std::int32_t>(areas_.size());
    Area entry;
    entry.collider = &area;
    entry.id = area.InstanceId();
    areas_.push_back(entry);
    orderStale_ = true;
}

void Physics2D::Remove(Collider2D& area) {
    if (area.area_ < 0) return;
    const auto index = static_cast<std::size_t>(area.area_);
    // The last entry fills the gap. When the area is itself the last one, the next line writes its
    // own index again, so the reset to -1 has to come after.
    areas_[index] = areas_.back();
    areas_[index].collider->area_ = static_cast<std::int32_t>(index);
    areas_.pop_back();
    area.area_ = -1;
    orderStale_ = true;
}

void Physics2D::Add(Body2D& body) {
    if (body.body_ >= 0) return;
    body.body_ = static_cast<std::int32_t>(bodies_.size());
    bodies_.push_back(&body);
}

void Physics2D::Remove(Body2D& body) {
    if (body.body_ < 0) return;
    const auto index = static_cast<std::size_t>(body.body_);
    // Same swap as for areas. Bodies are integrated in list order, so a removal can change which
    // one moves first.
    bodies_[index] = bodies_.back();
    bodies_[index]->body_ = static_cast<std::int32_t>(index);
    bodies_.pop_back();
    body.body_ = -1;
}

void Physics2D::Step(float dt) {
    // Newcomers are swept from where they are as their first step begins: a body moves them
    // from there, while code that placed them after they joined (a spawn) is no move.
    for (Area& area : areas_) {
        if (!area.fresh) continue;
        area.previous = area.collider->WorldCenter();
        // Jumps made before this step belong to the placement; without this count Measure would
        // take them for new ones.
        area.jumps = area.collider->GetTransform().Jumps();
        area.fresh = false;
    }
    for (Body2D* body : bodies_) body->Integrate(dt);
    Measure();
    FindPairs();
    Compare();
    Dispatch();
}

void Physics2D::Measure() {
    for (Area& area : areas_) {
        area.shape = area.collider->WorldShape();
        const Transform& transform = area.collider->GetTransform();
        const std::uint32_t jumps = transform.Jumps();
        // Only the motion since the jump is swept: with the centre now at x 12, the object at 11
        // and the jump having led to 10, the path starts at 11 and the move is 1.
        if (jumps != area.jumps) {
            // Swept only from where the jump left it.
            area.previous = area.shape.center - (transform.Position() - transform.JumpedTo()).XY();
        }
        area.move = area.shape.center - area.previous;
        area.previous = area.shape.center;
        area.jumps = jumps;

        const ColliderShape& s = area.shape;
        const Vec2 half =
            s.kind == ColliderShape::Kind::Circle ? Vec2{s.radius, s.radius} : s.extents;
        const Vec2 from = s.center - area.move;
        // The box holds the whole path: a circle of radius 1 that went from x 0 to 5 spans -1 to
        // 6.
        area.minX = std::min(s.center.x, from.x) - half.x;
        area.maxX = std::max(s.center.x, from.x) + half.x;
        area.minY = std::min(s.center.y, from.y) - half.y;
        area.maxY = std::max(s.center.y, from.y) + half.y;
    }
}

void Physics2D::FindPairs() {
    if (orderStale_ || order_.size() != areas_.size()) {
        order_.resize(areas_.size());
        for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
        orderStale_ = false;
    }
    // From step to step the order hardly changes: an insertion sort is close to one pass.
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const std::uint32_t moving = order_[i];
        const float key = areas_[moving].minX;
        std::size_t j = i;
        while (j > 0 && areas_[order_[j - 1]].minX > key) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = moving;
    }

    found_.clear();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Area& a = areas_[order_[i]];
        for (std::size_t j = i + 1; j < order_.size(); ++j) {
            const Area& b = areas_[order_[j]];
            // No later area in the order starts further left, so none of them can reach a either.
            // Edges that just meet are kept.
            if (b.minX > a.maxX) break;
            if (b.minY > a.maxY || a.minY > b.maxY) continue;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (&a.collider->Object() == &b.collider->Object()) continue;
            // The exact test comes last, after the cheap ones. Taking b's motion off a's lets b
            // count as resting.
            if (!ShapesMet(a.shape, b.shape, a.move - b.move)) continue;
            // With the smaller id first, a pair has the same key whichever area the sweep meets
            // first, so Compare knows it again at the next step.
            if (a.id < b.id) {
                found_.push_back({{a.id, b.id}, a.collider, b.collider});
            } else {
                found_.push_back({{b.id, a.id}, b.collider, a.collider});
            }
        }
    }
    std::sort(found_.begin(), found_.end());
}

// Both lists are sorted by key: one merge tells pairs that go on, end and begin.
void Physics2D::Compare() {
    next_.clear();
    exits_.clear();
    enters_.clear();
    std::size_t old = 0;
    // With contacts (1,2) and (1,5) and found pairs (1,5) and (3,4), the first ends, (1,5) goes on
    // and (3,4) begins.
    for (const Found& f : found_) {
        while (old < contacts_.size() && contacts_[old].key < f.key) {
            exits_.push_back(std::move(contacts_[old++]));
        }
        if (old < contacts_.size() && contacts_[old].key == f.key) {
            next_.push_back(std::move(contacts_[old++]));
            continue;
        }
        Contact contact{f.key, Ref<Collider2D>(f.a), Ref<Collider2D>(f.b)};
        // Copied before the next line moves the contact away.
        enters_.push_back(contact);
        next_.push_back(std::move(contact));
    }
    while (old < contacts_.size()) exits_.push_back(std::move(contacts_[old++]));
    contacts_.swap(next_);
}

void Physics2D::Dispatch() {
    // Only now, with every pair found, may callbacks change the scene.
    for (const Contact& exit : exits_) {
        Deliver(exit.a, exit.b, false);
        Deliver(exit.b, exit.a, false);
    }
    for (const Contact& enter : enters_) {
        Deliver(enter.a, enter.b, true);
        Deliver(enter.b, enter.a, true);
    }
    exits_.clear();
    enters_.clear();
}

void Physics2D::Deliver(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other, bool enter) {
    Collider2D* own = receiver.Get();
    if (!own) return;
    const std::size_t count = own->Object().Components().size();  // not those added meanwhile
    for (std::size_t k = 0; k < count; ++k) {
        // Re-checked for every component: the last callback may have changed anything.
        own = receiver.Get();
        Collider2D* touching = other.Get();
        if (!own || !touching) return;  // gone with a screen load
        SceneObject& object = own->Object();
        // A receiver that is no longer active ends the delivery; a component that can't take the
        // call is only passed over below.
        if (object.IsDestroyed() || !object.ActiveInHierarchy() || !object.IsLive()) return;
        const auto& components = object.Components();
        if (k >= components.size()) return;
        Component& component = *components[k];
        if (!component.awoken_ || !component.IsEnabled() || component.destroyed_) continue;
        if (enter) {
            component.OnTriggerEnter(*touching);
        } else {
            component.OnTriggerExit(*touching);
        }
    }
}

}  // namespace kickvale
