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
    // The type is built when it is first looked up, so a start builds only the types of its
    // first screen. name is the one the type gives itself (checked when it is built).
    template <class T>
    void RegisterLater(std::string_view name) {
        AddLater(name, &T::StaticType);
    }
    void Add(const ComponentType& type);
    // A renamed type keeps its old name working in scene files.
    void AddAlias(std::string oldName, std::string_view currentName);
    const ComponentType* Find(std::string_view name) const;
    // Every type, those registered for later built now.
    const std::map<std::string, const ComponentType*, std::less<>>& All() const;

private:
    using Builder = const ComponentType& (*)();
    void AddLater(std::string_view name, Builder build);
    const ComponentType* Build(std::string_view name) const;

    // Built types, and those yet to be built (a lookup builds them).
    mutable std::map<std::string, const ComponentType*, std::less<>> types_;
    mutable std::map<std::string, Builder, std::less<>> later_;
    std::map<std::string, const ComponentType*, std::less<>> aliases_;
};

}  // namespace kickvale
