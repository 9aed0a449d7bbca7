#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Transform.h"

namespace kickvale {

class Component;
class ComponentType;
class Engine;
struct World;

// A node of the scene: name, tag, active flag, transform, components and ordered children.
// Parents own their children and their components. Objects of the running screen hang below
// the engine's scene root (or its persistent root, for objects that survive screen loads);
// objects built elsewhere (templates, scenes being loaded) are detached and get no calls.
class SceneObject {
public:
    explicit SceneObject(std::string name = "");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;
    Transform transform{*this};

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating an object in the running scene wakes its components (creation-time set-up
    // runs at once, first-step set-up at the next step) unless they already woke.
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject* Child(std::size_t index) const;
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    SceneObject* CreateChild(std::string childName);
    // Takes a child out of the tree; in the running scene its components stop as if hidden.
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    // Moves this object to the end of parent's children. Within the running scene the
    // components stay live (no disable and enable on the way), unless the new place hides
    // them. By default the local values stay and the object jumps to its new place (see
    // Transform::Teleport); keepWorldPlace keeps its world position and rotation instead.
    void SetParent(SceneObject& parent, bool keepWorldPlace = false);

    // Child by relative path "A/B/C"; "" is this object. Null when any step is missing.
    SceneObject* Find(std::string_view path) const;
    // Names from the scene root down, joined by '/'.
    std::string Path() const;

    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component* GetComponent(const ComponentType& type) const;
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;  // this object first, then children depth first

    // True while the object hangs below one of the engine's live roots.
    bool IsLive() const { return LiveWorld() != nullptr; }
    World* LiveWorld() const;
    Engine* LiveEngine() const;
    bool IsDestroyed() const { return destroyed_; }
    // Place in a depth-first walk of the running scene, the screen first; numbered
    // again when the world's tree version has changed (World::treeVersion).
    std::uint32_t TreeOrder() const { return treeOrder_; }

    std::weak_ptr<void> AliveToken() const { return alive_; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend struct World;

    // The tree changes below, without calls to components.
    void Attach(std::unique_ptr<SceneObject> child, bool jump = true);
    std::unique_ptr<SceneObject> Detach(SceneObject* child, bool jump = true);
    void RefreshActiveInHierarchy();

    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    SceneObject* parent_ = nullptr;
    World* worldRoot_ = nullptr;  // set on the engine's roots only
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;  // queued for destruction at the end of the step
    std::uint32_t treeOrder_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
}

}  // namespace kickvale
