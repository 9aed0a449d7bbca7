#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace kickvale {

class Image;
class SceneObject;
class TeamManager;
class TeamSelectBtnScript;
class Text;

// Team selection: three pages of eight flag buttons, two groups a page; the special teams stay
// locked until the final has been won once. Next creates the career.
class TeamSelectScreenScript : public ComponentOf<TeamSelectScreenScript> {
public:
    static const ComponentType& StaticType();

    static constexpr int kPageCount = 3;
    static constexpr int kTeamsPerPage = 8;
    static constexpr float kUnlockWarningSeconds = 3.0f;

    Text* Group1Text = nullptr;
    Text* Group2Text = nullptr;
    Text* PickedTeamText = nullptr;
    Image* PickedTeamFlag = nullptr;
    std::vector<TeamSelectBtnScript*> TeamThumbs;
    TeamManager* manager = nullptr;
    int currentPage = 0;
    SceneObject* nextPageButton = nullptr;
    SceneObject* prevPageButton = nullptr;
    SceneObject* NextButton = nullptr;
    const AudioClip* buttonClickSFX = nullptr;
    int selectedCountryID = -1;
    std::vector<int> lockedTeamIDs{14, 21, 3, 15, 10, 1, 19, 17};
    SceneObject* unlockWarnText = nullptr;
    // One marker per page, shown for the page that is open.
    std::vector<SceneObject*> pageDots;

    void SetupCurrentPage();
    void ClearAllButtonsHighlightUser();
    void ClearAllCountry();
    bool IsSpecialTeam(int countryID) const;
    void OnSelectCountry(int buttonID);
    void ShowLockedMessage();
    void ShowNextPage();
    void ShowPrevPage();
    void OnNextButtonClicked();
    void GotoMainMenu();
    void HideUnlockWarning(float t);

protected:
    void Start() override;
    void Update() override;

private:
    void PlayClick();
    int PageTeamId(int buttonIndex) const { return buttonIndex + kTeamsPerPage * currentPage; }
};

}  // namespace kickvale
