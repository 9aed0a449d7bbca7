#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kickvale {

class Engine;
class SettingsStore;

// Short fingerprints of a game's state, to tell whether two runs (a recording and its replay)
// ended in the same place. FNV-1a over a fixed byte layout, the same on every run.
class StateHash {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The active screen, the store, every object's name, active flag and world position and
    // rotation (in tree order, screen then persistent objects), and the hand-over values.
    static std::uint64_t Game(Engine& engine, const Values& handOver);
    // The store alone: every key with its kind and value.
    static std::uint64_t Store(const SettingsStore& store);
    // 16 hexadecimal digits.
    static std::string Text(std::uint64_t hash);
};

}  // namespace kickvale
