/*
 * Resolves a layer name by a case-sensitive scan of kNames; the position found becomes the index
 * that drawing sorts by, so reordering that table reorders the layers.
 */
#include "platform/render/SortingLayer.h"

#include <cassert>

namespace kickvale {

std::optional<SortingLayer> SortingLayer::Find(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return SortingLayer(static_cast<int>(i));
    }
    return std::nullopt;
}

SortingLayer SortingLayer::Named(std::string_view name) {
    const std::optional<SortingLayer> layer = Find(name);
    assert(layer && "no sorting layer of that name");
    return layer.value_or(SortingLayer());
}

}  // namespace kickvale
