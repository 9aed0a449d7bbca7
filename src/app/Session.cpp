/*
 * Ties one run of the engine to a recording, either written at the end or played back from a file;
 * with neither, the calls pass through. Open must come first in a replay, because Config takes the
 * seed and Wrap the frames from the recording it parses. Start then puts the engine in its opening
 * state, and Finish reports the result and picks the exit code. Both modes share recording_: a
 * replay reads it, while recording fills it at the beginning and adds the frames at the end.
 */
#include "app/Session.h"

#include <ostream>
#include <variant>

#include "app/AppOptions.h"
#include "app/BuildVersion.h"
#include "app/GameSetup.h"
#include "platform/core/Value.h"
#include "platform/files/FileSystem.h"
#include "platform/replay/RecordingBackend.h"
#include "platform/replay/ReplayBackend.h"
#include "platform/replay/StateHash.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {

Session::Session(const AppOptions& options)
    : options_(options), recordPath_(options.record), replayPath_(options.replay) {}

Session::~Session() = default;

bool Session::Open(std::ostream& err) {
    if (!Replays()) return true;
    const std::optional<std::string> text = FileSystem::Disk().ReadFile(replayPath_);
    if (!text) {
        err << "kickvale --replay: " << replayPath_
            << (FileSystem::Disk().IsFolder(replayPath_) ? " is a folder, not a recording\n"
                                                         : " cannot be read\n");
        return false;
    }
    std::string error;
    if (!Recording::Parse(*text, recording_, error)) {
        err << "kickvale --replay: " << replayPath_ << ": " << error << "\n";
        return false;
    }
    // The version and the step must match exactly, since the same input gives the same game only
    // with the same rules and frame length.
    if (recording_.version != BuildVersion()) {
        err << "kickvale --replay: " << replayPath_ << " was recorded by kickvale "
            << recording_.version << "; this is kickvale " << BuildVersion()
            << ", which replays only its own recordings\n";
        return false;
    }
    if (recording_.step != Engine::kStepSeconds) {
        err << "kickvale --replay: " << replayPath_ << " steps " << recording_.step
            << " s a frame; this build steps " << Engine::kStepSeconds << " s\n";
        return false;
    }
    // Hand-over values are set here, before Start loads the screen. The first one refused ends
    // Open, and those before it stay set.
    for (const auto& [name, value] : recording_.values) {
        if (!GameSetup::SetHandOverValue(name, ParseValue(value))) {
            err << "kickvale --replay: " << replayPath_ << ": no hand-over value " << name
                << " that takes \"" << value << "\"\n";
            return false;
        }
    }
    return true;
}

// The wrapper belongs to the session and refers to the machine, so both must outlive the use of
// the returned backend. Recording wins if both modes are on.
Backend& Session::Wrap(Backend& machine) {
    if (Records()) {
        recorder_ = std::make_unique<RecordingBackend>(machine);
        return *recorder_;
    }
    if (Replays()) {
        player_ = std::make_unique<ReplayBackend>(machine, recording_.frames);
        return *player_;
    }
    return machine;
}

EngineConfig Session::Config() const {
    EngineConfig config = GameSetup::Config(options_);
    if (Records()) config.storeCopy = true;  // the player's career is read, never changed
    if (Replays()) {
        config.storePath.clear();  // the recording's store, in memory
        config.storeCopy = false;
        config.seed = recording_.seed;
    }
    return config;
}

void Session::BeginRecording(Engine& engine, const std::string& screen) {
    // Start calls this in a plain run too, where there is no recorder. Once recording has begun, a
    // later call must not overwrite the opening state.
    if (!recorder_ || recorder_->Recording()) return;
    recording_.version = BuildVersion();
    // Taken from the generator rather than the options, so a seed set before the first screen is
    // the one recorded.
    recording_.seed = engine.Generator().LastSeed();
    recording_.step = Engine::kStepSeconds;
    recording_.screen = screen;
    recording_.values = GameSetup::HandOverValues();
    recording_.store = engine.Store().Entries();
    recorder_->Begin();
}

bool Session::Start(Engine& engine, std::ostream& err) {
    if (!Replays()) {
        // The recording begins before the screen loads, so that the seed, values and store are
        // those the screen starts from.
        BeginRecording(engine, GameSetup::kFirstScreen);
        return GameSetup::LoadFirstScreen(engine, err);
    }
    // The store is filled before the load, so the screen finds the recorded entries. An entry that
    // is not an int must be a string, or std::get throws.
    SettingsStore& store = engine.Store();
    for (const auto& [key, value] : recording_.store) {
        if (const int* number = std::get_if<int>(&value)) {
            store.SetInt(key, *number);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
    if (engine.LoadScreenNow(recording_.screen)) return true;
    err << "kickvale --replay: the recording's first screen, " << recording_.screen
        << ", could not be loaded\n";
    return false;
}

bool Session::Done() const {
    // False in a run that is not a replay, so such a run must end by other means.
    return player_ && player_->Finished();
}

// Recording and replay print the same form, so their frame counts and hashes can be compared
// directly.
std::string Session::Summary(Engine& engine, std::size_t frames) const {
    return std::to_string(frames) + " frame(s), state " +
           StateHash::Text(StateHash::Game(engine, GameSetup::HandOverValues())) + ", store " +
           StateHash::Text(StateHash::Store(engine.Store()));
}

int Session::Finish(Engine& engine, int code, std::ostream& out, std::ostream& err) {
    if (recorder_) {
        // The frames are collected only now, so a run that never gets here leaves no recording. A
        // failed write returns 1 whatever the code was.
        recording_.frames = recorder_->Frames();
        std::string error;
        if (!engine.Files().WriteFileAtomic(recordPath_, recording_.Write(), error)) {
            err << "kickvale --record: " << error << "\n";
            return 1;
        }
        out << "recorded " << recordPath_ << ": " << Summary(engine, recording_.frames.size())
            << "\n";
        return code;
    }
    if (player_) {
        out << "replayed " << replayPath_ << ": " << Summary(engine, player_->FramesPlayed())
            << "\n";
        // A replay cut short, say after 50 of 80 frames, returns 1 even when code is 0; its
        // summary is still printed.
        if (!player_->Finished()) {
            err << "kickvale --replay: stopped after " << player_->FramesPlayed() << " of "
                << player_->FrameCount() << " frame(s)\n";
            return 1;
        }
    }
    return code;
}

}  // namespace kickvale
