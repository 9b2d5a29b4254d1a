// The parts of the output a frame changes, found by comparing its draws with
// the last frame's: a back end that keeps its picture between frames redraws
// only those parts. A draw is named by bytes that tell it apart from any draw
// putting other pixels down (its picture, placement, colour and clip), with
// the pixels it may touch. A pixel that only unchanged draws cover, in an
// unchanged order, keeps its colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/screen_layout.h"

namespace tess::platform {

// The pixels two rectangles share (empty: no width or height).
art::PixelRect overlap(const art::PixelRect& a, const art::PixelRect& b);

class FrameDamage {
  public:
    // A new frame's draws follow, in the order they are drawn.
    void begin(int outputWidth, int outputHeight);
    void add(std::string_view identity, const art::PixelRect& bounds);
    // The regions to redraw (none when nothing changed), within the output and
    // apart from each other; the whole output for the first frame, a new size
    // and after invalidate().
    std::vector<art::PixelRect> finish();
    // The next frame's picture is drawn whole (the kept one was lost).
    void invalidate() { lost_ = true; }

  private:
    struct Draw {
        std::string identity;
        art::PixelRect bounds;
    };

    std::vector<Draw> last_;
    std::vector<Draw> current_;
    int width_ = 0;
    int height_ = 0;
    bool lost_ = true;
};

}  // namespace tess::platform
