#pragma once

namespace kickvale {

class ComponentRegistry;

// Registers the engine's own component types (renderers, UI, physics, audio, animation).
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace kickvale
