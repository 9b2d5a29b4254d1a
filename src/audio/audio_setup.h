// Builds the audio manager's object: the manager, one child per sound effect
// and a "Music" child holding the tracks, so the rest of the game can play
// any sound by name. Use as a template: scene.instantiate(buildAudioManager, "Audio").
#pragma once

#include "engine/game_object.h"

namespace tess {

// Music clip names are "music/track1" and on; there are MUSIC_TRACK_COUNT of them.
inline constexpr int MUSIC_TRACK_COUNT = 8;
// Every track plays at its file's own level: the files are mastered to sit
// under the effects, so the music needs no volume of its own.
inline constexpr float MUSIC_TRACK_VOLUME = 1.0f;

void buildAudioManager(GameObject& root);

}  // namespace tess
