#pragma once

#include "platform/Component.h"

namespace kickvale {

// Holds the place of a screen that is not built yet: its back control and the back key return
// to the main menu, so a player who gets there is never stuck.
class ComingSoonScript : public ComponentOf<ComingSoonScript> {
public:
    static const ComponentType& StaticType();

    void GotoMenuScreen();

protected:
    void Update() override;
};

}  // namespace kickvale
