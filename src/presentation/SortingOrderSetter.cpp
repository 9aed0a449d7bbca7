#include "presentation/SortingOrderSetter.h"

#include "platform/SceneObject.h"
#include "platform/TrailRenderer.h"
#include "platform/TypeBuilder.h"

namespace kickvale {

const ComponentType& SortingOrderSetter::StaticType() {
    static const ComponentType type = TypeBuilder<SortingOrderSetter>("SortingOrderSetter")
                                          .Field("sortLayer", &SortingOrderSetter::sortLayer)
                                          .Build();
    return type;
}

void SortingOrderSetter::Start() {
    if (auto* trail = Object().GetComponent<TrailRenderer>()) trail->sortingLayer = kLayer;
}

}  // namespace kickvale
