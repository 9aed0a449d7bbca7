/*
 * Runs a text script against the game on a headless backend, one line at a time, and stops at the
 * first line that fails. Run splits each line into tokens, and Execute finds the handler by its
 * first word, after RecordingAllows has checked that the command fits a recording. Input handlers
 * write into the backend's next input and then call Step, the one place where the driver runs a
 * frame. Expectations, captures and dumps only look at the state the last frame left. A handler
 * returns false with a message, which Run prefixes with file and line and keeps in failure_.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>
#include <vector>

#include "app/GameSetup.h"
#include "app/ScriptLine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentType.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kickvale {
namespace {

constexpr float kFloatTolerance = 1e-4f;
// The most log lines that a failed command adds to its message.
constexpr std::size_t kRecentLogLines = 10;
// As many frames as the longest `seconds`.
constexpr std::int64_t kMaxFrames = static_cast<std::int64_t>(GameSetup::kMaxSeconds * 60.0f);

using Handler = bool (ScriptDriver::*)(const ScriptLine&, std::string&);

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// True only if the whole text is one number in range. "12x" stops before the end,
// "99999999999999999999" overflows 64 bits, and a leading plus sign or an empty text is refused as
// well.
bool ParseInt(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Keeps infinities and NaN out of pointer positions and durations. A NaN would pass range checks
// such as seconds < 0, since every such comparison with it is false.
bool ParseFiniteFloat(const std::string& text, float& out) {
    return ParseFloat(text, out) && std::isfinite(out);
}

Value TokenValue(const ScriptLine::Token& token) {
    // A quoted token is always text: "7" stays a name, not a number.
    return token.quoted ? Value(token.text) : ParseValue(token.text);
}

// Returns false so that a handler can report a malformed line in a single return statement.
bool Usage(const char* usage, std::string& error) {
    error = std::string("usage: ") + usage;
    return false;
}

// Canvas pixels (centre origin, y up) to the reference screen (top-left origin, y down).
Vec2 CanvasToScreen(Vec2 p) {
    // The canvas point (0, 0) lands in the middle of the reference screen. A point 100 higher on
    // the canvas gets a y that is 100 smaller here.
    return {InputState::kReferenceWidth * 0.5f + p.x, InputState::kReferenceHeight * 0.5f - p.y};
}

}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, HeadlessBackend& backend, std::ostream& out)
    : engine_(engine), backend_(backend), out_(out) {}

void ScriptDriver::AddSetting(std::string name, Setting setter) {
    // The flag marks whether a recording can hold the setting, and Set reads it. Adding a name
    // twice replaces the earlier setter, whichever of the two methods added it.
    settings_[std::move(name)] = {std::move(setter), true};
}

void ScriptDriver::AddToolSetting(std::string name, Setting setter) {
    settings_[std::move(name)] = {std::move(setter), false};
}

// Giving a callback is also what switches on the recording rules in RecordingAllows; without one,
// every command is allowed.
void ScriptDriver::RecordFrom(std::function<void(const std::string& screen)> begin) {
    beginRecording_ = std::move(begin);
}

bool ScriptDriver::RecordingAllows(const std::string& command, std::string& error) const {
    // Checks and dumps leave the game as it is, so they may come anywhere, even before the first
    // screen.
    if (!beginRecording_ || command == "expect" || command == "dump") return true;
    if (command == "call" || command == "advert") {
        error = command + " changes the game behind its input, which a recording cannot hold";
        return false;
    }
    if (command == "seed" || command == "set" || command == "store") {
        // Before the first screen these only shape the state the recording starts from. Once it
        // has begun, a replay of the input alone would miss the change.
        if (!recordingBegun_) return true;
        error = command +
                " changes the game behind its input: with --record it may come only "
                "before the first screen";
        return false;
    }
    if (command == "screen") {
        if (!recordingBegun_) return true;
        error = "with --record only the first screen is loaded by name; reach the others by input";
        return false;
    }
    // What remains is input, time and captures. They need a loaded screen, and in a recording that
    // means `screen` has run once.
    if (recordingBegun_) return true;
    error = "with --record the first frame comes from `screen`";
    return false;
}

bool ScriptDriver::RunFile(const std::string& path) {
    const std::optional<std::string> text = engine_.Files().ReadFile(path);
    if (!text) {
        // Sets failure_ directly, without a line number, since no line has been read yet.
        failure_ = path + (engine_.Files().IsFolder(path) ? ": a folder, not a script"
                                                          : ": cannot be read");
        return false;
    }
    return Run(*text, path);
}

bool ScriptDriver::Run(std::string_view text, const std::string& fileName) {
    // Each run starts with an empty failure and sees only log lines written from now on, for
    // `expect log`, `dump log` and the failure report. The counts of commands and frames are not
    // reset here, so they add up over several runs.
    failure_.clear();
    firstLogLine_ = Log::LineCount();
    logCursor_ = firstLogLine_;
    int lineNumber = 0;
    std::size_t start = 0;
    // The comparison includes the end so that a last line without a newline is read and the loop
    // still stops. For the 4 characters "back", end becomes 4 and start 5, which ends it. A text
    // ending in a newline gives one more, empty line, which is skipped below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        // A comment is skipped whatever it holds, quotes included.
        const std::size_t first = raw.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || raw[first] == '#') continue;
        ScriptLine line;
        std::string error;
        if (!line.Split(raw, error)) {
            failure_ = fileName + ":" + std::to_string(lineNumber) + ": " + error;
            return false;
        }
        if (line.Size() == 0) continue;
        // Counts the commands tried, including one that then fails; blank lines, comments and
        // lines that cannot be split are left out.
        ++commands_;
        if (!Execute(line, error)) {
            failure_ = fileName + ":" + std::to_string(lineNumber) + ": " + error;
            // Only a command that ran gets the recent log added, because the game may have logged
            // the cause. A line that could not be split never reached the game.
            ReportRecentLog();
            return false;
        }
    }
    return true;
}

bool ScriptDriver::Execute(const ScriptLine& line, std::string& error) {
    // A new command needs a row here and a decision in RecordingAllows. Left out there, it falls
    // under the last rule: allowed in a recording once the first screen has begun.
    static const std::map<std::string, Handler, std::less<>> kCommands = {
        {"screen", &ScriptDriver::Screen},
        {"frames", &ScriptDriver::RunFrames},
        {"seconds", &ScriptDriver::RunSeconds},
        {"tap", &ScriptDriver::Tap},
        {"press", &ScriptDriver::Press},
        {"move", &ScriptDriver::Move},
        {"release", &ScriptDriver::Release},
        {"swipe", &ScriptDriver::Swipe},
        {"capture", &ScriptDriver::Capture},
        {"back", &ScriptDriver::Back},
        {"seed", &ScriptDriver::Seed},
        {"advert", &ScriptDriver::Advert},
        {"set", &ScriptDriver::Set},
        {"store", &ScriptDriver::StoreSet},
        {"call", &ScriptDriver::Call},
        {"expect", &ScriptDriver::Expect},
        {"dump", &ScriptDriver::Dump},
    };
    const auto it = kCommands.find(line[0]);
    if (it == kCommands.end()) {
        error = "unknown command " + Quote(line[0]);
        return false;
    }
    if (!RecordingAllows(line[0], error)) return false;
    return (this->*(it->second))(line, error);
}

void ScriptDriver::Step() {
    // All frames of a script go through here, so frames_ stays equal to the number of frames the
    // driver has run.
    engine_.Frame();
    ++frames_;
}

void ScriptDriver::Frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) Step();
}

// --- time and screens

bool ScriptDriver::Screen(const ScriptLine& line, std::string& error) {
    if (line.Size() != 2) return Usage("screen NAME", error);
    // The recording begins before the screen is loaded, so it can take in what was set up
    // beforehand and covers the load itself. The flag goes up first and stays up even if the load
    // fails.
    if (beginRecording_ && !recordingBegun_) {
        recordingBegun_ = true;
        beginRecording_(line[1]);
    }
    // Remembers where the log stood, so that a failed load can quote just the lines it wrote
    // itself.
    const std::size_t before = Log::LineCount();
    if (!engine_.LoadScreenNow(line[1])) {
        error = "screen " + line[1] + " could not be loaded";
        for (std::size_t i = before; i < Log::LineCount(); ++i) {
            // LineAt can give null for an index, so each line is checked before it is used.
            if (const std::string* logged = Log::LineAt(i)) error += "\n  " + *logged;
        }
        return false;
    }
    // Loading costs one frame: the commands after `screen` find the new screen with a frame
    // already run.
    Step();
    return true;
}

bool ScriptDriver::RunFrames(const ScriptLine& line, std::string& error) {
    std::int64_t count = 0;
    // Zero is allowed and runs nothing. The upper limit is 3600 * 60 = 216000 frames.
    if (line.Size() != 2 || !ParseInt(line[1], count) || count < 0 || count > kMaxFrames) {
        return Usage(
            ("frames N (a whole number from 0 to " + std::to_string(kMaxFrames) + ")").c_str(),
            error);
    }
    Frames(count);
    return true;
}

bool ScriptDriver::RunSeconds(const ScriptLine& line, std::string& error) {
    float seconds = 0.0f;
    if (line.Size() != 2 || !ParseFiniteFloat(line[1], seconds) || seconds < 0.0f ||
        seconds > GameSetup::kMaxSeconds) {
        return Usage(("seconds S (from 0 to " + FloatText(GameSetup::kMaxSeconds) + ")").c_str(),
                     error);
    }
    // The engine converts the time into whole steps, so the script and the game agree on the
    // length of a step.
    Frames(Engine::StepsIn(seconds));
    return true;
}

// --- input

SceneObject* ScriptDriver::ShownObject(const std::string& path, std::string& error) const {
    // Both reasons for failure get their own message: a path that leads nowhere, and an object
    // that exists but is hidden itself or through a parent.
    SceneObject* object = engine_.Find(path);
    if (!object) {
        error = "no object " + path + " on screen " + engine_.ActiveScreen();
        return nullptr;
    }
    if (!object->ActiveInHierarchy()) {
        error = path + " is hidden";
        return nullptr;
    }
    return object;
}

bool ScriptDriver::TapPoint(const SceneObject& object, Vec2& point, std::string& error) const {
    // The order decides when an object has several of these components: one with both a Button and
    // an Image is tapped at the centre of the Button. Text is tapped at the object's own position,
    // not at the centre of a rectangle.
    if (const Button* button = object.GetComponent<Button>()) {
        point = CanvasToScreen(button->CanvasRect().center);
    } else if (const Image* image = object.GetComponent<Image>()) {
        point = CanvasToScreen(image->CanvasRect().center);
    } else if (object.GetComponent<Text>()) {
        point = CanvasToScreen(object.transform.Position().XY());
    } else if (const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>()) {
        // A sprite lives in world space, so its point on the screen depends on the main camera.
        // The other kinds lie on the canvas and need none.
        const Camera* camera = engine_.MainCamera();
        if (!camera) {
            error = "no camera to see " + object.Path() + " through";
            return false;
        }
        const Vec2 center = sprite->WorldBounds().center;
        point = camera->WorldToScreen({center.x, center.y, 0.0f});
    } else {
        error = object.Path() + " has nothing to tap (a Button, Image, Text or SpriteRenderer)";
        return false;
    }
    // Points exactly on the edge still count as on the screen. Beyond it a tap fails here with the
    // position, instead of pressing where no person could.
    if (point.x < 0.0f || point.x > InputState::kReferenceWidth || point.y < 0.0f ||
        point.y > InputState::kReferenceHeight) {
        std::ostringstream where;
        where << object.Path() << " is off the screen, at (" << point.x << ", " << point.y << ")";
        error = where.str();
        return false;
    }
    return true;
}

bool ScriptDriver::TapPointOf(const std::string& path, Vec2& point, std::string& error) const {
    const SceneObject* object = ShownObject(path, error);
    // ShownObject has already written the error when it returns null, so TapPoint is not tried.
    return object && TapPoint(*object, point, error);
}

// Asks about the time one step ahead, because a press set now is seen by the next frame. It runs
// as many frames as the guard needs, so the number of frames a tap takes can vary.
void ScriptDriver::WaitForPressGuard() {
    while (!engine_.AcceptsPressAt(engine_.Time() + Engine::kStepSeconds)) Step();
}

bool ScriptDriver::Tap(const ScriptLine& line, std::string& error) {
    if (line.Size() != 2) return Usage("tap PATH", error);
    return TapPath(line[1], error);
}

bool ScriptDriver::TapPath(const std::string& path, std::string& error) {
    // A person cannot tap a screen in the moment it appears; the game ignores such a press.
    WaitForPressGuard();
    Vec2 point;
    // Looked up only after the wait, whose frames may have moved or hidden the object.
    if (!TapPointOf(path, point, error)) return false;
    InputState& input = backend_.NextInput();
    input.pointerPosition = point;
    input.pointerPressed = true;
    input.pointerHeld = true;
    Step();
    // The release gets a frame of its own, so the game sees the pointer go down and come up as two
    // events. A tap thus takes two frames after the wait.
    input.pointerReleased = true;
    input.pointerHeld = false;
    Step();
    return true;
}

bool ScriptDriver::Press(const ScriptLine& line, std::string& error) {
    Vec2 point;
    if (line.Size() != 3 || !ParseFiniteFloat(line[1], point.x) ||
        !ParseFiniteFloat(line[2], point.y)) {
        return Usage("press X Y (reference pixels, origin top left)", error);
    }
    // Unlike tap and swipe, this does not wait for the press guard, so a script can also press in
    // the moment a screen appears.
    PressAt(point);
    return true;
}

// Leaves the pointer held after its frame. Lift is the counterpart that ends the hold, with any
// number of MoveTo calls in between.
void ScriptDriver::PressAt(Vec2 point) {
    InputState& input = backend_.NextInput();
    input.pointerPosition = point;
    input.pointerPressed = true;
    input.pointerHeld = true;
    Step();
}

bool ScriptDriver::Move(const ScriptLine& line, std::string& error) {
    Vec2 point;
    if (line.Size() != 3 || !ParseFiniteFloat(line[1], point.x) ||
        !ParseFiniteFloat(line[2], point.y)) {
        return Usage("move X Y (reference pixels, origin top left)", error);
    }
    MoveTo(point);
    return true;
}

void ScriptDriver::MoveTo(Vec2 point) {
    // Changes the position alone and leaves the pressed and held flags as they are, so it drags
    // during a hold and otherwise just moves the pointer.
    backend_.NextInput().pointerPosition = point;
    Step();
}

bool ScriptDriver::Release(const ScriptLine& line, std::string& error) {
    if (line.Size() != 1) return Usage("release", error);
    Lift();
    return true;
}

// Sets no position, so the pointer comes up wherever it was last put.
void ScriptDriver::Lift() {
    InputState& input = backend_.NextInput();
    input.pointerReleased = true;
    input.pointerHeld = false;
    Step();
}

bool ScriptDriver::Swipe(const ScriptLine& line, std::string& error) {
    static constexpr float kDefaultSeconds = 0.25f;
    Vec2 from;
    Vec2 to;
    float seconds = kDefaultSeconds;
    // Five tokens leave the default duration in place; a sixth replaces it. The duration is parsed
    // only if that token is there, as line[5] does not exist otherwise.
    if ((line.Size() != 5 && line.Size() != 6) || !ParseFiniteFloat(line[1], from.x) ||
        !ParseFiniteFloat(line[2], from.y) || !ParseFiniteFloat(line[3], to.x) ||
        !ParseFiniteFloat(line[4], to.y) ||
        (line.Size() == 6 && (!ParseFiniteFloat(line[5], seconds) || seconds < 0.0f ||
                              seconds > GameSetup::kMaxSeconds))) {
        return Usage("swipe X1 Y1 X2 Y2 [SECONDS] (reference pixels, origin top left)", error);
    }
    SwipeBetween(from, to, seconds);
    return true;
}

void ScriptDriver::SwipeBetween(Vec2 from, Vec2 to, float seconds) {
    // As with a tap, the wait comes before the press, since the game would ignore a swipe that
    // starts too early.
    WaitForPressGuard();
    InputState& input = backend_.NextInput();
    input.pointerPosition = from;
    input.pointerPressed = true;
    input.pointerHeld = true;
    Step();
    // At least one move, so that a swipe of 0 seconds still reaches its end point before the
    // release. In all it takes moves + 2 frames after the wait: the press, the moves and the
    // release.
    const long long moves = std::max(1LL, Engine::StepsIn(seconds));
    for (long long i = 1; i <= moves; ++i) {
        // Counting from 1 makes the last t exactly 1. With 4 moves the pointer stands at 0.25,
        // 0.5, 0.75 and 1 of the way, and the press frame has already covered 0.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        backend_.NextInput().pointerPosition = from + (to - from) * t;
        Step();
    }
    input.pointerReleased = true;
    input.pointerHeld = false;
    Step();
}

bool ScriptDriver::Back(const ScriptLine& line, std::string& error) {
    if (line.Size() != 1) return Usage("back", error);
    PressBack();
    return true;
}

void ScriptDriver::PressBack() {
    // Only the pressed flag is set and one frame run; the command has no release to match it.
    backend_.NextInput().backPressed = true;
    Step();
}

bool ScriptDriver::Capture(const ScriptLine& line, std::string& error) {
    // Starts out as the whole picture, which serves two purposes: it is the part drawn when only a
    // file is named, and its width and height are the limits for a given part.
    CapturePart part;
    if (line.Size() == 6) {
        std::int64_t at[4] = {};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!ParseInt(line[i + 2], at[i]))
                return Usage("capture FILE.png [X Y WIDTH HEIGHT]", error);
        }
        // Tested in 64 bits, before the casts to int below. In a picture 720 wide, X 700 with
        // WIDTH 20 just fits, while WIDTH 21 is refused.
        if (at[0] < 0 || at[1] < 0 || at[2] < 1 || at[3] < 1 || at[0] + at[2] > part.width ||
            at[1] + at[3] > part.height) {
            error = "capture: the part must lie within the 720 x 1280 picture";
            return false;
        }
        part = {static_cast<int>(at[0]), static_cast<int>(at[1]), static_cast<int>(at[2]),
                static_cast<int>(at[3])};
    } else if (line.Size() != 2) {
        return Usage("capture FILE.png [X Y WIDTH HEIGHT]", error);
    }
    // Checked after the arguments, so a malformed line is reported as such even in a run that
    // cannot draw.
    if (!capturer_) {
        error = "capture: nothing to draw pictures with in this run";
        return false;
    }
    std::string why;
    // Draws the last frame again and runs no new one, so a capture does not move the game on.
    if (!capturer_(engine_.LastFrame(), line[1], part, why)) {
        error = "capture " + line[1] + ": " + why;
        return false;
    }
    return true;
}

// --- the world around the game

bool ScriptDriver::Seed(const ScriptLine& line, std::string& error) {
    std::int64_t seed = 0;
    // Read as 64 bits so that the full unsigned 32-bit range fits, and a larger number is refused
    // instead of wrapping round: 4294967296 would otherwise become 0.
    if (line.Size() != 2 || !ParseInt(line[1], seed) || seed < 0 || seed > 0xFFFFFFFFll) {
        return Usage("seed N (0 to 4294967295)", error);
    }
    Random::Seed(static_cast<std::uint32_t>(seed));
    return true;
}

bool ScriptDriver::Advert(const ScriptLine& line, std::string& error) {
    static const std::map<std::string, HeadlessAdverts::Outcome, std::less<>> kOutcomes = {
        {"complete", HeadlessAdverts::Outcome::Complete},
        {"skip", HeadlessAdverts::Outcome::Skip},
        {"fail", HeadlessAdverts::Outcome::Fail},
    };
    // A wrong number of tokens is treated like an unknown word, so one check below covers both.
    const auto it = line.Size() == 2 ? kOutcomes.find(line[1]) : kOutcomes.end();
    if (it == kOutcomes.end()) return Usage("advert complete|skip|fail", error);
    // Only sets the outcome for the next advert; no frame is run.
    backend_.HeadlessAdvertService().SetNextOutcome(it->second);
    return true;
}

bool ScriptDriver::Set(const ScriptLine& line, std::string& error) {
    if (line.Size() != 3) return Usage("set NAME VALUE", error);
    const auto it = settings_.find(line[1]);
    if (it == settings_.end()) {
        error = "nothing called " + line[1] + " can be set; known:";
        for (const auto& [name, setter] : settings_) error += " " + name;
        if (settings_.empty()) error += " none";
        return false;
    }
    // Refused even before the first screen, where RecordingAllows lets `set` through, because the
    // recording would have no trace of the value.
    if (beginRecording_ && !it->second.recorded) {
        error = line[1] + " is a setting of the tools, which a recording does not hold";
        return false;
    }
    // Takes the token rather than its text, since TokenValue needs to know whether it was quoted.
    const Value value = TokenValue(line.Tokens()[2]);
    if (!it->second.setter(value)) {
        error = line[1] + " cannot take " + Quote(ValueText(value));
        return false;
    }
    return true;
}

bool ScriptDriver::StoreSet(const ScriptLine& line, std::string& error) {
    if (line.Size() != 4 || line[1] != "set") return Usage("store set KEY VALUE", error);
    const Value value = TokenValue(line.Tokens()[3]);
    SettingsStore& store = engine_.Store();
    // Only an unquoted whole number is stored as an int. Everything else is stored as the text in
    // the script, so 1.5 keeps its spelling and a quoted "7" stays a string.
    if (const int* number = std::get_if<int>(&value)) {
        store.SetInt(line[2], *number);
    } else {
        store.SetString(line[2], line[3]);
    }
    // Saved at once, as no frame follows that might do it.
    store.Save();
    return true;
}

// --- components

Component* ScriptDriver::FirstActive(const ComponentType& type) const {
    std::vector<const SceneObject*> stack{&engine_.PersistentRoot(), &engine_.SceneRoot()};
    // The screen first, then what outlives screens.
    while (!stack.empty()) {
        const SceneObject* object = stack.back();
        stack.pop_back();
        // Leaving an object out also leaves out all its children. ActiveSelf is therefore enough
        // here: an object gets onto the stack only if its parents were active.
        if (!object->ActiveSelf() || object->IsDestroyed()) continue;
        for (const auto& component : object->Components()) {
            // Types are compared by address, so this finds components of exactly this type.
            // Disabled ones are passed over and the search goes on.
            if (&component->Type() == &type && component->IsEnabled()) return component.get();
        }
        // Pushed in reverse, so that the first child is on top of the stack and is visited next.
        // This gives a depth-first walk in scene order, and the first match is the same on each
        // run.
        for (auto it = object->Children().rbegin(); it != object->Children().rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    return nullptr;
}

bool ScriptDriver::FindMember(const std::string& reference, const ComponentType*& type,
                              Component*& component, std::string& member,
                              std::string& error) const {
    // "Path#Type.name" picks the component on one object; names may hold dots, types not.
    const std::size_t hash = reference.find('#');
    const std::size_t typeAt = hash == std::string::npos ? 0 : hash + 1;
    // The search for the dot starts after the hash. In "Menu/Top.Bar#Clock.time" the hash is at
    // 12, so the dot in the path is passed over and the one at 18 splits Clock from time.
    const std::size_t dot = reference.find('.', typeAt);
    // Refuses a missing dot, an empty type, an empty member name and an empty path before the
    // hash.
    if (dot == std::string::npos || dot == typeAt || dot + 1 == reference.size() || hash == 0) {
        error = "expected Type.name, got " + Quote(reference);
        return false;
    }
    const std::string typeName = reference.substr(typeAt, dot - typeAt);
    member = reference.substr(dot + 1);
    type = engine_.Components().Find(typeName);
    if (!type) {
        error = "no component type " + typeName;
        return false;
    }
    // With a path, the component is taken from that object without testing here whether it is
    // active or enabled. Without one, only active objects and enabled components count.
    if (hash != std::string::npos) {
        const std::string path = reference.substr(0, hash);
        const SceneObject* object = engine_.Find(path);
        component = object ? object->GetComponent(*type) : nullptr;
        if (!component) {
            error = object ? path + " has no " + typeName
                           : "no object " + path + " on screen " + engine_.ActiveScreen();
            return false;
        }
        return true;
    }
    component = FirstActive(*type);
    if (!component) {
        error = "no active " + typeName + " on screen " + engine_.ActiveScreen();
        return false;
    }
    return true;
}

bool ScriptDriver::Call(const ScriptLine& line, std::string& error) {
    if (line.Size() < 2) return Usage("call TYPE.OPERATION [ARG...]", error);
    const ComponentType* type = nullptr;
    Component* component = nullptr;
    std::string name;
    if (!FindMember(line[1], type, component, name, error)) return false;
    const OperationInfo* op = type->FindOperation(name);
    if (!op) {
        // Lists the known operations, so that a misspelt name can be put right from the message
        // alone.
        error = type->Name() + " has no operation " + name + "; it has:";
        for (const OperationInfo& known : type->Operations()) error += " " + known.Name();
        if (type->Operations().empty()) error += " none";
        return false;
    }
    std::vector<Value> args;
    for (std::size_t i = 2; i < line.Size(); ++i) args.push_back(TokenValue(line.Tokens()[i]));
    std::string why;
    if (!op->Invoke(*component, args, why)) {
        error = "call " + line[1] + ": " + why;
        return false;
    }
    // One frame runs after the operation, so the next line sees its effects as the game would show
    // them. A refused call runs none.
    Step();
    return true;
}

// --- expectations

bool ScriptDriver::Expect(const ScriptLine& line, std::string& error) {
    // A bare `expect` gives an empty word, which matches nothing and ends in the usage message.
    const std::string what = line.Size() >= 2 ? line[1] : "";
    if (what == "field") return ExpectField(line, error);
    if (what == "log") return ExpectLog(line, error);
    if (what == "text") return ExpectText(line, error);
    if (what == "shown") return ExpectShown(line, true, error);
    if (what == "hidden") return ExpectShown(line, false, error);
    if (what == "store") return ExpectStore(line, error);
    if (what == "position") return ExpectPosition(line, error);
    if (what == "screen") {
        if (line.Size() != 3) return Usage("expect screen NAME", error);
        if (engine_.ActiveScreen() == line[2]) return true;
        error = "expected screen " + line[2] + ", found " +
                (engine_.ActiveScreen().empty() ? "no screen" : engine_.ActiveScreen());
        return false;
    }
    return Usage("expect field|screen|log|text|shown|hidden|store|position ...", error);
}

bool ScriptDriver::ExpectField(const ScriptLine& line, std::string& error) {
    if (line.Size() < 4) return Usage("expect field TYPE.FIELD VALUE", error);
    const ComponentType* type = nullptr;
    Component* component = nullptr;
    std::string name;
    if (!FindMember(line[2], type, component, name, error)) return false;
    const FieldInfo* field = type->FindField(name);
    if (!field) {
        error = type->Name() + " has no field " + name;
        return false;
    }
    const std::string expected = line.Rest(3);
    const std::string found = field->Text(*component);
    // Text is compared first, whatever the type. Only float fields get a second chance by value:
    // against 1.5, a field at 1.50005 passes and one at 1.5002 fails. NaN and infinities can match
    // by text alone.
    bool same = found == expected;
    float a = 0.0f;
    float b = 0.0f;
    if (!same && field->TypeName() == std::string("float") && ParseFiniteFloat(expected, a) &&
        ParseFiniteFloat(found, b)) {
        same = std::fabs(a - b) <= kFloatTolerance;
    }
    if (same) return true;
    error = "expected " + line[2] + " " + Quote(expected) + ", found " + Quote(found);
    return false;
}

bool ScriptDriver::ExpectLog(const ScriptLine& line, std::string& error) {
    if (line.Size() < 3) return Usage("expect log TEXT", error);
    const std::string expected = line.Rest(2);
    const std::size_t end = Log::LineCount();
    // Searches from the line after the last match, so expectations must follow the order of the
    // log, and one line cannot satisfy two of them. The whole line must be equal. A miss leaves
    // the cursor where it was.
    for (std::size_t i = logCursor_; i < end; ++i) {
        const std::string* logged = Log::LineAt(i);
        if (logged && *logged == expected) {
            logCursor_ = i + 1;  // later expectations look after this line
            return true;
        }
    }
    error = "expected the log line " + Quote(expected) + ", found " +
            std::to_string(end - logCursor_) + " line(s) since the last match, none equal";
    return false;
}

bool ScriptDriver::ExpectText(const ScriptLine& line, std::string& error) {
    if (line.Size() < 4) return Usage("expect text PATH TEXT (\"\" for none)", error);
    // Does not ask whether the object is shown, so the text of a hidden one can be checked too.
    SceneObject* object = engine_.Find(line[2]);
    if (!object) {
        error = "no object " + line[2] + " on screen " + engine_.ActiveScreen();
        return false;
    }
    const Text* text = object->GetComponent<Text>();
    if (!text) {
        error = line[2] + " has no Text";
        return false;
    }
    const std::string expected = line.Rest(3);
    if (text->text == expected) return true;
    error = "expected " + line[2] + " to read " + Quote(expected) + ", found " + Quote(text->text);
    return false;
}

bool ScriptDriver::ExpectShown(const ScriptLine& line, bool shown, std::string& error) {
    if (line.Size() != 3) return Usage(shown ? "expect shown PATH" : "expect hidden PATH", error);
    const SceneObject* object = engine_.Find(line[2]);
    // A missing object fails `expect hidden` as well, so a misspelt path cannot pass for a hidden
    // object.
    if (!object) {
        error = "expected " + line[2] + (shown ? " shown" : " hidden") + ", found no such object";
        return false;
    }
    if (object->ActiveInHierarchy() == shown) return true;
    error = "expected " + line[2] + (shown ? " shown, found it hidden" : " hidden, found it shown");
    return false;
}

bool ScriptDriver::ExpectPosition(const ScriptLine& line, std::string& error) {
    Vec2 want;
    float tolerance = 0.01f;
    if ((line.Size() != 5 && line.Size() != 6) || !ParseFloat(line[3], want.x) ||
        !ParseFloat(line[4], want.y) ||
        (line.Size() == 6 && (!ParseFloat(line[5], tolerance) || tolerance < 0.0f))) {
        return Usage("expect position PATH X Y [TOLERANCE] (world units)", error);
    }
    const SceneObject* object = engine_.Find(line[2]);
    if (!object) {
        error = "no object " + line[2] + " on screen " + engine_.ActiveScreen();
        return false;
    }
    const Vec3 at = object->transform.Position();
    // Each axis is compared on its own and z is ignored. With the default tolerance, (1.005,
    // 2.005) passes for a wanted (1, 2), while (1.02, 2) does not.
    if (std::fabs(at.x - want.x) <= tolerance && std::fabs(at.y - want.y) <= tolerance) return true;
    std::ostringstream found;
    found << "expected " << line[2] << " at (" << want.x << ", " << want.y << "), found (" << at.x
          << ", " << at.y << ")";
    error = found.str();
    return false;
}

bool ScriptDriver::ExpectStore(const ScriptLine& line, std::string& error) {
    if (line.Size() < 4) return Usage("expect store KEY VALUE|absent", error);
    const std::string& key = line[2];
    // Only the bare word means that the key must not exist. To expect a stored value that reads
    // absent, the script puts it in quotes.
    const bool wantAbsent = line.Size() == 4 && !line.Tokens()[3].quoted && line[3] == "absent";
    const std::string* found = nullptr;
    // Kept in a local variable because found points into it until the messages below are built.
    const auto all = engine_.Store().Dump();
    for (const auto& [k, v] : all) {
        if (k == key) found = &v;
    }
    if (wantAbsent) {
        if (!found) return true;
        error = "expected no store key " + key + ", found " + Quote(*found);
        return false;
    }
    const std::string expected = line.Rest(3);
    if (found && *found == expected) return true;
    error = "expected store " + key + "=" + Quote(expected) + ", found " +
            (found ? Quote(*found) : std::string("no such key"));
    return false;
}

// --- output

bool ScriptDriver::Dump(const ScriptLine& line, std::string& error) {
    const std::string what = line.Size() == 2 ? line[1] : "";
    if (what == "store") {
        for (const auto& [key, value] : engine_.Store().Dump()) out_ << key << "=" << value << "\n";
    } else if (what == "log") {
        // Starts where this run began, and ignores the cursor of `expect log`, so lines already
        // matched are printed too.
        for (std::size_t i = firstLogLine_; i < Log::LineCount(); ++i) {
            if (const std::string* logged = Log::LineAt(i)) out_ << *logged << "\n";
        }
    } else {
        return Usage("dump store|log", error);
    }
    // Flushed so that the dump is out before any later command runs.
    out_.flush();
    return true;
}

void ScriptDriver::ReportRecentLog() {
    const std::size_t end = Log::LineCount();
    std::size_t from = end > kRecentLogLines ? end - kRecentLogLines : 0;
    if (from < firstLogLine_) from = firstLogLine_;
    if (from >= end) return;
    failure_ += "\nlast log lines:";
    for (std::size_t i = from; i < end; ++i) {
        if (const std::string* logged = Log::LineAt(i)) failure_ += "\n  " + *logged;
    }
}

}  // namespace kickvale
