#pragma once

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace kickvale {

class Image;
class SceneObject;
class Text;
struct AudioClip;

// The main menu: starts a new career (after a warning when one exists) or continues the saved
// one where it stands, shows the settings and info panels, sets the music and sound switches,
// shares the game, asks for a rating from the second menu of a launch on, plays the menu music,
// shows the banner and answers the back key, ending with the exit dialog.
class MenuScript : public ComponentOf<MenuScript> {
public:
    static const ComponentType& StaticType();

    // The store key written once the player has pressed the rate control.
    static constexpr const char* kHasRatedKey = "hasRated";
    static constexpr const char* kShareText =
        "Download & Enjoy the Kickvale Football Game for Android for Free from Google Play";
    static constexpr const char* kShareMimeType = "text/html";
    static constexpr const char* kShareChooserTitle = "Select sharing app";
    static constexpr float kMenuMusicVolume = 0.65f;
    // The dialogs' words while the store cannot reach its file: nothing may claim a save.
    static constexpr const char* kUnsavedExitText =
        "Your tournament is not saved: the game cannot write its data folder.";
    static constexpr const char* kUnsavedNewGameText =
        "This erases your tournament. Special teams you have unlocked stay unlocked.";

    SceneObject* newGameWarningPanel = nullptr;
    SceneObject* settingsPanel = nullptr;
    SceneObject* infoPanel = nullptr;
    SceneObject* darkBG = nullptr;  // behind the info panel and the exit dialog
    SceneObject* exitGameDialog = nullptr;
    Text* exitMessage = nullptr;     // says the tournament is saved, when it is
    Text* newGameMessage = nullptr;  // speaks of the saved tournament, when there is one
    bool isExitDialogActive = false;
    bool isSettingsActive = false;
    bool isNewGameWarningShowing = false;
    SceneObject* continueBtn = nullptr;
    // Menus created this launch while the player had not rated; never saved.
    static inline int numMenuVisited = 0;
    SceneObject* ratingNotif = nullptr;
    SceneObject* ratingButton = nullptr;  // carries the "yoyo" animation
    Sprite musicNormal;                   // taken from musicImg at set-up
    Sprite musicOff;
    Sprite sfxNormal;  // taken from sfxImg at set-up
    Sprite sfxOff;
    Image* musicImg = nullptr;
    Image* sfxImg = nullptr;
    const AudioClip* MenuMusic = nullptr;
    const AudioClip* ButtonClickSFX = nullptr;

    void ToggleMusic();
    void ToggleSFX();
    void ShareTheGame();
    void RateTheGame();
    void ToggleSettings();
    void ShowInfoPanel();
    void HideInfoPanel();
    void GotoMatchSelectScreen();
    void OnNewGameButtonClicked();
    void GotoTeamSelectScreen();
    void ShowNewGameWarning();
    void HideNewGameWarning();
    void HideExitDialog();
    void ExitGame();

    // Back to a fresh launch's count. For tests.
    static void ResetForTests() { numMenuVisited = 0; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnBackButtonPressed();
    void ShowExitDialog();
    void Click();
    void ShowSwitchPictures();
};

}  // namespace kickvale
