#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>

#include "platform/core/Log.h"

// clang-format off
EM_JS(void, kv_frame_took, (double ms, int steps), { Module.kv.frameTook(ms, steps); });
EM_JS(int, kv_first_picture_shown, (), { return Module.kv.firstCompleteFrame > 0 ? 1 : 0; });
// clang-format on

namespace kickvale {
namespace {

WebBackend* g_backend = nullptr;

void OnDisplayFrame(void*) {
    if (g_backend) g_backend->DisplayFrame(emscripten_get_now() / 1000.0);
}

}  // namespace

WebBackend::WebBackend(std::string dataFolder) : system_(std::move(dataFolder)) {
    g_backend = this;
}

WebBackend::~WebBackend() {
    if (g_backend == this) g_backend = nullptr;
}

void WebBackend::Run(std::function<void()> step, std::function<void()> draw, double stepSeconds) {
    step_ = std::move(step);
    draw_ = std::move(draw);
    steps_ = DisplaySteps(stepSeconds);
    steps_.StepsAt(emscripten_get_now() / 1000.0);  // the frame drawn before was its first step

    // Frames at the display's rate (requestAnimationFrame); main returns to the browser.
    emscripten_set_main_loop_arg(OnDisplayFrame, nullptr, 0, 0);
}

void WebBackend::DisplayFrame(double nowSeconds) {
    constexpr int kLatestFrame = 120;
    ++displayFrames_;
    if (!afterFirstPicture_.empty() &&
        (kv_first_picture_shown() || displayFrames_ >= kLatestFrame)) {
        const std::function<void()> job = std::move(afterFirstPicture_.front());
        afterFirstPicture_.erase(afterFirstPicture_.begin());
        job();
    }
    const int steps = steps_.StepsAt(nowSeconds);
    for (int i = 0; i < steps; ++i) step_();
    draw_();
    // What the frame cost on the main thread, for the page's measurements.
    kv_frame_took(emscripten_get_now() - nowSeconds * 1000.0, steps);
}

void WebBackend::OnPointer(PointerKind kind, Vec2 reference) {
    pointerEvents_.push_back({kind, reference});
}

std::string WebBackend::Command(const std::string& line) {
    if (!hook_) return "no test hook";
    return hook_(line);
}

void WebBackend::ApplyPointerEvents() {
    using Kind = PointerKind;
    while (!pointerEvents_.empty()) {
        const PointerEvent& e = pointerEvents_.front();
        if ((e.kind == Kind::Down && raw_.pointerHeld) ||
            (e.kind == Kind::Up && !raw_.pointerHeld)) {
            pointerEvents_.pop_front();
            continue;
        }
        if (e.kind != Kind::Move && (raw_.pointerPressed || raw_.pointerReleased)) break;
        raw_.pointerPosition = e.at;
        if (e.kind == Kind::Down) {
            raw_.pointerPressed = true;
            raw_.pointerHeld = true;
        } else if (e.kind == Kind::Up) {
            raw_.pointerReleased = true;
            raw_.pointerHeld = false;
        }
        pointerEvents_.pop_front();
    }
}

void WebBackend::RouteInput(InputState& input) {
    const bool pressStartsOnStandIn =
        raw_.pointerPressed && (adverts_.CardShown() || banner_.Covers(raw_.pointerPosition));
    if (pressStartsOnStandIn) swallowing_ = true;
    input.pointerPosition = raw_.pointerPosition;
    if (adverts_.CardShown() || swallowing_) {
        adverts_.OnPointer(raw_);
        // A press the game had before the card came up ends for it now.
        input.pointerReleased = gameHolds_;
        input.pointerPressed = false;
        input.pointerHeld = false;
        input.backPressed = adverts_.CardShown() ? false : raw_.backPressed;
        gameHolds_ = false;
        if (raw_.pointerReleased) swallowing_ = false;
        return;
    }
    input.pointerPressed = raw_.pointerPressed;
    input.pointerReleased = raw_.pointerReleased;
    input.pointerHeld = raw_.pointerHeld;
    input.backPressed = raw_.backPressed;
    gameHolds_ = raw_.pointerHeld;
}

void WebBackend::PollInput(InputState& input) {
    inFrame_ = true;
    raw_.pointerPressed = false;
    raw_.pointerReleased = false;
    ApplyPointerEvents();
    RouteInput(input);
    // A back that came between frames belongs to this one only.
    raw_.backPressed = false;
}

void WebBackend::PumpServiceEvents() {
    adverts_.Pump();
    share_.Tick();  // once a step, however often the display draws
}

void WebBackend::Present(const RenderList& list) {
    last_ = &list;
    overlays_.clear();
    banner_.AppendOverlay(overlays_);
    adverts_.AppendOverlay(overlays_);
    share_.AppendOverlay(overlays_);
    canvas_.Draw(list.clearColor, list.items, overlays_);
    inFrame_ = false;

    std::vector<std::string> captures;
    captures.swap(pendingCaptures_);
    for (const std::string& path : captures) WriteCapture(path);
}

void WebBackend::Forget(const RenderList& list) {
    if (last_ == &list) last_ = nullptr;
}

bool WebBackend::CaptureScreen(const std::string& path) {
    if (inFrame_) {
        pendingCaptures_.push_back(path);
        return true;
    }
    return WriteCapture(path);
}

bool WebBackend::WriteCapture(const std::string& path) {
    if (!last_) {
        Log::Write("Screen capture not written, nothing drawn yet: " + path);
        return false;
    }
    return canvas_.Capture(path, last_->clearColor, last_->items);
}

}  // namespace kickvale

extern "C" {

EMSCRIPTEN_KEEPALIVE void kv_pointer(int kind, float x, float y) {
    if (!kickvale::g_backend || kind < 0 || kind > 2) return;
    kickvale::g_backend->OnPointer(static_cast<kickvale::WebBackend::PointerKind>(kind), {x, y});
}

EMSCRIPTEN_KEEPALIVE void kv_back() {
    if (kickvale::g_backend) kickvale::g_backend->OnBack();
}

// The page's test hook: one driver line in, the answer out (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* kv_command(const char* line) {
    static std::string answer;
    answer = kickvale::g_backend ? kickvale::g_backend->Command(line ? line : "") : "no game";
    return answer.c_str();
}

}  // extern "C"
