/*
 * Moves a trail renderer to a fixed sorting layer, looked up by name, when the component starts;
 * an object without a trail is left alone.
 */
#include "presentation/SortingOrderSetter.h"

#include "platform/core/SceneObject.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& SortingOrderSetter::StaticType() {
    static const ComponentType type = TypeBuilder<SortingOrderSetter>("SortingOrderSetter")
                                          .Field("sortLayer", &SortingOrderSetter::sortLayer)
                                          .Build();
    return type;
}

void SortingOrderSetter::Start() {
    // The trail is looked up only here, so one added afterwards is not moved.
    if (auto* trail = Object().GetComponent<TrailRenderer>())
        trail->sortingLayer = SortingLayer::Named(kLayer);
}

}  // namespace kickvale
