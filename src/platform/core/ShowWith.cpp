/*
 * Copies the hierarchy visibility of source to target's own active flag in each LateUpdate, and
 * does nothing while either is null.
 */
#include "platform/core/ShowWith.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& ShowWith::StaticType() {
    static const ComponentType type = TypeBuilder<ShowWith>("ShowWith")
                                          .Field("source", &ShowWith::source)
                                          .Field("target", &ShowWith::target)
                                          .Build();
    return type;
}

void ShowWith::LateUpdate() {
    if (!source || !target) return;
    const bool shown = source->ActiveInHierarchy();
    // Compares target's own flag, so a target under a hidden parent is not set again every step.
    if (target->ActiveSelf() != shown) target->SetActive(shown);
}

}  // namespace kickvale
