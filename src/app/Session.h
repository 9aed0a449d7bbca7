#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/replay/Recording.h"

namespace kickvale {

class Backend;
class RecordingBackend;
class ReplayBackend;
struct AppOptions;

// How a run starts and ends around whatever paces its frames: plain play, a recorded run (its
// input kept, the career read into a copy) or a replay of a recording (docs/replay.md). The
// recorder and the player wrap the machine's backend and see nothing but input.
class Session {
public:
    explicit Session(const AppOptions& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Reads the recording a replay plays; false, with the reason on err, when it cannot be
    // played by this build.
    bool Open(std::ostream& err);

    // The backend the engine is to see: the machine's, or a recorder or a player around it.
    Backend& Wrap(Backend& machine);
    // The engine's configuration: a copy of the career when recording, the recording's store
    // and seed when replaying.
    EngineConfig Config() const;

    // Loads the first screen (the menu, or the recording's), beginning a recording.
    bool Start(Engine& engine, std::ostream& err);
    // Begins a recording at screen, just before it loads (a script's first `screen`).
    void BeginRecording(Engine& engine, const std::string& screen);

    bool Records() const { return !recordPath_.empty(); }
    bool Replays() const { return !replayPath_.empty(); }
    // A replay has played every frame; never for other runs.
    bool Done() const;

    // Writes the recording or tells how the replay ended, on out; the exit code to return,
    // given the run's own.
    int Finish(Engine& engine, int code, std::ostream& out, std::ostream& err);

private:
    std::string Summary(Engine& engine, std::size_t frames) const;

    const AppOptions& options_;
    std::string recordPath_;
    std::string replayPath_;
    Recording recording_;  // being made, or being replayed
    std::unique_ptr<RecordingBackend> recorder_;
    std::unique_ptr<ReplayBackend> player_;
};

}  // namespace kickvale
