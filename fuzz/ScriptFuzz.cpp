// libFuzzer target: any bytes as a driver script (fuzz/FuzzHarness.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kickvale::fuzz::RunScriptBytes({reinterpret_cast<const char*>(data), size});
    return 0;
}
