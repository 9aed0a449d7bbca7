#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kickvale {

class ComponentType;

// Component types by the names scene files use. Types are registered in one explicit function
// per layer, never by static initialisers.
class ComponentRegistry {
public:
    template <class T>
    void Register() {
        Add(T::StaticType());
    }
    void Add(const ComponentType& type);
    // A renamed type keeps its old name working in scene files.
    void AddAlias(std::string oldName, std::string_view currentName);
    const ComponentType* Find(std::string_view name) const;
    const std::map<std::string, const ComponentType*, std::less<>>& All() const { return types_; }

private:
    std::map<std::string, const ComponentType*, std::less<>> types_;
    std::map<std::string, const ComponentType*, std::less<>> aliases_;
};

}  // namespace kickvale
