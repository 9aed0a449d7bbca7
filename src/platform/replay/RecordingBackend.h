#pragma once

#include <vector>

#include "platform/core/Input.h"
#include "platform/replay/BackendDecorator.h"

namespace kickvale {

// Keeps the input of every frame the engine polls once Begin() is called, so the frames can be
// played again through a ReplayBackend. Knows nothing of the engine beyond its input.
class RecordingBackend : public BackendDecorator {
public:
    using BackendDecorator::BackendDecorator;

    void PollInput(InputState& input) override {
        Inner().PollInput(input);
        if (recording_) frames_.push_back(input);
    }

    void Begin() { recording_ = true; }
    bool Recording() const { return recording_; }
    const std::vector<InputState>& Frames() const { return frames_; }

private:
    bool recording_ = false;
    std::vector<InputState> frames_;
};

}  // namespace kickvale
