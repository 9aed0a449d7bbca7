/*
 * Loads "MenuScreen" through one method that is reached in two ways: as an operation registered by
 * name in the type, and from the update when back is pressed.
 */
#include "screens/ComingSoonScript.h"

#include "platform/Engine.h"
#include "platform/TypeBuilder.h"

namespace kickvale {

const ComponentType& ComingSoonScript::StaticType() {
    static const ComponentType type = TypeBuilder<ComingSoonScript>("ComingSoonScript")
                                          .Op("GotoMenuScreen", &ComingSoonScript::GotoMenuScreen)
                                          .Build();
    return type;
}

void ComingSoonScript::GotoMenuScreen() { GetEngine().LoadScreen("MenuScreen"); }

void ComingSoonScript::Update() {
    if (GetEngine().Input().backPressed) GotoMenuScreen();
}

}  // namespace kickvale
