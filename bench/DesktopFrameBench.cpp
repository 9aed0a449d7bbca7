// Drawing the menu's frames with the desktop backend's software renderer at 720 x 1280,
// offscreen: the real MenuScreen when its scene exists, else a stand-in of the same weight
// (40 sprites and images, 15 labels). The goal: under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace kickvale {
namespace {

const char* const kFlags[] = {"arg", "aus", "bel", "bra", "cmr", "col", "cro", "den",
                              "eng", "esp", "fra", "ger", "ita", "jpn", "kor", "mar",
                              "mex", "ned", "nga", "por", "sen", "swe", "uru", "usa"};

Image* AddImage(Engine& engine, SceneObject* parent, Vec2 at, Vec2 size, Color color,
                const char* sprite = nullptr) {
    SceneObject* object = engine.CreateObject("Image", parent);
    object->transform.localPosition = {at.x, at.y, 0.0f};
    auto* image = object->AddComponent<Image>();
    image->size = size;
    image->color = color;
    if (sprite) image->sprite = Sprite(engine.Sprites().Find(sprite));
    return image;
}

Text* AddText(Engine& engine, SceneObject* parent, const std::string& text, Vec2 at, Vec2 box,
              float fontSize, bool bold) {
    SceneObject* object = engine.CreateObject("Text", parent);
    object->transform.localPosition = {at.x, at.y, 0.0f};
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->size = box;
    label->fontSize = fontSize;
    label->bold = bold;
    return label;
}

// A title, a pitch of flags and props behind, a column of buttons and a settings row.
void BuildMenuLike(Engine& engine) {
    SceneObject* camera = engine.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    for (int i = 0; i < 24; ++i) {
        SceneObject* flag = engine.CreateObject(kFlags[i]);
        flag->transform.localPosition = {-2.7f + 1.8f * static_cast<float>(i % 4),
                                         5.2f - 1.3f * static_cast<float>(i / 4), 0.0f};
        flag->transform.localScale = {0.5f, 0.5f, 1.0f};
        flag->transform.localRotation = static_cast<float>(i % 3 - 1) * 6.0f;
        auto* renderer = flag->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite(engine.Sprites().Find(std::string("flags/") + kFlags[i]));
    }

    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    AddImage(engine, canvas, {0.0f, 540.0f}, {720.0f, 200.0f}, {0.05f, 0.2f, 0.1f, 1.0f});
    Text* title =
        AddText(engine, canvas, "KICKVALE", {0.0f, 520.0f}, {680.0f, 120.0f}, 96.0f, true);
    title->outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
    AddText(engine, canvas, "Football Cup", {0.0f, 430.0f}, {680.0f, 60.0f}, 40.0f, false);
    const char* buttons[] = {"Continue", "New Game", "Rate Us", "Share"};
    for (int i = 0; i < 4; ++i) {
        const float y = 120.0f - 140.0f * static_cast<float>(i);
        AddImage(engine, canvas, {0.0f, y}, {420.0f, 110.0f}, {0.1f, 0.45f, 0.2f, 1.0f});
        AddImage(engine, canvas, {-160.0f, y}, {60.0f, 60.0f}, {1.0f, 0.85f, 0.2f, 1.0f},
                 "ui/star");
        AddText(engine, canvas, buttons[i], {20.0f, y}, {300.0f, 90.0f}, 44.0f, true);
    }
    for (int i = 0; i < 4; ++i) {
        const float x = -240.0f + 160.0f * static_cast<float>(i);
        AddImage(engine, canvas, {x, -470.0f}, {100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
                 i % 2 ? "ui/lock" : "ui/star");
        AddText(engine, canvas, std::to_string(i + 1), {x, -540.0f}, {120.0f, 40.0f}, 24.0f, false);
    }
    AddText(engine, canvas,
            "Pick a team, win the group, then go through the knockout rounds to lift the cup.",
            {0.0f, -380.0f}, {600.0f, 90.0f}, 26.0f, false);
    AddText(engine, canvas, "v0.1", {300.0f, -610.0f}, {100.0f, 40.0f}, 20.0f, false);
    AddText(engine, canvas, "Group A", {-250.0f, 380.0f}, {200.0f, 40.0f}, 28.0f, true);
    AddText(engine, canvas, "Best: 3 stars", {250.0f, 380.0f}, {200.0f, 40.0f}, 24.0f, false);
}

void BM_DrawMenuFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string data = std::filesystem::temp_directory_path().string();
    SdlBackendOptions options;
    options.dataFolder = data;
    options.offscreen = true;
    options.width = 720;
    options.height = 1280;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(options, error);
    if (!backend) {
        state.SkipWithError(("no offscreen video: " + error).c_str());
        return;
    }
    {
        Engine engine(*backend, {KICKVALE_ASSETS_DIR, ""});
        GameSetup::Prepare(engine);
        const bool menu =
            std::filesystem::exists(std::string(KICKVALE_ASSETS_DIR) + "/scenes/MenuScreen.json") &&
            engine.LoadScreenNow("MenuScreen");
        if (!menu) BuildMenuLike(engine);
        // Past the first frames, which rasterise every sprite and label once.
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
        // Two seconds of consecutive frames, drawn in turn: the glows fade, the bunting waves
        // and the figures move as they do on screen, so caches that live on what stays the
        // same from frame to frame get no more help than they would in play.
        std::vector<RenderList> frames;
        for (int i = 0; i < 120; ++i) {
            engine.Frame(1.0f / 60.0f);
            frames.push_back(engine.LastFrame());
        }
        std::size_t next = 0;
        for (auto _ : state) {
            backend->Present(frames[next]);
            next = (next + 1) % frames.size();
        }
        state.counters["items"] = static_cast<double>(frames.front().items.size());
        state.counters["menu_scene"] = menu ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_DrawMenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
