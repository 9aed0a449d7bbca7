/*
 * Keeps a resolved operation with its target and arguments, and calls it on demand.
 */
#include "platform/scene/Binding.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentType.h"

namespace kickvale {

void Binding::Set(SceneObject* target, const ComponentType* type, const OperationInfo* op,
                  std::vector<Value> args, std::string text) {
    target_ = Ref<SceneObject>(target);
    type_ = type;
    op_ = op;
    args_ = std::move(args);
    text_ = std::move(text);
}

void Binding::Invoke() const {
    if (!op_) return;
    SceneObject* target = target_.Get();
    // Looked up at each call and not stored, so a component that has gone since Set is logged, not
    // called through a dead pointer.
    Component* component = target ? target->GetComponent(*type_) : nullptr;
    if (!component) {
        Log::Write("Binding target missing: " + text_);
        return;
    }
    std::string error;
    if (!op_->Invoke(*component, args_, error))
        Log::Write("Binding failed: " + text_ + ": " + error);
}

}  // namespace kickvale
