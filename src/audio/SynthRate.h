#pragma once

namespace kickvale {

// Every synthesised clip is mono at this rate; the synth classes assume it.
inline constexpr int kSynthSampleRate = 44100;

}  // namespace kickvale
