#include "platform/PlatformComponents.h"

#include "platform/Activator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/DelayedCall.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TrailRenderer.h"

namespace kickvale {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<Activator>();
    registry.Register<Button>();
    registry.Register<Camera>();
    registry.Register<Canvas>();
    registry.Register<DelayedCall>();
    registry.Register<Image>();
    registry.Register<SpriteRenderer>();
    registry.Register<Text>();
    registry.Register<TrailRenderer>();
}

}  // namespace kickvale
