// libFuzzer target: any bytes as a scene file with prefabs (fuzz/FuzzHarness.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kickvale::fuzz::LoadSceneBytes({reinterpret_cast<const char*>(data), size});
    return 0;
}
