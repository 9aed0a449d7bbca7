#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Input.h"
#include "platform/replay/BackendDecorator.h"

namespace kickvale {

// Gives the engine recorded input, one frame's at each poll, in place of the machine's. The
// machine is still polled, so a window keeps answering (and can be closed). After the last
// recorded frame the pointer stays up and nothing is pressed.
class ReplayBackend : public BackendDecorator {
public:
    ReplayBackend(Backend& inner, std::vector<InputState> frames)
        : BackendDecorator(inner), frames_(std::move(frames)) {}

    void PollInput(InputState& input) override {
        InputState live;
        Inner().PollInput(live);
        input = next_ < frames_.size() ? frames_[next_++] : InputState{};
    }

    bool Finished() const { return next_ >= frames_.size(); }
    std::size_t FramesPlayed() const { return next_; }
    std::size_t FrameCount() const { return frames_.size(); }

private:
    std::vector<InputState> frames_;
    std::size_t next_ = 0;
};

}  // namespace kickvale
