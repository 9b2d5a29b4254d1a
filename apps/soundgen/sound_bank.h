// Every sound the game plays, by its clip name, as a function that renders it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

// Effects are WAV, ready to play at once; music is Ogg Vorbis, small and streamed.
enum class SoundFormat { Wav, OggVorbis };

struct SoundRecipe {
    std::string name;  // the clip name; "music/track1" is written to music/track1.ogg
    SoundFormat format;
    std::function<Track()> render;
    double barSeconds = 0;  // music only: the length of its bars
};

std::vector<SoundRecipe> effectRecipes();
std::vector<SoundRecipe> musicRecipes();

}  // namespace soundgen
