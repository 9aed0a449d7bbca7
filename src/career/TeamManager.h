#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace kickvale {

// Turns a team id into its name, short name and flag. Entry i of each list is team i; every
// screen that shows teams carries the same lists (assets/prefabs/TeamRegistry.json).
class TeamManager : public ComponentOf<TeamManager> {
public:
    static const ComponentType& StaticType();

    std::vector<std::string> TeamNames;
    std::vector<std::string> TeamShortNames;
    std::vector<Sprite> TeamFlagSprites;

    // An id the lists do not hold gives "", "???" or an empty sprite and one log line per
    // registry, so a bad id shows up without stopping the screen.
    std::string GetName(int id);
    std::string GetShortName(int id);
    Sprite GetFlag(int countryID);

private:
    template <class T>
    const T* Entry(const std::vector<T>& list, int id, const char* operation);

    bool reportedBadId_ = false;
};

}  // namespace kickvale
