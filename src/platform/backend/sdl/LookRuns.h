#pragma once

#include <cstdint>
#include <vector>

namespace kickvale {

// How many frames in a row each look (a fingerprint of what a sprite shows) has been drawn.
// An open-addressed table without allocation per look: a frame asks about hundreds of
// particles, and a node-based set cost more than a particle's pixels.
class LookRuns {
public:
    // Frames in a row, this one included, that look has been drawn.
    int Drawn(std::uint64_t look);
    // The next frame begins: looks not drawn in this one start again from 1.
    void EndFrame() { ++frame_; }

private:
    struct Slot {
        std::uint64_t look = 0;  // 0: never used
        std::uint64_t since = 0;
        std::uint64_t last = 0;
    };
    // Keeps only the looks of this frame and the last, in a table at most a quarter full.
    void Rebuild();

    std::vector<Slot> slots_ = std::vector<Slot>(1024);
    std::size_t used_ = 0;  // slots written since the last rebuild
    std::uint64_t frame_ = 2;  // a slot last drawn before frame_ - 1 is free for another look
};

}  // namespace kickvale
