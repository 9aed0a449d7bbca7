#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// The desktop renderer (nanosvg) skips what it does not know without a word, so a sprite that
// leans on it draws wrong or not at all: every sprite sticks to shapes, paths, strokes and
// gradients and says how big it is.
TEST(SpriteFiles, EverySpriteHasASizeAndOnlyWhatTheRendererDraws) {
    Log::SetEcho(false);
    const fs::path folder = fs::path(KICKVALE_ASSETS_DIR) / "sprites";
    SpriteLibrary sprites(folder.string());
    const char* unsupported[] = {
        "<text",  "<use",   "<filter", "<mask",    "clip-path", "<image",
        "<style", "class=", "<symbol", "<pattern", "<tspan",    "<foreignObject"};
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".svg") continue;
        const std::string name =
            entry.path().lexically_relative(folder).replace_extension().generic_string();
        SCOPED_TRACE(name);
        ++count;
        const SpriteAsset* sprite = sprites.Find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->width, 0.0f);
        EXPECT_GT(sprite->height, 0.0f);
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const char* tag : unsupported) {
            EXPECT_EQ(text.str().find(tag), std::string::npos) << tag;
        }
    }
    EXPECT_GT(count, 0) << "no sprites under " << folder;
}

}  // namespace
}  // namespace kickvale
