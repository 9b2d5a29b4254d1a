// What the game reads from and writes to its page: the address's query, the
// canvas and its pixel ratio, and the elements tests read.
#pragma once

#include <string>

#include "engine/vec.h"

namespace tess::web {

// The query of the page's address without its "?", e.g. "level=3&autoplay".
std::string pageQuery();

// Gives the canvas a drawing buffer of its shown size times the device's
// pixel ratio; returns the shown size (CSS pixels) and the buffer size.
struct CanvasSize {
    Vec2 shown;
    int pixelWidth = 0;
    int pixelHeight = 0;
};
CanvasSize fitCanvasToPage(const char* canvasSelector);

// Sets the text of the page element with this id (created when missing).
void setPageText(const char* elementId, const std::string& text);

// Whether the page holds the game still (its turn-your-phone hint shows).
bool pageHoldsGame();

// Milliseconds since the page began to load.
double pageMilliseconds();

}  // namespace tess::web
