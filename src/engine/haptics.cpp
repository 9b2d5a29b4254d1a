/*
 * Drives no motor: a tap only raises a counter that can be read back.
 */
#include "engine/haptics.h"

namespace tess {

void RecordingHaptics::softImpact() {
    ++softImpacts_;
}

}  // namespace tess
