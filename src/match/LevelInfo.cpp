/*
 * Builds the type description that ties two field names to their string members.
 */
#include "match/LevelInfo.h"

#include "platform/scene/TypeBuilder.h"

namespace kickvale {

// Built on the first call and then kept, so the returned reference stays valid.
const ComponentType& LevelInfo::StaticType() {
    static const ComponentType type = TypeBuilder<LevelInfo>("LevelInfo")
                                          .Field("title", &LevelInfo::title)
                                          .Field("idea", &LevelInfo::idea)
                                          .Build();
    return type;
}

}  // namespace kickvale
