#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class SceneObject;

// Keeps target shown exactly while source is shown in the hierarchy, checked after every
// Update: for words on the canvas that belong with a card in the world (the canvas cannot hang
// below the camera the card follows). Put it on an object that stays shown.
class ShowWith : public ComponentOf<ShowWith> {
public:
    static const ComponentType& StaticType();

    SceneObject* source = nullptr;
    SceneObject* target = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace kickvale
