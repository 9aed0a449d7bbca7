#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace kickvale {

class Engine;

// Moves the 2D bodies and reports trigger contacts. Each step gathers the pairs of enabled
// trigger areas on active objects that overlap now and did not last step, then calls
// OnTriggerEnter on the components of both objects. A pair that separates and overlaps again
// enters again.
class Physics2D {
public:
    void Step(Engine& engine, float dt);
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    std::set<std::pair<const void*, const void*>> contacts_;  // collider pairs overlapping now
};

}  // namespace kickvale
