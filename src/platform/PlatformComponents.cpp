/*
 * Enters the platform's own component types into a registry, one Register call for each type. The
 * list is kept by hand, so a new platform component needs both its include and its line here. The
 * calls do not use one another's results.
 */
#include "platform/PlatformComponents.h"

#include "platform/Activator.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Body2D.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CircleCollider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/DelayedCall.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TrailRenderer.h"
#include "platform/TriggerCall.h"
#include "platform/TweenAnimation.h"

namespace kickvale {

// Works on the registry passed in and keeps no record of it, so a second registry needs its own
// call.
void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<Activator>();
    registry.Register<Animator>();
    registry.Register<AudioSource>();
    registry.Register<Body2D>();
    registry.Register<BoxCollider2D>();
    registry.Register<Button>();
    registry.Register<Camera>();
    registry.Register<Canvas>();
    registry.Register<CircleCollider2D>();
    registry.Register<DelayedCall>();
    registry.Register<Image>();
    registry.Register<SpriteRenderer>();
    registry.Register<Text>();
    registry.Register<TrailRenderer>();
    registry.Register<TriggerCall>();
    registry.Register<TweenAnimation>();
}

}  // namespace kickvale
