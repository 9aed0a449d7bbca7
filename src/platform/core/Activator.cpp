/*
 * Sets the active flag of a target object through three operations that do nothing without a
 * target.
 */
#include "platform/core/Activator.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& Activator::StaticType() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const ComponentType type = TypeBuilder<Activator>("Activator")
                                          .Field("target", &Activator::target)
                                          .Op("Show", &Activator::Show)
                                          .Op("Hide", &Activator::Hide)
                                          .Op("Toggle", &Activator::Toggle)
                                          .Build();
    return type;
}

void Activator::Show() {
    if (target) target->SetActive(true);
}

void Activator::Hide() {
    if (target) target->SetActive(false);
}

void Activator::Toggle() {
    // Flips what ActiveSelf reports for the target, without asking whether its parents are active.
    if (target) target->SetActive(!target->ActiveSelf());
}

}  // namespace kickvale
