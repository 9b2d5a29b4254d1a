// tessaloo-icongen: paints the application icon at the sizes desktops look
// for and writes them as a hicolor icon theme tree under OUTDIR; with --web,
// the icons a browser asks for (manifest, maskable, favicon, apple-touch).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "art/app_icon.h"

namespace {

constexpr int DESKTOP_SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr const char* ICON_NAME = "io.tessaloo.Tessaloo.png";

struct WebIcon {
    const char* file;
    int size;
    bool maskable;
};
// 180 px is what iOS asks an apple-touch icon to be.
constexpr WebIcon WEB_ICONS[] = {
    {"icon-192.png", 192, false},         {"icon-512.png", 512, false},
    {"icon-maskable-512.png", 512, true}, {"apple-touch-icon.png", 180, true},
    {"favicon-32.png", 32, false},
};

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

bool write(const tess::art::PixelCanvas& canvas, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!error && writePng(canvas, path)) return true;
    std::fprintf(stderr, "tessaloo-icongen: cannot write %s: %s\n", path.c_str(),
                 error ? error.message().c_str() : IMG_GetError());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool web = argc == 3 && std::strcmp(argv[1], "--web") == 0;
    if (argc != 2 && !web) {
        std::fprintf(stderr, "usage: tessaloo-icongen [--web] OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[argc - 1];
    if (web) {
        for (const WebIcon& icon : WEB_ICONS) {
            const auto canvas = icon.maskable ? tess::art::paintMaskableAppIcon(icon.size)
                                              : tess::art::paintAppIcon(icon.size);
            if (!write(canvas, out / icon.file)) return 1;
        }
        return 0;
    }
    for (const int size : DESKTOP_SIZES) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        if (!write(tess::art::paintAppIcon(size), out / "hicolor" / box / "apps" / ICON_NAME)) {
            return 1;
        }
    }
    return 0;
}
