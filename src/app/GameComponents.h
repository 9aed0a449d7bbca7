#pragma once

namespace kickvale {

class ComponentRegistry;

// Registers every component type of the game (career, tournament, match, penalty, screens,
// audio, presentation). Scene files can use a type only once it is registered here.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace kickvale
