// Writes a track to disk: 16-bit PCM WAV for the effects, which must start at
// once, and Ogg Vorbis for the music, which is long and streamed. Both are
// byte-for-byte the same for the same samples.
#pragma once

#include <cstdint>
#include <filesystem>

#include "synth.h"

namespace soundgen {

// False when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const Track& track);
// `quality` is Vorbis's VBR scale (-0.1 … 1); `serial` names the stream.
bool writeOgg(const std::filesystem::path& path, const Track& track, float quality,
              uint32_t serial);

}  // namespace soundgen
