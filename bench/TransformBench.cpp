// Reading a world position twenty levels down: after the top of the chain moved (the whole
// chain is recomputed), after the leaf itself moved, and with nothing changed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace kickvale {
namespace {

constexpr int kDepth = 20;

// Hangs kDepth children below root, each under the one before, and returns them with root first:
// 21 pointers, with Level20 at back(). The first entry points at the caller's own object, so root
// must outlive the result.
std::vector<SceneObject*> Chain(SceneObject& root) {
    std::vector<SceneObject*> chain{&root};
    for (int i = 1; i <= kDepth; ++i) {
        std::string name = "Level";
        name += std::to_string(i);
        SceneObject* child = chain.back()->CreateChild(name);
        // With an offset and a 3 degree turn at each level, the leaf's position depends on the
        // whole chain; relative to root the turns add up to 60 degrees.
        child->transform.SetLocalPosition({0.5f, 0.1f, 0.0f});
        child->transform.SetLocalRotation(3.0f);
        chain.push_back(child);
    }
    return chain;
}

void BM_DeepReadAfterTopMoved(benchmark::State& state) {
    SceneObject root("Root");
    const std::vector<SceneObject*> chain = Chain(root);
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        root.transform.SetLocalPosition({x, 0.0f, 0.0f});
        // DoNotOptimize keeps the compiler from dropping a read whose result nothing uses.
        benchmark::DoNotOptimize(chain.back()->transform.Position());
    }
}
BENCHMARK(BM_DeepReadAfterTopMoved);

void BM_DeepReadAfterTopTurned(benchmark::State& state) {
    SceneObject root("Root");
    const std::vector<SceneObject*> chain = Chain(root);
    float degrees = 0.0f;
    for (auto _ : state) {
        degrees += 0.1f;
        root.transform.SetLocalRotation(degrees);  // every level's sine and cosine change
        benchmark::DoNotOptimize(chain.back()->transform.Position());
    }
}
BENCHMARK(BM_DeepReadAfterTopTurned);

void BM_DeepReadAfterLeafMoved(benchmark::State& state) {
    SceneObject root("Root");
    const std::vector<SceneObject*> chain = Chain(root);
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        // The nineteen levels between root and leaf stay as they were, so just the last link
        // differs from the previous read.
        chain.back()->transform.SetLocalPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(chain.back()->transform.Position());
    }
}
BENCHMARK(BM_DeepReadAfterLeafMoved);

// The baseline for the three above: no setter runs inside the loop.
void BM_DeepReadUnchanged(benchmark::State& state) {
    SceneObject root("Root");
    const std::vector<SceneObject*> chain = Chain(root);
    for (auto _ : state) benchmark::DoNotOptimize(chain.back()->transform.Position());
}
BENCHMARK(BM_DeepReadUnchanged);

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
