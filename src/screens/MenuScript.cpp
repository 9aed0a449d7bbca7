/*
 * Sets the menu up from the sound switches, the saved career and the settings store, then reacts
 * to its controls and the back key. Three flags record whether the settings, the new game warning
 * and the exit dialog are open, and they must change together with their panels because the back
 * key is decided from them. The info panel has no flag and is asked directly. Starting a career
 * runs from OnNewGameButtonClicked, through the warning when a career exists, to
 * GotoTeamSelectScreen, which erases the old one.
 */
#include "screens/MenuScript.h"

#include <string>

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/MenuLinks.h"

namespace kickvale {
namespace {

// Scene references may be left empty; a missing panel is simply never shown.
void SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The ReadOnly entries are the members this class sets for itself: the three open flags and the
// two switched-on pictures.
const ComponentType& MenuScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<MenuScript>("MenuScript")
            .Field("newGameWarningPanel", &MenuScript::newGameWarningPanel)
            .Field("settingsPanel", &MenuScript::settingsPanel)
            .Field("infoPanel", &MenuScript::infoPanel)
            .Field("darkBG", &MenuScript::darkBG)
            .Field("exitGameDialog", &MenuScript::exitGameDialog)
            .Field("exitMessage", &MenuScript::exitMessage)
            .Field("newGameMessage", &MenuScript::newGameMessage)
            .ReadOnly("isExitDialogActive", &MenuScript::isExitDialogActive)
            .ReadOnly("isSettingsActive", &MenuScript::isSettingsActive)
            .ReadOnly("isNewGameWarningShowing", &MenuScript::isNewGameWarningShowing)
            .Field("continueBtn", &MenuScript::continueBtn)
            .Field("ratingNotif", &MenuScript::ratingNotif)
            .Field("ratingButton", &MenuScript::ratingButton)
            .ReadOnly("musicNormal", &MenuScript::musicNormal)
            .Field("musicOff", &MenuScript::musicOff)
            .ReadOnly("sfxNormal", &MenuScript::sfxNormal)
            .Field("sfxOff", &MenuScript::sfxOff)
            .Field("musicImg", &MenuScript::musicImg)
            .Field("sfxImg", &MenuScript::sfxImg)
            .Field("MenuMusic", &MenuScript::MenuMusic)
            .Field("ButtonClickSFX", &MenuScript::ButtonClickSFX)
            .Op("ToggleMusic", &MenuScript::ToggleMusic)
            .Op("ToggleSFX", &MenuScript::ToggleSFX)
            .Op("ShareTheGame", &MenuScript::ShareTheGame)
            .Op("RateTheGame", &MenuScript::RateTheGame)
            .Op("ToggleSettings", &MenuScript::ToggleSettings)
            .Op("ShowInfoPanel", &MenuScript::ShowInfoPanel)
            .Op("HideInfoPanel", &MenuScript::HideInfoPanel)
            .Op("GotoMatchSelectScreen", &MenuScript::GotoMatchSelectScreen)
            .Op("OnNewGameButtonClicked", &MenuScript::OnNewGameButtonClicked)
            .Op("GotoTeamSelectScreen", &MenuScript::GotoTeamSelectScreen)
            .Op("ShowNewGameWarning", &MenuScript::ShowNewGameWarning)
            .Op("HideNewGameWarning", &MenuScript::HideNewGameWarning)
            .Op("HideExitDialog", &MenuScript::HideExitDialog)
            .Op("ExitGame", &MenuScript::ExitGame)
            .Build();
    return type;
}

// Order matters at the top: the switched-on pictures are read from the images before
// ShowSwitchPictures may replace them with the off ones.
void MenuScript::Start() {
    // The pictures placed in the scene are those of the switched-on state.
    if (musicImg) musicNormal = musicImg->sprite;
    if (sfxImg) sfxNormal = sfxImg->sprite;
    // The mute state lives in SoundManager, so a menu entered with music already muted must show
    // the off picture from the start.
    ShowSwitchPictures();

    // There is nothing to continue without a career, nor after a knockout defeat.
    if (!SaveGameData::IsPlayerExist() || SaveGameData::IsPlayerFailedInKnockout()) {
        SetShown(continueBtn, false);
    }

    Engine& engine = GetEngine();
    if (!engine.Store().Persists()) {
        if (exitMessage) exitMessage->text = kUnsavedExitText;
        if (newGameMessage) newGameMessage->text = kUnsavedNewGameText;
    }
    // Only menus opened while the player has not pressed the rate control are counted. The first
    // raises the count to 1 and stays quiet; the second makes it 2 and shows the notice with its
    // animation.
    if (engine.Store().GetInt(kHasRatedKey) == 0) {
        ++numMenuVisited;
        if (numMenuVisited > 1) {
            SetShown(ratingNotif, true);
            if (ratingButton) engine.Tweens().PlayAnimations(*ratingButton, "yoyo");
        }
    }

    // The previous track is stopped before the volume changes, so it is not heard at the menu's
    // level.
    SoundManager::StopBGM();
    SoundManager::SetBGMVolume(kMenuMusicVolume);
    SoundManager::PlayBGM(MenuMusic);

    engine.GetBackend().Banner().Show();
}

void MenuScript::Update() {
    if (GetEngine().Input().backPressed) OnBackButtonPressed();
}

void MenuScript::Click() {
    SoundManager::PlaySFXRandomized(ButtonClickSFX);
}

// Called after each switch change, so the pictures follow SoundManager's state instead of keeping
// a copy of it.
void MenuScript::ShowSwitchPictures() {
    if (musicImg) musicImg->sprite = SoundManager::IsMusicMuted() ? musicOff : musicNormal;
    if (sfxImg) sfxImg->sprite = SoundManager::IsSFXMuted() ? sfxOff : sfxNormal;
}

void MenuScript::ToggleMusic() {
    Click();
    if (SoundManager::IsMusicMuted()) {
        SoundManager::EnableMusicImmediate();
    } else {
        SoundManager::DisableMusicImmediate();
    }
    ShowSwitchPictures();
}

void MenuScript::ToggleSFX() {
    if (SoundManager::IsSFXMuted()) {
        SoundManager::EnableSoundImmediate();
    } else {
        SoundManager::DisableSoundImmediate();
    }
    Click();  // heard only when effects have just come back on
    ShowSwitchPictures();
}

// The store page is appended to the text after a space, so the link goes out as part of the
// message.
void MenuScript::ShareTheGame() {
    Click();
    Log::Write("Share the Game Please");
    ShareRequest request;
    request.text = std::string(kShareText) + " " + MenuLinks::kStorePage;
    request.mimeType = kShareMimeType;
    request.chooserTitle = kShareChooserTitle;
    GetEngine().GetBackend().Share().Share(request);
}

void MenuScript::RateTheGame() {
    Click();
    Log::Write("Rate the Game Please");
    Engine& engine = GetEngine();
    if (!engine.Store().Persists()) {
        if (exitMessage) exitMessage->text = kUnsavedExitText;
        if (newGameMessage) newGameMessage->text = kUnsavedNewGameText;
    }
    // Runs on the first press only. The key records that the control was pressed, not that a
    // rating was given; Save follows SetInt at once, before the player is sent out to the rating
    // page. Later presses just open the page.
    if (engine.Store().GetInt(kHasRatedKey) == 0) {
        SetShown(ratingNotif, false);
        if (ratingButton) engine.Tweens().RewindAnimations(*ratingButton);
        engine.Store().SetInt(kHasRatedKey, 1);
        engine.Store().Save();
    }
    engine.GetBackend().System().OpenLink(MenuLinks::kRatingPage);
}

// Ignored without a click sound while the new game warning is up, so the two panels do not
// overlap. The panel is set from the old flag's opposite, then the flag follows.
void MenuScript::ToggleSettings() {
    if (isNewGameWarningShowing) return;
    Click();
    SetShown(settingsPanel, !isSettingsActive);
    isSettingsActive = !isSettingsActive;
}

void MenuScript::ShowInfoPanel() {
    Click();
    // With the settings open, this toggle closes them, so the info panel takes their place.
    ToggleSettings();
    SetShown(infoPanel, true);
    SetShown(darkBG, true);
}

void MenuScript::HideInfoPanel() {
    Click();
    SetShown(infoPanel, false);
    SetShown(darkBG, false);
}

// The tests run from the latest stage back. A played final leads to the podium; 3 group matches
// with qualification lead to the bracket; 2 matches, or 3 without qualification, lead to the group
// screen.
void MenuScript::GotoMatchSelectScreen() {
    Click();
    Engine& engine = GetEngine();
    if (SaveGameData::IsFinalsPlayed()) {
        engine.LoadScreen("WinnersScreen");
    } else if (SaveGameData::GetPlayerNumGroupMatchesPlayed() > 2 &&
               SaveGameData::IsPlayerQualifiedGroupStages()) {
        engine.LoadScreen("MatchSelectKOScreen");
    } else {
        engine.LoadScreen("MatchSelectScreen");
    }
}

void MenuScript::OnNewGameButtonClicked() {
    Click();
    if (SaveGameData::IsPlayerExist()) {
        ShowNewGameWarning();
    } else {
        GotoTeamSelectScreen();
    }
}

// The old career is erased here and not when the new game button is pressed, so closing the
// warning leaves it untouched. This must happen before the team selection loads.
void MenuScript::GotoTeamSelectScreen() {
    Click();
    if (SaveGameData::IsPlayerExist()) SaveGameData::DeleteSavedData(true);
    GetEngine().LoadScreen("TeamSelectScreen");
}

void MenuScript::ShowNewGameWarning() {
    Click();
    SetShown(newGameWarningPanel, true);
    isNewGameWarningShowing = true;
}

void MenuScript::HideNewGameWarning() {
    Click();
    SetShown(newGameWarningPanel, false);
    isNewGameWarningShowing = false;
}

// One press closes one thing, in this order: warning, settings, info panel. The exit dialog is
// offered only when none of them is open, and a further press while it shows does nothing, so back
// alone never quits.
void MenuScript::OnBackButtonPressed() {
    if (isNewGameWarningShowing) {
        HideNewGameWarning();
    } else if (isSettingsActive) {
        // Closed directly and not through ToggleSettings, so no click is played.
        SetShown(settingsPanel, false);
        isSettingsActive = false;
    } else if (infoPanel && infoPanel->ActiveSelf()) {
        HideInfoPanel();
    } else if (!isExitDialogActive && GetEngine().GetBackend().System().CanQuit()) {
        // Where the game cannot close itself the browser's own back is left to do nothing.
        ShowExitDialog();
    }
}

// Shares darkBG with the info panel, which the back key closes before it can get here.
void MenuScript::ShowExitDialog() {
    Click();
    isExitDialogActive = true;
    SetShown(darkBG, true);
    SetShown(exitGameDialog, true);
}

void MenuScript::HideExitDialog() {
    Click();
    isExitDialogActive = false;
    SetShown(darkBG, false);
    SetShown(exitGameDialog, false);
}

void MenuScript::ExitGame() {
    GetEngine().GetBackend().System().Quit();
}

}  // namespace kickvale
