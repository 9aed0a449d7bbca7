#include "platform/PlatformComponents.h"

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TrailRenderer.h"

namespace kickvale {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<Button>();
    registry.Register<Camera>();
    registry.Register<Canvas>();
    registry.Register<Image>();
    registry.Register<SpriteRenderer>();
    registry.Register<Text>();
    registry.Register<TrailRenderer>();
}

}  // namespace kickvale
