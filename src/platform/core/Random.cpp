/*
 * Forwards every draw to a generator chosen at the moment of the call, so the stream follows
 * whichever engine is current.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"
#include "platform/core/RandomGenerator.h"

namespace kickvale {

RandomGenerator& Random::Current() {
    if (Engine::HasCurrent()) return Engine::Current().Generator();
    // Made at the first call without an engine and then kept, so later calls continue its
    // sequence.
    static RandomGenerator outsideEngines(RandomGenerator::FreshSeed());
    return outsideEngines;
}

RandomGenerator& Random::Looks() {
    if (Engine::HasCurrent()) return Engine::Current().LooksGenerator();
    static RandomGenerator outsideEngines(RandomGenerator::FreshSeed());
    return outsideEngines;
}

void Random::Seed(std::uint32_t seed) {
    Current().Seed(seed);
    // Derived from the same seed, so one number fixes both streams.
    Looks().Seed(RandomGenerator::LooksSeed(seed));
}

int Random::Range(int a, int b) {
    return Current().Range(a, b);
}

float Random::Value() {
    return Current().Value();
}

float Random::Range(float a, float b) {
    return Current().Range(a, b);
}

}  // namespace kickvale
