#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzHarness.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every input kept in fuzz/regressions (what a fuzz target, or a person, once brought down the
// loader or the driver with) runs as its target runs it; the sanitizer build checks each.
TEST(FuzzRegressions, EveryKeptInputRunsCleanly) {
    const fs::path kept = fs::path(KICKVALE_FUZZ_DIR) / "regressions";
    int run = 0;
    for (const char* target : {"scene", "script"}) {
        for (const auto& entry : fs::directory_iterator(kept / target)) {
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = ReadBytes(entry.path());
            if (std::string(target) == "scene") {
                fuzz::LoadSceneBytes(bytes);
            } else {
                fuzz::RunScriptBytes(bytes);
            }
            ++run;
        }
    }
    EXPECT_GT(run, 0);
}

}  // namespace
}  // namespace kickvale
