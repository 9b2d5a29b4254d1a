/*
 * Draws a text in white on a scratch canvas kept in Module.tessTextCanvas and reports its size;
 * the next text drawn replaces it. Lines are broken at newlines and, by measured width, at spaces;
 * each is then centred in a canvas as wide as the widest. Resizing the canvas resets its context,
 * so the font is set once for measuring and again for drawing.
 */
#include "platform/web/web_text.h"

#include <emscripten.h>

namespace tess::web {
namespace {

// (EM_JS bodies lose their backslashes: no escapes in them.)
// clang-format off
EM_JS(int, text_draw_scratch,
      (const char* text, const char* font, int pixelSize, int wrapWidth, int* size), {
          const canvas =
              Module.tessTextCanvas || (Module.tessTextCanvas = document.createElement("canvas"));
          const context = canvas.getContext("2d", {willReadFrequently : false});
          const face = pixelSize + "px " + UTF8ToString(font);
          context.font = face;
          const lines = [];
          for (const paragraph of UTF8ToString(text).split(String.fromCharCode(10))) {
              let line = "";
              for (const word of paragraph.split(" ")) {
                  const candidate = line ? line + " " + word : word;
                  // With wrapWidth 100, "aa bb" measuring 120 ends the line at "aa" and starts the
                  // next with "bb". A word too wide by itself keeps a line of its own.
                  if (line && context.measureText(candidate).width > wrapWidth) {
                      lines.push(line);
                      line = word;
                  } else {
                      line = candidate;
                  }
              }
              // Also keeps empty paragraphs, so blank lines between texts take up their height.
              lines.push(line);
          }
          const lineHeight = Math.ceil(pixelSize * 1.17);
          const width = Math.ceil(Math.max(1, ...lines.map((l) => context.measureText(l).width)));
          const height = lineHeight * lines.length;
          if (width <= 1 && lines.join("") === "") return 0;
          canvas.width = width;
          canvas.height = height;
          context.font = face;
          context.fillStyle = "#fff";
          context.textBaseline = "alphabetic";
          lines.forEach((line, i) => {
              const x = (width - context.measureText(line).width) / 2;
              context.fillText(line, x, i * lineHeight + Math.round(pixelSize * 0.93));
          });
          HEAP32[size >> 2] = width;
          HEAP32[(size >> 2) + 1] = height;
          return 1;
      });
// clang-format on

}  // namespace

std::optional<TextSize> drawTextOnScratch(const std::string& text, const std::string& font,
                                          int pixelSize, int wrapWidth) {
    // The script fills in width, then height: a pixelSize of 20 gives lines of 24 pixels, so two
    // lines are 48 high.
    int size[2] = {0, 0};
    if (!text_draw_scratch(text.c_str(), font.c_str(), pixelSize, wrapWidth, size)) {
        return std::nullopt;
    }
    return TextSize{size[0], size[1]};
}

}  // namespace tess::web
