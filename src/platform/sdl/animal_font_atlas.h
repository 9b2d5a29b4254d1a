// The animal emoji rendered from the colour emoji font into one atlas of
// equal cells, as straight-alpha RGBA bytes: what the desktop shows, and what
// the build bakes into a file for back ends that cannot render the font.
// The font is a bitmap font with one strike, so it is opened at that size.
#pragma once

#include <optional>
#include <string>

#include "art/animal_atlas_file.h"

namespace tess::sdl {

inline constexpr int EMOJI_FONT_SIZE = 109;

// Needs TTF_Init. None, with the reason in `error`, when the font cannot be
// opened or an animal cannot be rendered.
std::optional<art::AnimalAtlas> renderAnimalAtlas(const std::string& fontPath, std::string& error);

}  // namespace tess::sdl
