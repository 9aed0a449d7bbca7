/*
 * Counts consecutive frames per look in a linearly probed table whose size is a power of two.
 * Drawn finds or claims a slot, calling Rebuild first when the table fills up. Age is judged
 * against frame_, so EndFrame ages the slots without touching them.
 */
#include "platform/backend/sdl/LookRuns.h"

#include <algorithm>

namespace kickvale {
namespace {

// Multiplying carries entropy upwards, so the index comes from bit 20 on, not from the weak low
// bits.
std::size_t Home(std::uint64_t look, std::size_t mask) {
    return static_cast<std::size_t>((look ^ (look >> 31)) * 0x9e3779b97f4a7c15ull >> 20) & mask;
}

}  // namespace

int LookRuns::Drawn(std::uint64_t look) {
    if (look == 0) look = 1;
    // At least half the slots stay empty, so the probe below is sure to end.
    if ((used_ + 1) * 2 > slots_.size()) Rebuild();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(look, mask);
    std::size_t free = slots_.size();
    for (;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.look == 0) break;
        if (slot.look == look) {
            if (slot.last + 1 < frame_) slot.since = frame_;
            slot.last = frame_;
            // A look drawn in frames 5, 6 and 7 has since 5, and frame 7 gives 3.
            return static_cast<int>(std::min<std::uint64_t>(frame_ - slot.since + 1, 1u << 30));
        }
        // Not drawn this frame or the last: its place can go to another look.
        if (free == slots_.size() && slot.last + 1 < frame_) free = i;
    }
    // An empty slot has now proved the look absent; reusing a stale slot leaves used_ unchanged.
    if (free == slots_.size()) {
        free = i;
        ++used_;
    }
    slots_[free] = {look, frame_, frame_};
    return 1;
}

void LookRuns::Rebuild() {
    std::size_t live = 0;
    for (const Slot& slot : slots_) live += slot.look != 0 && slot.last + 1 >= frame_ ? 1 : 0;
    std::size_t capacity = 1024;
    while (capacity < live * 4) capacity *= 2;
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    used_ = 0;
    const std::size_t mask = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.look == 0 || slot.last + 1 < frame_) continue;
        std::size_t i = Home(slot.look, mask);
        while (slots_[i].look != 0) i = (i + 1) & mask;
        slots_[i] = slot;
        ++used_;
    }
}

}  // namespace kickvale
