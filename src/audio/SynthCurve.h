#pragma once

#include <initializer_list>
#include <vector>

namespace kickvale {

// A value over time from (seconds, value) keys, straight lines between them and held flat
// beyond the ends. Used for loudness and pitch contours.
class SynthCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    SynthCurve() = default;
    SynthCurve(std::initializer_list<Key> keys);
    explicit SynthCurve(std::vector<Key> keys);

    float At(float t) const;

    // Time of the last key: where a sound shaped by this curve ends.
    float EndTime() const;

private:
    std::vector<Key> keys_;
};

}  // namespace kickvale
