/*
 * Maps names to component types, with a second map for old names that is asked only when the first
 * has no match.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cassert>

#include "platform/scene/ComponentType.h"

namespace kickvale {

void ComponentRegistry::Add(const ComponentType& type) {
    // Only the address is kept, so the type must outlive the registry.
    types_[type.Name()] = &type;
}

void ComponentRegistry::AddAlias(std::string oldName, std::string_view currentName) {
    // Looked up now, so the current name must be registered before its alias.
    const ComponentType* type = Find(currentName);
    assert(type && "alias of an unregistered component type");
    aliases_[std::move(oldName)] = type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    if (auto it = types_.find(name); it != types_.end()) return it->second;
    if (auto it = aliases_.find(name); it != aliases_.end()) return it->second;
    return nullptr;
}

}  // namespace kickvale
