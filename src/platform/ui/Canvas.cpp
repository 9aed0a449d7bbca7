/*
 * Describes the canvas component's type, built once on the first call and shared afterwards.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& Canvas::StaticType() {
    static const ComponentType type =
        TypeBuilder<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder).Build();
    return type;
}

}  // namespace kickvale
