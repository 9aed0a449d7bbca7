/*
 * Maps names to component types and runs a waiting builder only when its name is first asked for.
 * Add and AddLater each remove the name from the other's map, so the last registration wins. Find
 * tries built types, then waiting builders, then aliases, so a type's own name beats an alias.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cassert>

#include "platform/scene/ComponentType.h"

namespace kickvale {

void ComponentRegistry::Add(const ComponentType& type) {
    later_.erase(type.Name());
    types_[type.Name()] = &type;
}

void ComponentRegistry::AddLater(std::string_view name, Builder build) {
    if (auto built = types_.find(name); built != types_.end()) types_.erase(built);
    later_.insert_or_assign(std::string(name), build);
}

void ComponentRegistry::AddAlias(std::string oldName, std::string_view currentName) {
    // Find builds a type still waiting in later_, so giving it an alias ends its delay.
    const ComponentType* type = Find(currentName);
    assert(type && "alias of an unregistered component type");
    aliases_[std::move(oldName)] = type;
}

const ComponentType* ComponentRegistry::Build(std::string_view name) const {
    const auto later = later_.find(name);
    if (later == later_.end()) return nullptr;
    std::string key = later->first;
    const Builder build = later->second;
    // Erased before build() runs, so a lookup of this name from inside the builder finds no entry
    // and cannot start a second build.
    later_.erase(later);
    const ComponentType& type = build();
    assert(type.Name() == key && "registered under another name than its own");
    return types_.insert_or_assign(std::move(key), &type).first->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    if (auto it = types_.find(name); it != types_.end()) return it->second;
    if (const ComponentType* built = Build(name)) return built;
    if (auto it = aliases_.find(name); it != aliases_.end()) return it->second;
    return nullptr;
}

const std::map<std::string, const ComponentType*, std::less<>>& ComponentRegistry::All() const {
    while (!later_.empty()) Build(std::string(later_.begin()->first));
    return types_;
}

}  // namespace kickvale
