#pragma once

#include "platform/core/Component.h"
#include "platform/scene/Binding.h"

namespace kickvale {

// Calls an operation some game time after the screen starts, and again every delay when
// repeat is set. Hiding the object does not stop it; destroying it does.
class DelayedCall : public ComponentOf<DelayedCall> {
public:
    static const ComponentType& StaticType();

    float delay = 1.0f;  // seconds; below zero counts as zero
    Binding action;
    bool repeat = false;

protected:
    void Start() override;

private:
    void Fire();
};

}  // namespace kickvale
