/*
 * Describes the canvas type once, on first use, with the sorting order as its field.
 */
#include "platform/Canvas.h"

#include "platform/TypeBuilder.h"

namespace kickvale {

const ComponentType& Canvas::StaticType() {
    static const ComponentType type =
        TypeBuilder<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder).Build();
    return type;
}

}  // namespace kickvale
