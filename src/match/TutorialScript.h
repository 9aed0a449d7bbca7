#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class GameManager;
class SpriteRenderer;

// The first match's tutorial card; a press on its OK button closes it and starts the match.
class TutorialScript : public ComponentOf<TutorialScript> {
public:
    static const ComponentType& StaticType();

    GameManager* manager = nullptr;
    SpriteRenderer* okBtnSprite = nullptr;

protected:
    void Update() override;
};

}  // namespace kickvale
