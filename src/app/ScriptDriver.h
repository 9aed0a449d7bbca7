#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "app/FrameCapture.h"
#include "platform/core/Value.h"
#include "platform/core/Vector.h"

namespace kickvale {

class Component;
class ComponentType;
class Engine;
class HeadlessBackend;
class ScriptLine;
class SceneObject;

// Plays the real screens from a script, one command a line, with frames of 1/60 s.
// docs/driver.md describes the commands.
class ScriptDriver {
public:
    // Sets a value the game hands between screens; false when the value does not fit.
    using Setting = std::function<bool(const Value&)>;

    ScriptDriver(Engine& engine, HeadlessBackend& backend, std::ostream& out);

    // Makes `set name VALUE` available to scripts.
    void AddSetting(std::string name, Setting setter);
    // The same for a setting of the tools around the game, which a recording does not hold:
    // a recorded run refuses it.
    void AddToolSetting(std::string name, Setting setter);
    // The run is recorded: begin(screen) is called at the first `screen`, before it loads. A
    // recording holds only input, so commands that change the game behind its input are
    // refused (seed, set and store set are allowed before the first screen).
    void RecordFrom(std::function<void(const std::string& screen)> begin);
    // What `capture FILE.png` draws the current frame with; without one, capture fails.
    void SetCapturer(FrameCapturer capturer) { capturer_ = std::move(capturer); }

    // Runs every command; stops at the first that fails. fileName names the script in messages.
    bool RunFile(const std::string& path);
    bool Run(std::string_view text, const std::string& fileName);

    // Where `tap PATH` would press, in reference pixels; false, with the reason, when it could
    // not (missing, hidden, nothing to aim at, off the screen). For touch from outside.
    bool TapPointOf(const std::string& path, Vec2& point, std::string& error) const;

    // The commands' input for players written in code (the level solver, the bot): each runs
    // frames as its command does. Points are reference pixels, origin top left.
    void RunFrames(std::int64_t count) { Frames(count); }
    bool TapPath(const std::string& path, std::string& error);
    void SwipeBetween(Vec2 from, Vec2 to, float seconds);
    // A finger put down, moved and lifted, one frame each; between them it stays held.
    void PressAt(Vec2 point);
    void MoveTo(Vec2 point);
    void Lift();
    void PressBack();

    // "file:line: what was expected, what was found" of the failure.
    const std::string& Failure() const { return failure_; }
    int CommandsRun() const { return commands_; }
    std::uint64_t FramesRun() const { return frames_; }

private:
    bool Execute(const ScriptLine& line, std::string& error);
    bool RecordingAllows(const std::string& command, std::string& error) const;
    void Step();
    void Frames(std::int64_t count);
    // Runs frames until a press would count on the screen (see PointerDispatcher).
    void WaitForPressGuard();

    bool Screen(const ScriptLine& line, std::string& error);
    bool RunFrames(const ScriptLine& line, std::string& error);
    bool RunSeconds(const ScriptLine& line, std::string& error);
    bool Tap(const ScriptLine& line, std::string& error);
    bool Press(const ScriptLine& line, std::string& error);
    bool Move(const ScriptLine& line, std::string& error);
    bool Release(const ScriptLine& line, std::string& error);
    bool Swipe(const ScriptLine& line, std::string& error);
    bool Capture(const ScriptLine& line, std::string& error);
    bool Back(const ScriptLine& line, std::string& error);
    bool Seed(const ScriptLine& line, std::string& error);
    bool Advert(const ScriptLine& line, std::string& error);
    bool Set(const ScriptLine& line, std::string& error);
    bool StoreSet(const ScriptLine& line, std::string& error);
    bool Call(const ScriptLine& line, std::string& error);
    bool Expect(const ScriptLine& line, std::string& error);
    bool Dump(const ScriptLine& line, std::string& error);

    bool ExpectField(const ScriptLine& line, std::string& error);
    bool ExpectLog(const ScriptLine& line, std::string& error);
    bool ExpectText(const ScriptLine& line, std::string& error);
    bool ExpectShown(const ScriptLine& line, bool shown, std::string& error);
    bool ExpectStore(const ScriptLine& line, std::string& error);
    bool ExpectPosition(const ScriptLine& line, std::string& error);

    // The object at path, shown in the hierarchy; null with a reason otherwise.
    SceneObject* ShownObject(const std::string& path, std::string& error) const;
    bool TapPoint(const SceneObject& object, Vec2& point, std::string& error) const;
    // The type named by "Type.member", the first of its components in use, and the member.
    bool FindMember(const std::string& reference, const ComponentType*& type, Component*& component,
                    std::string& member, std::string& error) const;
    Component* FirstActive(const ComponentType& type) const;
    void ReportRecentLog();

    Engine& engine_;
    HeadlessBackend& backend_;
    std::ostream& out_;
    struct SettingEntry {
        Setting setter;
        bool recorded = true;
    };
    std::map<std::string, SettingEntry, std::less<>> settings_;
    FrameCapturer capturer_;
    std::string failure_;
    std::size_t firstLogLine_ = 0;  // the first line logged while the script ran
    std::size_t logCursor_ = 0;     // where the next `expect log` starts looking
    std::function<void(const std::string&)> beginRecording_;
    bool recordingBegun_ = false;
    int commands_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace kickvale
