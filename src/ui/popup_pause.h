// The pause popup of the play screen, and with another template the settings
// popup of the home screen: resume, restart, leave for the home screen, replay
// the tutorial, the music, sound and vibration toggles, whose tint and OFF
// mark show each setting, and (in the settings) the privacy choices. Relies
// on the scene's AudioManager, UIManager, Board and NativeManager; a missing
// one skips its step.
#pragma once

#include <string_view>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "ui/popup.h"

namespace tess {

class PopupPause : public Popup {
  public:
    static constexpr Color SETTING_ON{1, 1, 1, 1};
    static constexpr Color SETTING_OFF{0.63f, 0.63f, 0.63f, 1};
    // The child of a toggle shown while its setting is off.
    static constexpr std::string_view OFF_MARK = "Off";

    // The toggle images; a template without one leaves it unset.
    ComponentRef<Image> buttonMusic;
    ComponentRef<Image> buttonEffect;
    ComponentRef<Image> buttonVibrate;

    void updateButtonState();

    void clickContinue();
    void clickClose();
    void clickHome();
    void clickReset();
    void clickMusic();
    void clickSound();
    void clickVibrate();
    void clickTutorial();
    // Reopens the consent form over the settings.
    void clickPrivacyChoices();
    // Nothing to restore or contact on the desktop: its settings carry no
    // buttons for these.
    void clickRestorePuchase() {}
    void clickContactUs() {}

    // Level stepping and the background switch, for testers.
    void debugNext();
    void debugBack();
    void debugBackground();

    void start() override;
};

}  // namespace tess
