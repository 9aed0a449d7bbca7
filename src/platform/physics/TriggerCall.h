#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/scene/Binding.h"

namespace kickvale {

// Calls an operation when a trigger area on this object starts to overlap another, optionally
// only for others with a given tag.
class TriggerCall : public ComponentOf<TriggerCall> {
public:
    static const ComponentType& StaticType();

    Binding action;
    std::string otherTag;  // empty: any other area

protected:
    void OnTriggerEnter(Collider2D& other) override;
};

}  // namespace kickvale
