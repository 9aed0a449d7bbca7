#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>

#include "platform/core/Log.h"

// clang-format off
EM_JS(void, kv_frame_took, (double ms, int steps), { Module.kv.frameTook(ms, steps); });
EM_JS(int, kv_first_picture_shown, (), { return Module.kv.firstCompleteFrame > 0 ? 1 : 0; });
EM_JS(void, kv_show_failure, (const char* text), { Module.kv.fail(UTF8ToString(text)); });
// clang-format on

namespace kickvale {
namespace {

WebBackend* g_backend = nullptr;

void OnDisplayFrame(void*) {
    if (g_backend) g_backend->DisplayFrame(emscripten_get_now() / 1000.0);
}

}  // namespace

WebBackend::WebBackend(std::string assetsFolder, std::string dataFolder)
    : files_(std::move(assetsFolder)), system_(std::move(dataFolder)) {
    g_backend = this;
}

void WebBackend::ShowFailure(const std::string& text) {
    kv_show_failure(text.c_str());
}

// Unregisters only itself, so destroying an older backend leaves a newer one connected to the
// page.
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

std::string WebBackend::Command(const std::string& line) {
    if (!hook_) return "no test hook";
    return hook_(line);
}

void WebBackend::PollInput(InputState& input) {
    inFrame_ = true;
    pointer_.BeginFrame();
    pointer_.Apply([](Vec2 reference) { return reference; });
    pointer_.Route(input, adverts_, banner_);
    // A back that came between frames belongs to this one only.
    pointer_.Raw().backPressed = false;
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
    // During a frame last_ still holds the previous picture, so the path waits for Present. True
    // then means queued, not written.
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
    kickvale::g_backend->OnPointer(static_cast<kickvale::PointerRouter::Kind>(kind), {x, y});
}

EMSCRIPTEN_KEEPALIVE void kv_back() {
    if (kickvale::g_backend) kickvale::g_backend->OnBack();
}

// The page's test hook: one driver line in, the answer out (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* kv_command(const char* line) {
    // Static, so the returned pointer outlives the call. A null line is treated as an empty one.
    static std::string answer;
    answer = kickvale::g_backend ? kickvale::g_backend->Command(line ? line : "") : "no game";
    return answer.c_str();
}

}  // extern "C"
