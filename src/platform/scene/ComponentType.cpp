/*
 * Finds a component's field or operation by name with a walk in stored order; the first match wins
 * and null means none.
 */
#include "platform/scene/ComponentType.h"

namespace kickvale {

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : fields_) {
        if (field->Name() == name) return field.get();
    }
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view name) const {
    for (const auto& op : operations_) {
        if (op.Name() == name) return &op;
    }
    return nullptr;
}

}  // namespace kickvale
