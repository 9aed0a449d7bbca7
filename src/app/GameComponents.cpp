#include "app/GameComponents.h"

#include "audio/SoundManager.h"
#include "career/TeamManager.h"
#include "platform/ComponentRegistry.h"

namespace kickvale {

void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<SoundManager>();
    registry.Register<TeamManager>();
}

}  // namespace kickvale
