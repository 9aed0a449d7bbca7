/*
 * Returns a figure's body to idle when its kick clip ends, by setting a flag on the animator found
 * at Start.
 */
#include "match/PlayerAnimScript.h"

#include "match/PlayerScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& PlayerAnimScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<PlayerAnimScript>("PlayerAnimScript")
            .Field("parentPlayer", &PlayerAnimScript::parentPlayer)
            .ReadOnly("anim", &PlayerAnimScript::anim)
            .Op("OnKickTheBallCompleted", &PlayerAnimScript::OnKickTheBallCompleted)
            .Build();
    return type;
}

void PlayerAnimScript::Start() {
    anim = Object().GetComponent<Animator>();
}

// Before Start has run, or on an object without an Animator, anim is null and the call does
// nothing.
void PlayerAnimScript::OnKickTheBallCompleted() {
    if (anim) anim->SetBool("isidle", true);
}

}  // namespace kickvale
