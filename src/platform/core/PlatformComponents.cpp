/*
 * Lists the component types built into the engine and enters each in the registry it is given.
 * Engine::Sources() hands the engine's registry to the scene loader, so this has to run on it
 * before a screen that uses these types is loaded.
 */
#include "platform/core/PlatformComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/TweenAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Activator.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/ShowWith.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/TriggerCall.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kickvale {

// Register gets the class only as a template argument, so a type added here needs its header
// included above. The list is kept in alphabetical order.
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
    registry.Register<ShowWith>();
    registry.Register<SpriteRenderer>();
    registry.Register<Text>();
    registry.Register<TrailRenderer>();
    registry.Register<TriggerCall>();
    registry.Register<TweenAnimation>();
}

}  // namespace kickvale
