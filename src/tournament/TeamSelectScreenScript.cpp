/*
 * Lets the player page through the teams, pick one and start a career with it. The same buttons
 * serve each page: a team id is the button's index plus eight times currentPage, and
 * SetupCurrentPage rewrites names, flags, stars and locks when the page changes. The pick is kept
 * as a team id in selectedCountryID, so it outlives paging, and the highlight is worked out from
 * it again. Buttons report clicks through OnSelectCountry or, when locked, ShowLockedMessage; Next
 * then saves the pick and loads the match screen.
 */
#include "tournament/TeamSelectScreenScript.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tournament/TeamSelectBtnScript.h"

namespace kickvale {

namespace {
// Scene objects may be left unbound, so the null check sits here instead of at each call.
void Show(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

const ComponentType& TeamSelectScreenScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<TeamSelectScreenScript>("TeamSelectScreenScript")
            .Field("Group1Text", &TeamSelectScreenScript::Group1Text)
            .Field("Group2Text", &TeamSelectScreenScript::Group2Text)
            .Field("PickedTeamText", &TeamSelectScreenScript::PickedTeamText)
            .Field("PickedTeamFlag", &TeamSelectScreenScript::PickedTeamFlag)
            .Field("TeamThumbs", &TeamSelectScreenScript::TeamThumbs)
            .Field("manager", &TeamSelectScreenScript::manager)
            .Field("currentPage", &TeamSelectScreenScript::currentPage)
            .Field("nextPageButton", &TeamSelectScreenScript::nextPageButton)
            .Field("prevPageButton", &TeamSelectScreenScript::prevPageButton)
            .Field("NextButton", &TeamSelectScreenScript::NextButton)
            .Field("buttonClickSFX", &TeamSelectScreenScript::buttonClickSFX)
            .ReadOnly("selectedCountryID", &TeamSelectScreenScript::selectedCountryID)
            .ReadOnly("lockedTeamIDs", &TeamSelectScreenScript::lockedTeamIDs)
            .Field("unlockWarnText", &TeamSelectScreenScript::unlockWarnText)
            .Field("pageDots", &TeamSelectScreenScript::pageDots)
            .Op("SetupCurrentPage", &TeamSelectScreenScript::SetupCurrentPage)
            .Op("ClearAllButtonsHighlightUser",
                &TeamSelectScreenScript::ClearAllButtonsHighlightUser)
            .Op("ClearAllCountry", &TeamSelectScreenScript::ClearAllCountry)
            .Op("OnSelectCountry", &TeamSelectScreenScript::OnSelectCountry)
            .Op("ShowLockedMessage", &TeamSelectScreenScript::ShowLockedMessage)
            .Op("ShowNextPage", &TeamSelectScreenScript::ShowNextPage)
            .Op("ShowPrevPage", &TeamSelectScreenScript::ShowPrevPage)
            .Op("OnNextButtonClicked", &TeamSelectScreenScript::OnNextButtonClicked)
            .Op("GotoMainMenu", &TeamSelectScreenScript::GotoMainMenu)
            .Op("HideUnlockWarning", &TeamSelectScreenScript::HideUnlockWarning)
            .Build();
    return type;
}

// In Start rather than Awake: the buttons hide their star and lock when they wake, and every
// component of a screen wakes before any starts.
void TeamSelectScreenScript::Start() {
    if (PickedTeamText) PickedTeamText->Object().SetActive(false);
    if (PickedTeamFlag) PickedTeamFlag->Object().SetActive(false);
    Show(NextButton, false);
    Show(prevPageButton, false);
    // A button ignores clicks until it has a manager. A null entry keeps its place in the list, so
    // the buttons after it still match their teams.
    for (std::size_t i = 0; i < TeamThumbs.size(); ++i) {
        if (!TeamThumbs[i]) continue;
        TeamThumbs[i]->manager = this;
        TeamThumbs[i]->buttonID = static_cast<int>(i);
    }
    if (SaveGameData::IsSpecialTeamsUnlocked()) Log::Write("Special Teams Unlocked");
    SetupCurrentPage();
}

void TeamSelectScreenScript::Update() {
    if (GetEngine().Input().backPressed) GotoMainMenu();
}

// Works from currentPage, so callers change the page first. On page 0 only the next arrow shows,
// on page 1 both, on page 2 only the previous one.
void TeamSelectScreenScript::SetupCurrentPage() {
    ClearAllButtonsHighlightUser();
    Show(nextPageButton, currentPage != kPageCount - 1);
    Show(prevPageButton, currentPage != 0);
    for (std::size_t i = 0; i < pageDots.size(); ++i) {
        Show(pageDots[i], static_cast<int>(i) == currentPage);
    }

    static const char* const kTitles[kPageCount][2] = {
        {"GROUP A", "GROUP B"}, {"GROUP C", "GROUP D"}, {"GROUP E", "GROUP F"}};
    // currentPage can be set by the scene, so the index into the titles is held to 0 through 2.
    const int page = std::clamp(currentPage, 0, kPageCount - 1);
    if (Group1Text) Group1Text->text = kTitles[page][0];
    if (Group2Text) Group2Text->text = kTitles[page][1];

    const bool unlocked = SaveGameData::IsSpecialTeamsUnlocked();
    for (std::size_t i = 0; i < TeamThumbs.size(); ++i) {
        TeamSelectBtnScript* button = TeamThumbs[i];
        if (!button) continue;
        // On page 2, button 5 stands for team 5 + 8 * 2 = 21, which is in lockedTeamIDs. It gets
        // its star either way, but its lock only while the special teams are not yet unlocked.
        const int id = PageTeamId(static_cast<int>(i));
        if (manager) button->SetTeamInfo(manager->GetName(id), manager->GetFlag(id));
        const bool special = IsSpecialTeam(id);
        button->SetStar(special);
        button->SetLock(special && !unlocked);
    }
}

// With team 9 picked, button 1 is lit on page 1; on page 0 the same button stands for team 1 and
// is reset, and it lights again on the way back. Resetting only selected buttons also matters for
// the call from Start, when a button may not have taken its normal sprite yet.
void TeamSelectScreenScript::ClearAllButtonsHighlightUser() {
    for (std::size_t i = 0; i < TeamThumbs.size(); ++i) {
        TeamSelectBtnScript* button = TeamThumbs[i];
        if (!button) continue;
        if (PageTeamId(static_cast<int>(i)) == selectedCountryID) {
            button->SelectButton();
        } else if (button->isSelected) {
            button->ResetButton();
        }
    }
}

// Stops at the first hit, which relies on no more than one button being highlighted at a time.
void TeamSelectScreenScript::ClearAllCountry() {
    for (TeamSelectBtnScript* button : TeamThumbs) {
        if (button && button->isSelected) {
            button->ResetButton();
            return;
        }
    }
}

bool TeamSelectScreenScript::IsSpecialTeam(int countryID) const {
    return std::find(lockedTeamIDs.begin(), lockedTeamIDs.end(), countryID) != lockedTeamIDs.end();
}

// The old highlight is cleared before the new one is set, so clicking the picked button again
// leaves it lit.
void TeamSelectScreenScript::OnSelectCountry(int buttonID) {
    const int id = PageTeamId(buttonID);
    PlayClick();
    Log::Write("Selected Button ID" + std::to_string(buttonID));
    if (manager) Log::Write("Selected Country" + manager->GetName(id));
    ClearAllCountry();
    if (PickedTeamText) {
        PickedTeamText->Object().SetActive(true);
        PickedTeamText->text = "You Picked " + (manager ? manager->GetShortName(id) : "");
    }
    if (PickedTeamFlag) {
        PickedTeamFlag->Object().SetActive(true);
        if (manager) PickedTeamFlag->sprite = manager->GetFlag(id);
    }
    if (buttonID >= 0 && buttonID < static_cast<int>(TeamThumbs.size()) &&
        TeamThumbs[static_cast<std::size_t>(buttonID)]) {
        TeamThumbs[static_cast<std::size_t>(buttonID)]->SelectButton();
    }
    // Stored as a team id rather than a button index, because the index means another team once
    // the page changes.
    selectedCountryID = id;
    Show(NextButton, true);
}

void TeamSelectScreenScript::ShowLockedMessage() {
    Log::Write("Its Locked Folks");
    Show(unlockWarnText, true);
    // Drops the hide still pending from an earlier click. With a second click 2 seconds after the
    // first, the warning stays until second 5 instead of vanishing at second 3.
    StopAllTasks();
    HideUnlockWarning(kUnlockWarningSeconds);
}

void TeamSelectScreenScript::HideUnlockWarning(float t) {
    StartTask(t, [this] { Show(unlockWarnText, false); });
}

void TeamSelectScreenScript::ShowNextPage() {
    // On page 2 the test 2 > 1 holds, so the call returns without a click sound or a page change.
    if (currentPage > kPageCount - 2) return;
    PlayClick();
    ++currentPage;
    SetupCurrentPage();
}

void TeamSelectScreenScript::ShowPrevPage() {
    if (currentPage <= 0) return;
    PlayClick();
    --currentPage;
    SetupCurrentPage();
}

void TeamSelectScreenScript::OnNextButtonClicked() {
    // Next is only shown after a pick; a stray call without one must not create a career.
    if (selectedCountryID < 0) return;
    PlayClick();
    // The pick lives in this component, so it is handed to the save before the screen changes.
    SaveGameData::CreatePlayer(selectedCountryID);
    GetEngine().LoadScreen("MatchSelectScreen");
}

void TeamSelectScreenScript::GotoMainMenu() {
    PlayClick();
    GetEngine().LoadScreen("MenuScreen");
}

void TeamSelectScreenScript::PlayClick() {
    SoundManager::PlaySFXRandomized(buttonClickSFX);
}

}  // namespace kickvale
