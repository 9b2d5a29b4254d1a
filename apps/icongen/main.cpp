// tessaloo-icongen: paints the application icon at the sizes desktops look
// for and writes them as a hicolor icon theme tree under OUTDIR.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "art/app_icon.h"

namespace {

constexpr int SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr const char* ICON_NAME = "io.tessaloo.Tessaloo.png";

bool writePng(const tess::art::PixelCanvas& canvas, const std::filesystem::path& path) {
    // The canvas bytes are R, G, B, A in memory order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(canvas.rgba().data()), canvas.width(), canvas.height(), 32,
        canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaloo-icongen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
    for (const int size : SIZES) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = root / box / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !writePng(tess::art::paintAppIcon(size), folder / ICON_NAME)) {
            std::fprintf(stderr, "tessaloo-icongen: cannot write %s: %s\n",
                         (folder / ICON_NAME).c_str(),
                         error ? error.message().c_str() : IMG_GetError());
            return 1;
        }
    }
    return 0;
}
