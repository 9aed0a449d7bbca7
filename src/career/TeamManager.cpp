/*
 * Looks up team data by id in three parallel lists. Each getter goes through Entry, which checks
 * the id against that getter's own list and returns null when it does not fit; the getter then
 * supplies its fallback.
 */
#include "career/TeamManager.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& TeamManager::StaticType() {
    static const ComponentType type = TypeBuilder<TeamManager>("TeamManager")
                                          .Field("TeamNames", &TeamManager::TeamNames)
                                          .Field("TeamShortNames", &TeamManager::TeamShortNames)
                                          .Field("TeamFlagSprites", &TeamManager::TeamFlagSprites)
                                          .Build();
    return type;
}

// The pointer refers into the list itself, so it holds only until the list changes; the getters
// copy the value out at once.
template <class T>
const T* TeamManager::Entry(const std::vector<T>& list, int id, const char* operation) {
    if (id >= 0 && static_cast<std::size_t>(id) < list.size()) {
        return &list[static_cast<std::size_t>(id)];
    }
    // The three getters share this flag: after a bad id in GetName, a bad one in GetFlag is no
    // longer logged.
    if (!reportedBadId_) {
        reportedBadId_ = true;
        Log::Write("TeamManager." + std::string(operation) + ": no team " + std::to_string(id) +
                   " in a list of " + std::to_string(list.size()));
    }
    return nullptr;
}

std::string TeamManager::GetName(int id) {
    const std::string* name = Entry(TeamNames, id, "GetName");
    return name ? *name : std::string();
}

std::string TeamManager::GetShortName(int id) {
    const std::string* name = Entry(TeamShortNames, id, "GetShortName");
    return name ? *name : std::string("???");
}

Sprite TeamManager::GetFlag(int countryID) {
    const Sprite* flag = Entry(TeamFlagSprites, countryID, "GetFlag");
    return flag ? *flag : Sprite();
}

}  // namespace kickvale
