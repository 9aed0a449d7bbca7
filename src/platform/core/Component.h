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
struct World;

// Base of every behaviour. The engine calls, for a component of an object in the running scene:
//  - Awake(): once, when the object is first active in the hierarchy (at screen load, when it is
//    activated later, or when the component is added to an active object). All components of a
//    loaded screen wake before any of them starts.
//  - OnEnable() / OnDisable(): each time the component becomes live and stops being live. Live
//    means woken, enabled, not destroyed, and on an object active in the running scene; it
//    stops on hiding, disabling, taking the object out of the scene, destruction and screen
//    unloads (before OnDestroy).
//  - Start(): once, at the beginning of the first step after it became live, before its first
//    Update.
//  - Update(), then LateUpdate(): every step while live.
//  - OnTriggerEnter(other) / OnTriggerExit(other): when a trigger area of this object starts and
//    stops touching another (see Physics2D).
//  - OnDestroy(): when the object or component is destroyed (only if it woke).
// Hiding and showing an object again does not repeat Awake or Start. Inactive objects get no
// calls. A component owns its delayed tasks: they wait in game time, run at a step boundary,
// and are dropped by StopAllTasks() or the component's destruction.
class Component {
public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const ComponentType& Type() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    SceneObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    bool IsActiveAndEnabled() const;
    bool IsLive() const { return live_; }
    bool HasWoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    // Runs fn after seconds of game time, at a step boundary. A component outside the running
    // scene has no clock: the task is dropped, with a log line.
    void StartTask(float seconds, std::function<void()> fn);
    void StopAllTasks();
    int PendingTaskCount() const;

    std::weak_ptr<void> AliveToken() const { return alive_; }
    // Unique within the engine that was running when the component was made; never reused,
    // unlike addresses, and the same in every run of a seeded engine.
    std::uint64_t InstanceId() const { return instanceId_; }
    // Place among its object's components, as of World::NumberTree.
    std::uint16_t IndexInObject() const { return indexInObject_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    Engine& GetEngine() const;
    // The running scene's shared parts; null outside it.
    World* GetWorld() const;

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Physics2D;  // dispatches trigger events
    friend class SceneObject;
    friend struct World;

    // For the engine's own parts: joins the world's arrays on becoming live (before OnEnable)
    // and leaves them on stopping (after OnDisable).
    virtual void JoinWorld(World& /*world*/) {}
    virtual void LeaveWorld(World& /*world*/) {}

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::uint16_t indexInObject_ = 0;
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
