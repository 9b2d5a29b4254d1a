/*
 * Small bridges between C++ and the page's JavaScript. Strings coming from the page are copied
 * into the program's heap and freed here, while the canvas calls take a selector and work in CSS
 * pixels and device pixels.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

namespace tess::web {
namespace {

// clang-format off
EM_JS(char*, page_query, (), {
    const search = window.location.search;
    const query = search.startsWith("?") ? search.substring(1) : search;
    const size = lengthBytesUTF8(query) + 1;
    const text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});
// clang-format on

// clang-format off
EM_JS(void, page_set_text, (const char* id, const char* text), {
    const name = UTF8ToString(id);
    let element = document.getElementById(name);
    if (!element) {
        // A missing element is added at the end of the body, and later calls find it by its id.
        element = document.createElement("pre");
        element.id = name;
        document.body.appendChild(element);
    }
    element.textContent = UTF8ToString(text);
});
// clang-format on

}  // namespace

std::string pageQuery() {
    char* text = page_query();
    std::string query(text);
    // page_query allocated the text with _malloc, so it is freed once copied.
    std::free(text);
    return query;
}

CanvasSize fitCanvasToPage(const char* canvasSelector) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // The buffer is rounded to whole pixels: 411 CSS pixels at a ratio of 2.625 are 1078.875,
    // which gives 1079.
    CanvasSize size{{static_cast<float>(cssWidth), static_cast<float>(cssHeight)},
                    static_cast<int>(std::lround(cssWidth * ratio)),
                    static_cast<int>(std::lround(cssHeight * ratio))};
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(canvasSelector, &width, &height);
    // Setting a canvas's size clears its picture even when the size is the same, so it is set only
    // on a real change.
    if (width != size.pixelWidth || height != size.pixelHeight) {
        emscripten_set_canvas_element_size(canvasSelector, size.pixelWidth, size.pixelHeight);
    }
    return size;
}

void setPageText(const char* elementId, const std::string& text) {
    page_set_text(elementId, text.c_str());
}

bool pageHoldsGame() {
    return EM_ASM_INT({ return Module.tessHeld ? 1 : 0; }) != 0;
}

double pageMilliseconds() {
    return emscripten_get_now();
}

}  // namespace tess::web
