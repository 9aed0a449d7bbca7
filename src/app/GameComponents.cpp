#include "app/GameComponents.h"

#include "audio/SoundManager.h"
#include "career/TeamManager.h"
#include "platform/ComponentRegistry.h"
#include "presentation/ColorChangerScript.h"
#include "presentation/FloodLightGlowScript.h"
#include "presentation/MenuFootball.h"
#include "presentation/MenuPlayerScript.h"
#include "presentation/SortingOrderSetter.h"
#include "presentation/WavingScript.h"
#include "screens/MenuScript.h"

namespace kickvale {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<SoundManager>();
    registry.Register<TeamManager>();
    registry.Register<MenuScript>();
    registry.Register<WavingScript>();
    registry.Register<ColorChangerScript>();
    registry.Register<FloodLightGlowScript>();
    registry.Register<MenuFootball>();
    registry.Register<MenuPlayerScript>();
    registry.Register<SortingOrderSetter>();
}

}  // namespace kickvale
