// A small stereo room of our own (parallel damped combs into allpasses), so the
// music sits in a space rather than dry in the ears.
#pragma once

#include "synth.h"

namespace soundgen {

// Mixes the room's answer into the track at `wet`. A wrapping track is run
// through the room twice and keeps the second pass, so the tail of its end
// rings on into its start and the loop stays seamless.
void addReverb(Track& track, float wet);

}  // namespace soundgen
