#pragma once

#include <string>

#include "platform/core/Component.h"

namespace kickvale {

// What a level layout is about, for the people who make and check the set: a short name and
// the idea in one line. The match never reads it; the solver, the bot and docs/levels.md do.
class LevelInfo : public ComponentOf<LevelInfo> {
public:
    static const ComponentType& StaticType();

    std::string title;
    std::string idea;
};

}  // namespace kickvale
