#include "audio/SynthOscillator.h"

#include <numbers>

namespace kickvale {
namespace {

// sin on [-pi, pi] by its series, good to about 1e-12: the table is built by the compiler, so
// nothing runs (or can run out of order) at start-up.
constexpr double SeriesSin(double x) {
    double term = x;
    double sum = x;
    for (int n = 1; n < 14; ++n) {
        term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

template <std::size_t N>
constexpr std::array<float, N> MakeSineTable() {
    std::array<float, N> table{};
    const int size = static_cast<int>(N) - 1;
    for (int i = 0; i <= size; ++i) {
        double x = 2.0 * std::numbers::pi * i / size;
        if (x > std::numbers::pi) x -= 2.0 * std::numbers::pi;
        table[static_cast<std::size_t>(i)] = static_cast<float>(SeriesSin(x));
    }
    return table;
}

}  // namespace

constinit const std::array<float, SynthOscillator::kTableSize + 1> SynthOscillator::kSineTable =
    MakeSineTable<SynthOscillator::kTableSize + 1>();

SynthOscillator::SynthOscillator(Wave wave, float frequencyHz, float phase, int sampleRate)
    : wave_(wave),
      phase_(phase - std::floor(phase)),
      inverseRate_(1.0f / static_cast<float>(sampleRate)) {
    SetFrequency(frequencyHz);
}

}  // namespace kickvale
