#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace kickvale {

std::uint64_t Component::NextInstanceId() {
    if (Engine::HasCurrent()) return Engine::Current().TakeInstanceId();
    static std::uint64_t outsideEngines = 1;  // components made by tools and tests alone
    return outsideEngines++;
}

Transform& Component::GetTransform() const {
    return owner_->transform;
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

Engine& Component::GetEngine() const {
    Engine* engine = owner_ ? owner_->LiveEngine() : nullptr;
    return engine ? *engine : Engine::Current();
}

void Component::StartTask(float seconds, std::function<void()> fn) {
    Engine& engine = GetEngine();
    engine.Tasks().Add(*this, engine.Time() + static_cast<double>(seconds), std::move(fn));
}

void Component::StopAllTasks() {
    GetEngine().Tasks().StopAll(*this);
}

int Component::PendingTaskCount() const {
    return GetEngine().Tasks().CountFor(*this);
}

}  // namespace kickvale
