#include "app/GameComponents.h"

#include "platform/ComponentRegistry.h"

namespace kickvale {

void RegisterGameComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace kickvale
