/*
 * Keeps the scene tree: parents own their children and components, and each object caches whether
 * it is active in the hierarchy. Attach and Detach change only links, flags and transforms. The
 * public calls wrap them, find the world by climbing to the top object, raise its tree version and
 * then call its lifecycle. In a tree whose top has no world the same changes happen without those
 * calls.
 */
#include "platform/core/SceneObject.h"

#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentType.h"

namespace kickvale {
namespace {
// A detached tree has no world, so null is accepted here and nothing is counted.
void TreeChanged(World* world) {
    if (world) ++world->treeVersion;
}
}  // namespace

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

// Defaulted here, where Component is a complete type: the header only declares it, and deleting
// the owned components needs its definition.
SceneObject::~SceneObject() = default;

// The flag combines this object's own flag with the parent's cached one, so the parent must be
// settled before its children are visited. An unchanged result ends the walk, since everything
// below depends only on it and on flags that did not change.
void SceneObject::RefreshActiveInHierarchy() {
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The whole subtree has its new flags before the lifecycle is called, so component code run
    // from there sees the final state.
    RefreshActiveInHierarchy();
    if (World* world = LiveWorld()) {
        if (active) {
            world->lifecycle->Activated(*this);
        } else {
            world->lifecycle->Refresh(*this);
        }
    }
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Takes ownership of an object that has no parent. The link is set first because the active flag
// is worked out from the new parent.
void SceneObject::Attach(std::unique_ptr<SceneObject> child, bool jump) {
    assert(child && !child->parent_);
    child->parent_ = this;
    child->RefreshActiveInHierarchy();
    child->transform.MarkStale();
    if (jump) child->transform.Jumped();
    children_.push_back(std::move(child));
}

// Hands ownership to the caller, or gives null when child is not a direct child of this object.
std::unique_ptr<SceneObject> SceneObject::Detach(SceneObject* child, bool jump) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            // Ownership moves out before the erase, which then removes an empty pointer instead of
            // destroying the object.
            std::unique_ptr<SceneObject> detached = std::move(*it);
            children_.erase(it);
            detached->parent_ = nullptr;
            detached->RefreshActiveInHierarchy();
            detached->transform.MarkStale();
            if (jump) detached->transform.Jumped();
            return detached;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    // Kept before the move, which leaves child empty.
    SceneObject* added = child.get();
    Attach(std::move(child));
    if (World* world = LiveWorld()) {
        ++world->treeVersion;
        world->lifecycle->Activated(*added);
    }
    return added;
}

SceneObject* SceneObject::CreateChild(std::string childName) {
    return AddChild(std::make_unique<SceneObject>(std::move(childName)));
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    World* world = LiveWorld();
    std::unique_ptr<SceneObject> detached = Detach(child);
    if (detached && world) {
        ++world->treeVersion;
        // The detached object can no longer reach the world through its parents, so the world of
        // its former parent is used.
        world->lifecycle->Refresh(*detached);
    }
    return detached;
}

void SceneObject::SetParent(SceneObject& parent, bool keepWorldPlace) {
    // An object without a parent is owned by whoever made it: AddChild hands it over.
    assert(parent_ && "SetParent moves an object that has a parent; use AddChild otherwise");
    if (!parent_ || &parent == parent_) return;
    // Walks from the new parent to its top. Meeting this object on the way would mean a cycle of
    // owners cut off from the tree, so the move is given up.
    for (const SceneObject* p = &parent; p; p = p->parent_) {
        assert(p != this && "an object cannot move below itself");
        if (p == this) return;
    }
    // Read before the move, because world values are composed through the old parents.
    const Vec3 position = transform.Position();
    const float rotation = transform.Rotation();
    World* from = LiveWorld();
    parent.Attach(parent_->Detach(this, !keepWorldPlace), !keepWorldPlace);
    World* to = LiveWorld();
    if (keepWorldPlace) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
    }
    TreeChanged(from);
    // A move within one world counts as one change; a move between two worlds counts in both.
    if (to != from) TreeChanged(to);
    if (to) {
        // A move can show the object or hide it, so both calls are made: Activated as for an
        // object added or switched on, Refresh as for one switched off or taken out.
        to->lifecycle->Activated(*this);
        to->lifecycle->Refresh(*this);
    } else if (from) {
        from->lifecycle->Refresh(*this);
    }
}

// Takes one step per '/': "A/B" looks for A here, then for B below it. The first child with a
// matching name wins, and a later one of the same name is not tried if the rest of the path fails.
// Inactive objects are found too.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name == step) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    // The live root's own name is left out: Title below Menu below the root gives "Menu/Title".
    if (!parent_ || parent_->worldRoot_) return name;
    if (!parent_->parent_ && parent_->name.empty()) return name;  // detached scene root
    return parent_->Path() + "/" + name;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && !component->owner_);
    // The owner is set before the lifecycle hears of the component.
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component* added = components_.back().get();
    if (World* world = LiveWorld()) {
        ++world->treeVersion;
        world->lifecycle->Added(*added);
    }
    return added;
}

// Matches the exact type by the address of its ComponentType, so a derived component is not found
// by its base; the template version uses dynamic_cast and does find it.
Component* SceneObject::GetComponent(const ComponentType& type) const {
    for (const auto& c : components_) {
        if (&c->Type() == &type) return c.get();
    }
    return nullptr;
}

// Only the engine's roots carry a world, so the answer is found by a climb each time and cannot go
// stale after a move.
World* SceneObject::LiveWorld() const {
    const SceneObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->worldRoot_;
}

Engine* SceneObject::LiveEngine() const {
    World* world = LiveWorld();
    return world ? world->engine : nullptr;
}

}  // namespace kickvale
