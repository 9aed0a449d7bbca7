/*
 * Sorts the keys once on construction, so that a lookup can find the surrounding pair by binary
 * search and interpolate between them.
 */
#include "audio/SynthCurve.h"

#include <algorithm>
#include <utility>

namespace kickvale {

SynthCurve::SynthCurve(std::initializer_list<Key> keys) : SynthCurve(std::vector<Key>(keys)) {}

SynthCurve::SynthCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float SynthCurve::At(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The checks above leave t strictly between the end keys, so both next and next - 1 are valid.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const Key& k) { return time < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * (t - a.time) / span;
}

float SynthCurve::EndTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

}  // namespace kickvale
