#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Value.h"

namespace kickvale {

class ComponentType;
class OperationInfo;

// An operation bound by name in a scene file: "Path/To/Object#Type.Operation" or
// "Path#Type.Operation(1, 0.5, true, \"text\")". Buttons and animation events call it.
class Binding {
public:
    bool IsSet() const { return op_ != nullptr; }
    // Calls the operation on the target's component; a target gone or a failed call is logged.
    void Invoke() const;
    const std::string& Text() const { return text_; }

    void Set(SceneObject* target, const ComponentType* type, const OperationInfo* op,
             std::vector<Value> args, std::string text);
    void Remap(SceneObject* target) { target_ = Ref<SceneObject>(target); }
    SceneObject* Target() const { return target_.Get(); }

private:
    Ref<SceneObject> target_;
    const ComponentType* type_ = nullptr;
    const OperationInfo* op_ = nullptr;
    std::vector<Value> args_;
    std::string text_;
};

}  // namespace kickvale
