#include "platform/Physics2D.h"

namespace kickvale {

// Placeholder body; the trigger and body system replaces it.
void Physics2D::Step(Engine&, float) {}

}  // namespace kickvale
