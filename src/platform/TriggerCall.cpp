/*
 * Invokes its action when a trigger contact begins with an object whose tag equals otherTag.
 * Leaving otherTag empty drops the condition, so any object that enters sets the action off.
 */
#include "platform/TriggerCall.h"

#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/TypeBuilder.h"

namespace kickvale {

const ComponentType& TriggerCall::StaticType() {
    static const ComponentType type = TypeBuilder<TriggerCall>("TriggerCall")
                                          .Field("action", &TriggerCall::action)
                                          .Field("otherTag", &TriggerCall::otherTag)
                                          .Build();
    return type;
}

void TriggerCall::OnTriggerEnter(Collider2D& other) {
    if (otherTag.empty() || other.Object().tag == otherTag) action.Invoke();
}

}  // namespace kickvale
