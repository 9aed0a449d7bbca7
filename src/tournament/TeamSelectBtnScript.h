#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace kickvale {

class Image;
class TeamSelectScreenScript;
class Text;

// One flag button of team selection. Its background is the Image on its own object.
class TeamSelectBtnScript : public ComponentOf<TeamSelectBtnScript> {
public:
    static const ComponentType& StaticType();

    Image* FlagImg = nullptr;
    Image* StarImg = nullptr;
    Image* LockImg = nullptr;
    Text* TeamText = nullptr;
    Sprite normalBtnSprite;  // the background the scene gave, taken at the first frame
    Sprite selectedBtnSprite;
    TeamSelectScreenScript* manager = nullptr;  // set by the screen
    int buttonID = 0;                           // set by the screen
    bool isSelected = false;

    void SetTeamInfo(const std::string& teamName, const Sprite& teamFlag);
    void SetLock(bool isLocked);
    void SetStar(bool isStarTeam);
    void OnClicked();
    void SelectButton();
    void ResetButton();

    static constexpr float kLockedTextAlpha = 0.65f;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowBackground(const Sprite& sprite);
};

}  // namespace kickvale
