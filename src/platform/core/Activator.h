#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class SceneObject;

// Shows and hides another object: lets buttons, delayed calls and trigger areas open panels
// without a script of their own.
class Activator : public ComponentOf<Activator> {
public:
    static const ComponentType& StaticType();

    SceneObject* target = nullptr;  // null: nothing happens

    void Show();
    void Hide();
    void Toggle();
};

}  // namespace kickvale
