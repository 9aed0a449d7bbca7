/*
 * Enters a drawable in its world's draw registry when it joins and takes it out when it leaves, if
 * the world has a registry.
 */
#include "platform/render/Drawable.h"

#include "platform/core/World.h"
#include "platform/render/DrawRegistry.h"

namespace kickvale {

void Drawable::JoinWorld(World& world) {
    if (world.drawables) world.drawables->Add(*this);
}

void Drawable::LeaveWorld(World& world) {
    if (world.drawables) world.drawables->Remove(*this);
}

}  // namespace kickvale
