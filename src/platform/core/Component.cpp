/*
 * Links a component to the engine and world it runs in, both found through its owner. Without a
 * live world, tasks are dropped or counted as none, and enabling changes just the flag.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace kickvale {

std::uint64_t Component::NextInstanceId() {
    if (Engine::HasCurrent()) return Engine::Current().TakeInstanceId();
    static std::uint64_t outsideEngines = 1;  // components made by tools and tests alone
    return outsideEngines++;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before Refresh, which needs the new state to decide whether the component is live.
    enabled_ = enabled;
    if (World* world = owner_ ? owner_->LiveWorld() : nullptr) world->lifecycle->Refresh(*this);
}

Transform& Component::GetTransform() const {
    // Needs an owner, unlike the methods below that check for one.
    return owner_->transform;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

Engine& Component::GetEngine() const {
    Engine* engine = owner_ ? owner_->LiveEngine() : nullptr;
    // Outside the running scene it falls back on the current engine.
    return engine ? *engine : Engine::Current();
}

World* Component::GetWorld() const {
    return owner_ ? owner_->LiveWorld() : nullptr;
}

void Component::StartTask(float seconds, std::function<void()> fn) {
    World* world = GetWorld();
    if (!world) {
        Log::Write("A task of a component outside the running scene was dropped" +
                   (owner_ ? ": " + owner_->Path() : std::string()));
        return;
    }
    // Stored as an absolute time: 2 seconds asked for at 12.5 fall due at 14.5.
    world->tasks.Add(*this, world->clock.time + static_cast<double>(seconds), std::move(fn));
}

void Component::StopAllTasks() {
    if (World* world = GetWorld()) world->tasks.StopAll(*this);
}

int Component::PendingTaskCount() const {
    World* world = GetWorld();
    return world ? world->tasks.CountFor(*this) : 0;
}

}  // namespace kickvale
