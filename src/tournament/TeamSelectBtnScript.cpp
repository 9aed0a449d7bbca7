/*
 * Shows one team on the selection screen and passes its clicks on to that screen. The screen
 * supplies the name, flag, star and lock and reuses the button for another team on each page, so
 * the button knows its position but not a team id. The lock icon's visibility doubles as the
 * locked state that OnClicked reads, and the highlight is a swap of the background sprite.
 */
#include "tournament/TeamSelectBtnScript.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tournament/TeamSelectScreenScript.h"

namespace kickvale {

const ComponentType& TeamSelectBtnScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<TeamSelectBtnScript>("TeamSelectBtnScript")
            .Field("FlagImg", &TeamSelectBtnScript::FlagImg)
            .Field("StarImg", &TeamSelectBtnScript::StarImg)
            .Field("LockImg", &TeamSelectBtnScript::LockImg)
            .Field("TeamText", &TeamSelectBtnScript::TeamText)
            .ReadOnly("normalBtnSprite", &TeamSelectBtnScript::normalBtnSprite)
            .Field("selectedBtnSprite", &TeamSelectBtnScript::selectedBtnSprite)
            .ReadOnly("manager", &TeamSelectBtnScript::manager)
            .ReadOnly("buttonID", &TeamSelectBtnScript::buttonID)
            .ReadOnly("isSelected", &TeamSelectBtnScript::isSelected)
            .Op("SetLock", &TeamSelectBtnScript::SetLock)
            .Op("SetStar", &TeamSelectBtnScript::SetStar)
            .Op("OnClicked", &TeamSelectBtnScript::OnClicked)
            .Op("SelectButton", &TeamSelectBtnScript::SelectButton)
            .Op("ResetButton", &TeamSelectBtnScript::ResetButton)
            .Build();
    return type;
}

void TeamSelectBtnScript::Awake() {
    if (LockImg) LockImg->Object().SetActive(false);
    if (StarImg) StarImg->Object().SetActive(false);
}

// ResetButton puts this sprite back, so it has to be taken before a highlight first replaces the
// background. A reset before Start would show the default-constructed sprite instead.
void TeamSelectBtnScript::Start() {
    if (const Image* background = Object().GetComponent<Image>()) {
        normalBtnSprite = background->sprite;
    }
}

void TeamSelectBtnScript::SetTeamInfo(const std::string& teamName, const Sprite& teamFlag) {
    if (TeamText) TeamText->text = teamName;
    if (FlagImg) FlagImg->sprite = teamFlag;
}

// Only the alpha changes, so the text keeps its colour when the lock comes and goes.
void TeamSelectBtnScript::SetLock(bool isLocked) {
    if (LockImg) LockImg->Object().SetActive(isLocked);
    if (TeamText) TeamText->color.a = isLocked ? kLockedTextAlpha : 1.0f;
}

void TeamSelectBtnScript::SetStar(bool isStarTeam) {
    if (StarImg) StarImg->Object().SetActive(isStarTeam);
}

// A button without a LockImg has no locked state, so its click counts as a pick. The screen turns
// buttonID into a team id using the page that is open.
void TeamSelectBtnScript::OnClicked() {
    if (!manager) return;
    if (LockImg && LockImg->Object().ActiveSelf()) {
        manager->ShowLockedMessage();
    } else {
        manager->OnSelectCountry(buttonID);
    }
}

void TeamSelectBtnScript::SelectButton() {
    isSelected = true;
    ShowBackground(selectedBtnSprite);
}

void TeamSelectBtnScript::ResetButton() {
    isSelected = false;
    ShowBackground(normalBtnSprite);
}

void TeamSelectBtnScript::ShowBackground(const Sprite& sprite) {
    if (Image* background = Object().GetComponent<Image>()) background->sprite = sprite;
}

}  // namespace kickvale
