#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Input.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {

// A recorded session: what the game started from and the input of every frame. A replay that
// starts from the same place and feeds the same input plays the same game. The text format is
// described in docs/replay.md.
struct Recording {
    static constexpr int kFormat = 1;
    // Six hours at 60 frames a second: a damaged count cannot take all the memory.
    static constexpr std::size_t kMaxFrames = 6 * 60 * 60 * 60;

    std::string version;  // the build that made it; only the same build replays it
    std::uint32_t seed = 0;
    float step = 0.0f;                                        // game seconds a frame
    std::string screen;                                       // loaded before the first frame
    std::vector<std::pair<std::string, std::string>> values;  // hand-over values, as text
    std::vector<std::pair<std::string, SettingsStore::Value>> store;  // when recording began
    std::vector<InputState> frames;

    std::string Write() const;
    // False, with "line N: what is wrong", when text is no whole recording.
    static bool Parse(std::string_view text, Recording& out, std::string& error);
};

}  // namespace kickvale
