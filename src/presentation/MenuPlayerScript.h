#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class Animator;

// The figure on the menu: plays one of its two animations from the start, once, at set-up.
class MenuPlayerScript : public ComponentOf<MenuPlayerScript> {
public:
    static const ComponentType& StaticType();

    Animator* anim = nullptr;
    int animID = 0;  // 0: "menuplayerleft"; anything else: "menuplayerright"

    static const char* StateFor(int animID);

protected:
    void Start() override;
};

}  // namespace kickvale
