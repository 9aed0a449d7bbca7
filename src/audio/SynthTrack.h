#pragma once

#include <string>
#include <vector>

#include "audio/SynthFilter.h"
#include "platform/audio/AudioClip.h"

namespace kickvale {

// A mixing buffer for one clip. It holds the clip's length plus an overhang for sound that rings
// past the end; finishing a loop folds or crossfades that overhang into the start, so the loop
// point has no seam.
class SynthTrack {
public:
    SynthTrack(float seconds, float overhangSeconds);

    // The length in seconds of the clip a track of `seconds` finishes into.
    static float ClipSeconds(float seconds);

    int Length() const { return length_; }
    int Capacity() const { return static_cast<int>(samples_.size()); }
    int IndexAt(float seconds) const;

    // Out-of-range indices are ignored, so sounds may start before or run past the buffer.
    void Add(int index, float value) {
        if (index >= 0 && index < Capacity()) samples_[index] += value;
    }

    // Adds `sound` scaled by `gain` from sample `first` on, clipped to the buffer.
    void AddScaled(int first, const std::vector<float>& sound, float gain);

    void Mix(const SynthTrack& other, float gain);

    // Runs the whole buffer, overhang included, through `filter`.
    void Filter(SynthFilter filter);

    // For separate events (notes, claps): what rings past the end is heard at the start again.
    void FoldOverhang();

    // For continuous sound (noise beds): the overhang fades into the start while the start fades
    // in, which keeps the loop point continuous without a level dip.
    void CrossfadeOverhang();

    // Scales the clip part to `peak` and returns it. One-shots get short fades at both ends; a
    // loop must not, or its seam would dip.
    AudioClip Finish(const std::string& name, float peak, bool fadeEnds) const;

private:
    int length_ = 0;
    std::vector<float> samples_;
};

}  // namespace kickvale
