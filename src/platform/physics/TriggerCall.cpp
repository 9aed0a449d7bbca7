/*
 * Runs a configured action when physics reports a new contact, after checking the other object's
 * tag; the end of a contact does nothing here.
 */
#include "platform/physics/TriggerCall.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& TriggerCall::StaticType() {
    // Built on the first call and kept, so the returned reference stays valid.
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
