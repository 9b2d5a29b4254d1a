// Told of the three audio settings once after start-up and at every toggle;
// the analytics component implements it to set its user properties.
#pragma once

namespace tess {

class AudioSettingsListener {
  public:
    virtual ~AudioSettingsListener() = default;
    virtual void onMusicSetting(bool enabled) = 0;
    virtual void onEffectSetting(bool enabled) = 0;
    virtual void onVibrateSetting(bool enabled) = 0;
};

}  // namespace tess
