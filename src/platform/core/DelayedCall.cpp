#include "platform/core/DelayedCall.h"

#include <algorithm>

#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& DelayedCall::StaticType() {
    static const ComponentType type = TypeBuilder<DelayedCall>("DelayedCall")
                                          .Field("delay", &DelayedCall::delay)
                                          .Field("action", &DelayedCall::action)
                                          .Field("repeat", &DelayedCall::repeat)
                                          .Build();
    return type;
}

void DelayedCall::Start() {
    StartTask(std::max(delay, 0.0f), [this] { Fire(); });
}

void DelayedCall::Fire() {
    // Re-arm first, so an action that stops this component's tasks has the last word.
    if (repeat) StartTask(std::max(delay, 0.0f), [this] { Fire(); });
    action.Invoke();
}

}  // namespace kickvale
