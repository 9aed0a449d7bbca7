/*
 * Checks each frame for a new pointer press that counts, turns it into a world position and tells
 * the manager when it falls on the button's sprite.
 */
#include "match/TutorialScript.h"

#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& TutorialScript::StaticType() {
    static const ComponentType type = TypeBuilder<TutorialScript>("TutorialScript")
                                          .Field("manager", &TutorialScript::manager)
                                          .Field("okBtnSprite", &TutorialScript::okBtnSprite)
                                          .Build();
    return type;
}

void TutorialScript::Update() {
    const Engine& engine = GetEngine();
    if (!engine.Input().pointerPressed || !engine.PointerPressCounts()) return;
    const Camera* camera = GetEngine().MainCamera();
    if (!camera || !okBtnSprite || !manager) return;
    const Vec3 p = camera->ScreenToWorld(engine.Input().pointerPosition);
    // The press borrows the sprite's own depth, so x and y alone decide the bounds test, whatever
    // z the camera's conversion gives.
    const float z = okBtnSprite->GetTransform().Position().z;
    if (okBtnSprite->BoundsContain({p.x, p.y, z})) manager->OnTutorialClosed();
}

}  // namespace kickvale
