#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace kickvale {

void Physics2D::Step(Engine& engine, float dt) {
    Gather(engine);
    for (Moved& moved : bodies_) moved.move = moved.body->Integrate(dt);
    for (Area& area : areas_) {
        area.shape = area.collider->WorldShape();
        area.move = area.body >= 0 ? bodies_[static_cast<std::size_t>(area.body)].move : Vec2{};
    }
    FindEnters();

    // Only now, with every pair found, may callbacks change the scene.
    for (const Enter& enter : enters_) {
        Deliver(enter.a, enter.b);
        Deliver(enter.b, enter.a);
    }
    enters_.clear();
}

void Physics2D::Gather(Engine& engine) {
    const ComponentType* circleType = &CircleCollider2D::StaticType();
    const ComponentType* boxType = &BoxCollider2D::StaticType();
    const ComponentType* bodyType = &Body2D::StaticType();
    bodies_.clear();
    areas_.clear();
    stack_.clear();
    stack_.push_back(&engine.PersistentRoot());
    stack_.push_back(&engine.SceneRoot());
    while (!stack_.empty()) {
        SceneObject* object = stack_.back();
        stack_.pop_back();
        if (!object->ActiveSelf() || object->IsDestroyed()) continue;
        int body = -1;
        const std::size_t firstArea = areas_.size();
        for (const auto& component : object->Components()) {
            if (!component->IsEnabled() || component->destroyed_) continue;
            const ComponentType* type = &component->Type();
            if (type == circleType || type == boxType) {
                Area area;
                area.collider = static_cast<Collider2D*>(component.get());
                area.id = component->InstanceId();
                areas_.push_back(area);
            } else if (type == bodyType && body < 0) {
                body = static_cast<int>(bodies_.size());
                bodies_.push_back({static_cast<Body2D*>(component.get()), {}});
            }
        }
        for (std::size_t i = firstArea; i < areas_.size(); ++i) areas_[i].body = body;
        const auto& children = object->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack_.push_back(it->get());
    }
    // In id order the pairs come out sorted, ready to compare with the last step's.
    std::sort(areas_.begin(), areas_.end(),
              [](const Area& a, const Area& b) { return a.id < b.id; });
}

void Physics2D::FindEnters() {
    touching_.clear();
    std::size_t previous = 0;
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        const Area& a = areas_[i];
        for (std::size_t j = i + 1; j < areas_.size(); ++j) {
            const Area& b = areas_[j];
            if (&a.collider->Object() == &b.collider->Object()) continue;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!ShapesMet(a.shape, b.shape, a.move - b.move)) continue;
            const PairKey key{a.id, b.id};
            touching_.push_back(key);
            while (previous < contacts_.size() && contacts_[previous] < key) ++previous;
            if (previous < contacts_.size() && contacts_[previous] == key) continue;
            enters_.push_back({a.collider, b.collider});
        }
    }
    contacts_.swap(touching_);
}

void Physics2D::Deliver(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other) {
    Collider2D* own = receiver.Get();
    if (!own) return;
    const std::size_t count = own->Object().Components().size();  // not those added meanwhile
    for (std::size_t k = 0; k < count; ++k) {
        // Re-checked for every component: the last callback may have changed anything.
        own = receiver.Get();
        Collider2D* touching = other.Get();
        if (!own || !touching) return;  // gone with a screen load
        SceneObject& object = own->Object();
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        const auto& components = object.Components();
        if (k >= components.size()) return;
        Component& component = *components[k];
        if (component.awoken_ && component.IsEnabled() && !component.destroyed_) {
            component.OnTriggerEnter(*touching);
        }
    }
}

}  // namespace kickvale
