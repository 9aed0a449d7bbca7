#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kickvale {

// A drawing layer of the world, back to front. Scene files name it ("Players"); the loader
// turns the name into the layer's index once, and drawing sorts by the index.
class SortingLayer {
public:
    static constexpr std::array<std::string_view, 6> kNames = {
        "Background", "Default", "Field", "Players", "Football", "Foreground"};

    SortingLayer() = default;  // "Default"
    // The layer of that name, or nothing.
    static std::optional<SortingLayer> Find(std::string_view name);
    // A layer the code names; an unknown name is a programming error and gives "Default".
    static SortingLayer Named(std::string_view name);

    int Index() const { return index_; }
    std::string_view Name() const { return kNames[static_cast<std::size_t>(index_)]; }
    friend bool operator==(SortingLayer, SortingLayer) = default;

private:
    explicit SortingLayer(int index) : index_(index) {}
    int index_ = 1;
};

}  // namespace kickvale
