#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Value.h"

namespace kickvale {

class Component;
class LoadContext;
class SceneObject;

// Old object -> its copy, for re-pointing references inside a copied template.
struct CopyMap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// One declared field of a component: filled from scene files (scene-set fields only), shown as
// text to the script driver and debug views.
class FieldInfo {
public:
    FieldInfo(std::string name, bool sceneSet, std::string typeName)
        : name_(std::move(name)), typeName_(std::move(typeName)), sceneSet_(sceneSet) {}
    virtual ~FieldInfo() = default;

    const std::string& Name() const { return name_; }
    const std::string& TypeName() const { return typeName_; }
    bool SceneSet() const { return sceneSet_; }

    // False, with a reason in error, on a wrong type or a reference that does not resolve.
    virtual bool Load(Component& component, const nlohmann::json& data, LoadContext& context,
                      std::string& error) const = 0;
    virtual std::string Text(const Component& component) const = 0;
    virtual void Remap(Component& component, const CopyMap& map) const = 0;

private:
    std::string name_;
    std::string typeName_;
    bool sceneSet_ = false;
};

// One bindable operation: what a button, an animation event or the script driver can call.
class OperationInfo {
public:
    using Invoker = std::function<bool(Component&, const std::vector<Value>&, std::string&)>;

    OperationInfo(std::string name, std::vector<std::string> parameterTypes, Invoker invoker)
        : name_(std::move(name)),
          parameterTypes_(std::move(parameterTypes)),
          invoker_(std::move(invoker)) {}

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& ParameterTypes() const { return parameterTypes_; }
    // False, with a reason in error, when the arguments do not fit the parameters.
    bool Invoke(Component& component, const std::vector<Value>& args, std::string& error) const {
        return invoker_(component, args, error);
    }

private:
    std::string name_;
    std::vector<std::string> parameterTypes_;
    Invoker invoker_;
};

// Everything the engine knows of a component class, declared once next to the class.
class ComponentType {
public:
    explicit ComponentType(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<FieldInfo>>& Fields() const { return fields_; }
    const std::vector<OperationInfo>& Operations() const { return operations_; }
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    std::unique_ptr<Component> Create() const { return create_(); }

private:
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<OperationInfo> operations_;
    std::function<std::unique_ptr<Component>()> create_;
};

}  // namespace kickvale
