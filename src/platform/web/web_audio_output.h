// The scene's sounds through Web Audio: each clip is streamed from the site
// by the page's loader when it is first played (silent until it arrives),
// decoded once by the browser, and played through a gain per source. Browsers keep
// sound off until the page is first touched: the context resumes on the
// first press that may start sound (its release, a click or a key), and
// effects started before it are dropped; music waits for it.
#pragma once

#include <memory>

#include "engine/audio_output.h"

namespace tess::web {

class WebAudioOutput final : public AudioOutput {
  public:
    // None when the browser has no Web Audio; one line is logged.
    static std::shared_ptr<WebAudioOutput> open();

    void sourceStarted(const AudioStart& start) override;
    void sourceStopped(AudioSourceId source) override;
    void volumeChanged(AudioSourceId source, float volume) override;
    // The context is suspended at once, so nothing plays on in a hidden tab.
    void setSuspended(bool suspended) override;
};

}  // namespace tess::web
