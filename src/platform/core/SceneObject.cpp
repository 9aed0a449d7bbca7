#include "platform/core/SceneObject.h"

#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentType.h"

namespace kickvale {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active && ActiveInHierarchy()) {
        if (Engine* engine = LiveEngine()) engine->OnActivated(*this);
    }
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    assert(child && !child->parent_);
    child->parent_ = this;
    children_.push_back(std::move(child));
    SceneObject* added = children_.back().get();
    added->transform.MarkStale();
    added->transform.Jumped();
    if (added->ActiveInHierarchy()) {
        if (Engine* engine = LiveEngine()) engine->OnActivated(*added);
    }
    return added;
}

SceneObject* SceneObject::CreateChild(std::string childName) {
    return AddChild(std::make_unique<SceneObject>(std::move(childName)));
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<SceneObject> detached = std::move(*it);
            children_.erase(it);
            detached->parent_ = nullptr;
            detached->transform.MarkStale();
            detached->transform.Jumped();
            return detached;
        }
    }
    return nullptr;
}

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
    if (!parent_ || parent_->engineRoot_) return name;
    if (!parent_->parent_ && parent_->name.empty()) return name;  // detached scene root
    return parent_->Path() + "/" + name;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && !component->owner_);
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component* added = components_.back().get();
    if (ActiveInHierarchy()) {
        if (Engine* engine = LiveEngine()) engine->WakeComponent(*added);
    }
    return added;
}

Component* SceneObject::GetComponent(const ComponentType& type) const {
    for (const auto& c : components_) {
        if (&c->Type() == &type) return c.get();
    }
    return nullptr;
}

bool SceneObject::IsLive() const {
    return LiveEngine() != nullptr;
}

Engine* SceneObject::LiveEngine() const {
    const SceneObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->engineRoot_;
}

}  // namespace kickvale
