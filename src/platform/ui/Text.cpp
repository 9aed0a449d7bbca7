#include "platform/ui/Text.h"

#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& Text::StaticType() {
    static const ComponentType type = TypeBuilder<Text>("Text")
                                          .Field("text", &Text::text)
                                          .Field("fontSize", &Text::fontSize)
                                          .Field("color", &Text::color)
                                          .Field("size", &Text::size)
                                          .Field("alignment", &Text::alignment)
                                          .Field("bold", &Text::bold)
                                          .Field("outlineColor", &Text::outlineColor)
                                          .Build();
    return type;
}

}  // namespace kickvale
