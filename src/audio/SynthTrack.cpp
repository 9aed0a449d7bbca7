/*
 * Mixes sounds into one float buffer, a clip part followed by an overhang, and turns the clip part
 * into a normalised clip. Sounds are added first; for a loop, the overhang is then brought back
 * into the start, and Finish comes last. Finish copies only the clip part, so an overhang that was
 * not brought back is dropped.
 */
#include "audio/SynthTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SynthRate.h"

namespace kickvale {
namespace {

// At 44100 Hz these come to 22 and 220 samples after truncation.
constexpr float kFadeInSeconds = 0.0005f;
constexpr float kFadeOutSeconds = 0.005f;

int SamplesIn(float seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0f) * kSynthSampleRate));
}

}  // namespace

SynthTrack::SynthTrack(float seconds, float overhangSeconds) : length_(SamplesIn(seconds)) {
    const int overhang = SamplesIn(overhangSeconds);
    samples_.assign(static_cast<std::size_t>(length_ + overhang), 0.0f);
}

float SynthTrack::ClipSeconds(float seconds) {
    return static_cast<float>(SamplesIn(seconds)) / static_cast<float>(kSynthSampleRate);
}

// Not clamped: a negative time gives a negative index, which Add and AddScaled accept.
int SynthTrack::IndexAt(float seconds) const {
    return static_cast<int>(std::lround(seconds * static_cast<float>(kSynthSampleRate)));
}

void SynthTrack::AddScaled(int first, const std::vector<float>& sound, float gain) {
    // With first = -100 and a 300-sample sound, i runs from 100 to 299 and fills buffer samples 0
    // to 199. A sound wholly outside the buffer leaves the range empty.
    const int from = std::max(0, -first);
    const int to = std::min(static_cast<int>(sound.size()), Capacity() - first);
    for (int i = from; i < to; ++i) {
        samples_[static_cast<std::size_t>(first + i)] += sound[static_cast<std::size_t>(i)] * gain;
    }
}

void SynthTrack::Mix(const SynthTrack& other, float gain) {
    const int n = std::min(Capacity(), other.Capacity());
    for (int i = 0; i < n; ++i) samples_[i] += other.samples_[i] * gain;
}

void SynthTrack::Filter(SynthFilter filter) {
    for (float& s : samples_) s = filter.Process(s);
}

void SynthTrack::FoldOverhang() {
    if (length_ == 0) return;
    for (int i = length_; i < Capacity(); ++i) {
        // The modulo lets an overhang longer than the clip wrap more than once: with length_ 100,
        // sample 250 lands on 50. It is also why an empty clip returns early.
        samples_[(i - length_) % length_] += samples_[i];
        samples_[i] = 0.0f;
    }
}

void SynthTrack::CrossfadeOverhang() {
    // Bounded by both parts so that neither index leaves its own; any overhang past the fade is
    // discarded.
    const int fade = std::min(Capacity() - length_, length_);
    for (int i = 0; i < fade; ++i) {
        const float angle =
            0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fade);
        // Sample 0 comes entirely from the overhang, which carries straight on from the last clip
        // sample. The squares of sine and cosine add up to 1, so the power of unrelated noise
        // stays even.
        samples_[i] = samples_[i] * std::sin(angle) + samples_[length_ + i] * std::cos(angle);
    }
    std::fill(samples_.begin() + length_, samples_.end(), 0.0f);
}

AudioClip SynthTrack::Finish(const std::string& name, float peak, bool fadeEnds) const {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = kSynthSampleRate;
    clip.samples.assign(samples_.begin(), samples_.begin() + length_);
    float loudest = 0.0f;
    for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
    // A silent clip stays silent instead of being divided by zero.
    if (loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& s : clip.samples) s *= scale;
    }
    if (fadeEnds) {
        const int n = length_;
        // Half the clip at most, so the two fades never overlap in a very short one.
        const int fadeIn = std::min(n / 2, static_cast<int>(kFadeInSeconds * kSynthSampleRate));
        const int fadeOut = std::min(n / 2, static_cast<int>(kFadeOutSeconds * kSynthSampleRate));
        for (int i = 0; i < fadeIn; ++i) {
            clip.samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        }
        for (int i = 0; i < fadeOut; ++i) {
            clip.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
        }
    }
    clip.length = static_cast<float>(clip.samples.size()) / static_cast<float>(clip.sampleRate);
    return clip;
}

}  // namespace kickvale
