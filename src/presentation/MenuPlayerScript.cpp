/*
 * Chooses an animation state by animID and starts it on the object's Animator; without an Animator
 * nothing happens.
 */
#include "presentation/MenuPlayerScript.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& MenuPlayerScript::StaticType() {
    static const ComponentType type = TypeBuilder<MenuPlayerScript>("MenuPlayerScript")
                                          .ReadOnly("anim", &MenuPlayerScript::anim)
                                          .Field("animID", &MenuPlayerScript::animID)
                                          .Build();
    return type;
}

// Any nonzero value, negative ones included, picks the right-hand state.
const char* MenuPlayerScript::StateFor(int animID) {
    return animID != 0 ? "menuplayerright" : "menuplayerleft";
}

void MenuPlayerScript::Start() {
    anim = Object().GetComponent<Animator>();
    // animID is read just here, so changing it later does not switch the animation.
    if (anim) anim->Play(StateFor(animID), 0.0f);
}

}  // namespace kickvale
