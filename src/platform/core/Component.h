#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace kickvale {

class Collider2D;
class ComponentType;
class Engine;
class SceneObject;
class Transform;

// Base of every behaviour. The engine calls, for a component of an object in the running scene:
//  - Awake(): once, when the object is first active in the hierarchy (at screen load, when it is
//    activated later, or when the component is added to an active object). All components of a
//    loaded screen wake before any of them starts.
//  - Start(): once, at the beginning of the first frame after Awake, before its first Update.
//  - Update(), then LateUpdate(): every frame while the object is active and the component
//    enabled.
//  - OnTriggerEnter(other): on the frame a trigger area of this object starts to overlap other.
//  - OnDestroy(): when the object or component is destroyed (only if it woke).
// Hiding and showing an object again does not repeat Awake or Start. Inactive objects get no
// calls. A component owns its delayed tasks: they wait in game time, run at a frame boundary,
// and are dropped by StopAllTasks() or the component's destruction.
class Component {
public:
    Component() = default;
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const ComponentType& Type() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;

    bool enabled = true;

    SceneObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    bool IsActiveAndEnabled() const;
    bool HasWoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    // Runs fn after seconds of game time, at a frame boundary.
    void StartTask(float seconds, std::function<void()> fn);
    void StopAllTasks();
    int PendingTaskCount() const;

    std::weak_ptr<void> AliveToken() const { return alive_; }
    // Unique within the engine that was running when the component was made; never reused,
    // unlike addresses, and the same in every run of a seeded engine.
    std::uint64_t InstanceId() const { return instanceId_; }

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnDestroy() {}

    Engine& GetEngine() const;

private:
    friend class Engine;
    friend class Physics2D;  // dispatches OnTriggerEnter
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    std::uint64_t instanceId_ = NextInstanceId();

    static std::uint64_t NextInstanceId();
};

// Gives a component class its type and copy. T declares
// `static const ComponentType& StaticType();` and defines it in its source file with the
// table of its fields and operations. Base is an abstract component class T extends, if any.
template <class T, class Base = Component>
class ComponentOf : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

public:
    const ComponentType& Type() const override { return T::StaticType(); }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace kickvale
