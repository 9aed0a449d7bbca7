/*
 * Keeps a gradient tween running on the object without an Update: Start launches the first pass,
 * and the callback at the end of each pass launches the next.
 */
#include "presentation/ColorChangerScript.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& ColorChangerScript::StaticType() {
    static const ComponentType type = TypeBuilder<ColorChangerScript>("ColorChangerScript")
                                          .Field("colors", &ColorChangerScript::colors)
                                          .ReadOnly("colorID", &ColorChangerScript::colorID)
                                          .ReadOnly("sprRdr", &ColorChangerScript::sprRdr)
                                          .Field("gradient", &ColorChangerScript::gradient)
                                          .Field("tweenTime", &ColorChangerScript::tweenTime)
                                          .Build();
    return type;
}

void ColorChangerScript::Start() {
    sprRdr = Object().GetComponent<SpriteRenderer>();
    colorID = Random::Range(0, static_cast<int>(colors.size()));
    changeToNextColor();
}

void ColorChangerScript::changeToNextColor() {
    // The tween dies with the object, but this component may go first.
    std::weak_ptr<void> alive = AliveToken();
    // The lambda holds a bare this, so the token must be tested before any member is touched; once
    // it has expired the chain simply ends. gradient and tweenTime are passed anew for each pass,
    // so a change to them shows from the next pass on.
    GetEngine().Tweens().ColorThrough(Object(), gradient, tweenTime, [this, alive] {
        if (!alive.expired()) changeToNextColor();
    });
}

}  // namespace kickvale
