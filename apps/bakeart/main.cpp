// tessaloo-bake-animals FONT OUT: renders the animal emoji from the colour
// emoji font into the atlas file the browser build packs, so the page shows
// the very pixels the desktop renders. Exit 0 on success, 2 on bad input.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "art/animal_atlas_file.h"
#include "platform/sdl/animal_font_atlas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s EMOJI_FONT OUT_FILE\n", argv[0]);
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "bake: no font library (%s)\n", TTF_GetError());
        return 1;
    }
    std::string error;
    const auto atlas = tess::sdl::renderAnimalAtlas(argv[1], error);
    TTF_Quit();
    if (!atlas) {
        std::fprintf(stderr, "bake: %s\n", error.c_str());
        return 2;
    }
    if (!tess::art::writeAnimalAtlas(argv[2], *atlas)) {
        std::fprintf(stderr, "bake: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("bake: %zu animals, %dx%d, into %s\n", atlas->cells.size(), atlas->width,
                atlas->height, argv[2]);
    return 0;
}
