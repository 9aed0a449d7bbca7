#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class Animator;
class PlayerScript;

// On a figure's animated body: the kick clip's last frame calls OnKickTheBallCompleted.
class PlayerAnimScript : public ComponentOf<PlayerAnimScript> {
public:
    static const ComponentType& StaticType();

    PlayerScript* parentPlayer = nullptr;
    Animator* anim = nullptr;  // on this object

    // Sets "isidle"; nothing sets it back.
    void OnKickTheBallCompleted();

protected:
    void Start() override;
};

}  // namespace kickvale
