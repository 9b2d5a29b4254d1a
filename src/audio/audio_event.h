// Lets animations play sounds: their events call these with a sound name.
// Does nothing while the scene has no audio manager.
#pragma once

#include <string_view>

#include "engine/component.h"

namespace tess {

class AudioEvent : public Component {
  public:
    void onAudioEvent(std::string_view name) const;
    void onAudioDuplicatedEvent(std::string_view name) const;
};

}  // namespace tess
