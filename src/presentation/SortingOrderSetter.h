#pragma once

#include <string>

#include "platform/core/Component.h"

namespace kickvale {

// Puts the trail on the same object on the ball's sorting layer, so it draws with the ball.
class SortingOrderSetter : public ComponentOf<SortingOrderSetter> {
public:
    static const ComponentType& StaticType();

    static constexpr const char* kLayer = "Football";

    std::string sortLayer;  // declared for the scene; the layer used is always kLayer

protected:
    void Start() override;
};

}  // namespace kickvale
