/*
 * Judges which pictures are easily confused at a glance, for typical and colour-deficient viewers.
 * A picture is blended at VIRTUAL size, rounded to screen bytes and averaged in linear light into
 * a small GlancePicture; seenBy then turns it into Lab colours for one vision. lookAlikes compares
 * pairs with a chosen measure and keeps those below a limit. A separate path averages an animal's
 * visible pixels straight from the atlas, and colourFamilies searches those averages for triples
 * of similar colour. The table in linearOfByte serves both paths.
 */
#include "art/look_alike.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/animal_themes.h"
#include "art/scene_painter.h"
#include "art/sprite_pixels.h"
#include "game/view/tile_themes.h"

namespace tess::art {
namespace {

// Sub-samples per glance pixel and side: 16 × 8 is the tile face's own 128 px.
constexpr int SAMPLES = 8;
constexpr int VIRTUAL = GLANCE_PIXELS * SAMPLES;
// What shows around a tile's rounded corners; the same for every tile.
constexpr Color BOARD_BACKDROP{0.55f, 0.72f, 0.92f, 1};

// Built on first use and shared after that; it saves a pow per channel in the per-pixel loops,
// where the values are 8-bit anyway.
const std::array<float, 256>& linearOfByte() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = linearFromSrgb(i / 255.0f);
        return t;
    }();
    return table;
}

struct Rgba {
    float r, g, b, a;
};

Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

// Straight-alpha "over", on sRGB values as the renderers blend.
Color over(Rgba top, Color below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
}

// The screen's 8-bit sRGB value of a blended colour, in linear light.
Color screenLinear(Color srgb) {
    // Rounding to the nearest byte before decoding drops differences too small for an 8-bit
    // screen: 0.5 becomes 128, then about 0.216.
    const auto& table = linearOfByte();
    const auto byte = [&](float v) {
        return table[static_cast<size_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255))];
    };
    return {byte(srgb.r), byte(srgb.g), byte(srgb.b), 1};
}

// Averages `shade(x, y)` over the virtual pixels of each glance pixel.
template <class Shade>
GlancePicture shrink(Shade shade) {
    GlancePicture picture;
    picture.pixels.reserve(GLANCE_PIXELS * GLANCE_PIXELS);
    for (int gy = 0; gy < GLANCE_PIXELS; ++gy) {
        for (int gx = 0; gx < GLANCE_PIXELS; ++gx) {
            // Light adds up linearly, so the average is taken on linear values: half black and
            // half white gives 0.5, where averaging the sRGB values would give about 0.21.
            Color sum{0, 0, 0, 1};
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const Color c = screenLinear(shade(gx * SAMPLES + sx, gy * SAMPLES + sy));
                    sum.r += c.r, sum.g += c.g, sum.b += c.b;
                }
            }
            constexpr float n = SAMPLES * SAMPLES;
            picture.pixels.push_back({sum.r / n, sum.g / n, sum.b / n, 1});
        }
    }
    return picture;
}

GlancePicture tileOnFace(const AnimalAtlas& atlas, const SpritePixels& face, int animal) {
    // An index outside the atlas, such as -1, draws the bare face; lookAlikeTiles relies on that.
    const bool known = animal >= 0 && animal < static_cast<int>(atlas.cells.size());
    const PixelRect cell = known ? atlas.cells[static_cast<size_t>(animal)] : PixelRect{};
    const float box = VIRTUAL * EMOJI_SHARE_OF_TILE;
    const float inset = (VIRTUAL - box) / 2;
    return shrink([&](int x, int y) {
        const int fx = x * face.width / VIRTUAL, fy = y * face.height / VIRTUAL;
        Color shown = over(pixelAt(face.rgba, face.width, fx, fy), BOARD_BACKDROP);
        // The 0.5 samples at the pixel's centre. Inside the animal's box u and v run from 0 up to
        // but not including 1, which keeps cx and cy within the cell and out of a neighbour's
        // picture.
        const float u = (x + 0.5f - inset) / box, v = (y + 0.5f - inset) / box;
        if (known && u >= 0 && u < 1 && v >= 0 && v < 1) {
            const int cx = cell.x + static_cast<int>(u * cell.w);
            const int cy = cell.y + static_cast<int>(v * cell.h);
            shown = over(pixelAt(atlas.rgba, atlas.width, cx, cy), shown);
        }
        return shown;
    });
}

}  // namespace

GlancePicture tileGlance(const AnimalAtlas& atlas, int theme, int animal) {
    return tileOnFace(atlas, paintSprite(tileThemeFocusSkin(theme)), animal);
}

GlancePicture artGlance(const SpriteArt& art, Color backdrop) {
    PixelCanvas canvas(art.width, art.height);
    art.paint(canvas);
    return shrink([&](int x, int y) {
        return over(
            pixelAt(canvas.rgba(), art.width, x * art.width / VIRTUAL, y * art.height / VIRTUAL),
            backdrop);
    });
}

SeenGlance seenBy(const GlancePicture& picture, Vision vision) {
    SeenGlance seen;
    seen.pixels.reserve(picture.pixels.size());
    Color sum{0, 0, 0, 1};
    for (const Color& c : picture.pixels) {
        const Color s = simulateLinear(c, vision);
        seen.pixels.push_back(labFromLinear(s));
        sum.r += s.r, sum.g += s.g, sum.b += s.b;
    }
    // The mean is taken in linear light and then turned into Lab, because Lab itself is not
    // linear. For an empty picture the divisor is 1 and the mean comes out as black.
    const float n = static_cast<float>(std::max<size_t>(picture.pixels.size(), 1));
    seen.mean = labFromLinear({sum.r / n, sum.g / n, sum.b / n, 1});
    return seen;
}

// `bareFace` must be the same face seen with the same vision, or the face itself would count as
// animal.
SeenGlance seenTile(const GlancePicture& tile, Vision vision, const SeenGlance& bareFace) {
    // Blending and rounding leave the bare face a unit or so off in places.
    constexpr float SHOWS_ANIMAL = 3;
    SeenGlance seen = seenBy(tile, vision);
    seen.showing.resize(seen.pixels.size());
    for (size_t i = 0; i < seen.pixels.size() && i < bareFace.pixels.size(); ++i) {
        seen.showing[i] = ciede2000(seen.pixels[i], bareFace.pixels[i]) >= SHOWS_ANIMAL;
    }
    return seen;
}

// Averages over the pixels where either tile shows its animal, so an ear against the other's bare
// face counts, while face area bare on both does not water the result down. If 100 of 256 pixels
// show and their differences sum to 1200, the result is 12, not 4.7. With nothing showing on
// either tile it is 0, the same as for identical tiles.
float animalDifference(const SeenGlance& first, const SeenGlance& second) {
    const size_t n = std::min(first.pixels.size(), second.pixels.size());
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        const bool shown = (i < first.showing.size() && first.showing[i]) ||
                           (i < second.showing.size() && second.showing[i]);
        if (!shown) continue;
        sum += ciede2000(first.pixels[i], second.pixels[i]);
        ++count;
    }
    return count == 0 ? 0 : static_cast<float>(sum / count);
}

float meanColourDifference(const SeenGlance& first, const SeenGlance& second) {
    return ciede2000(first.mean, second.mean);
}

}  // namespace tess::art

namespace tess::art {
namespace {

// The smallest difference over the visions of every pair, and which vision gave it.
template <class See, class Difference>
std::vector<LookAlike> lookAlikes(const std::vector<GlancePicture>& pictures, float below, See see,
                                  Difference difference) {
    const int n = static_cast<int>(pictures.size());
    std::vector<LookAlike> worst;
    for (int a = 0; a < n; ++a) {
        // Listing pairs with a < b makes 28 of 8 pictures. The huge starting difference is there
        // to be replaced by the first vision.
        for (int b = a + 1; b < n; ++b) worst.push_back({a, b, Vision::Typical, 1e9f});
    }
    for (Vision vision : ALL_VISIONS) {
        std::vector<SeenGlance> seen;
        for (const GlancePicture& picture : pictures) seen.push_back(see(picture, vision));
        for (LookAlike& pair : worst) {
            const float d = difference(seen[static_cast<size_t>(pair.first)],
                                       seen[static_cast<size_t>(pair.second)]);
            // Strictly less, so on a tie the earlier entry of ALL_VISIONS is kept.
            if (d < pair.difference) pair.difference = d, pair.vision = vision;
        }
    }
    std::erase_if(worst, [below](const LookAlike& pair) { return pair.difference >= below; });
    return worst;
}

}  // namespace

// In the result, first and second are kinds within the theme, not atlas animals.
std::vector<LookAlike> lookAlikeTiles(const AnimalAtlas& atlas, int theme, int kinds) {
    const SpritePixels face = paintSprite(tileThemeFocusSkin(theme));
    std::vector<GlancePicture> tiles;
    for (int kind = 0; kind < kinds; ++kind) {
        tiles.push_back(tileOnFace(atlas, face, themeAnimal(theme, kind)));
    }
    const GlancePicture bare = tileOnFace(atlas, face, -1);
    std::array<SeenGlance, ALL_VISIONS.size()> bareSeen;
    // Filled by position in ALL_VISIONS but read below by enum value, so that array must list the
    // visions in enum order.
    for (size_t v = 0; v < ALL_VISIONS.size(); ++v) bareSeen[v] = seenBy(bare, ALL_VISIONS[v]);
    return lookAlikes(
        tiles, LOOK_ALIKE_TILES_BELOW,
        [&](const GlancePicture& tile, Vision vision) {
            return seenTile(tile, vision, bareSeen[static_cast<size_t>(vision)]);
        },
        animalDifference);
}

std::vector<LookAlike> lookAlikeColours(const std::vector<GlancePicture>& pictures) {
    return lookAlikes(pictures, LOOK_ALIKE_BUTTONS_BELOW, seenBy, meanColourDifference);
}

}  // namespace tess::art

namespace tess::art {

namespace {

// Weights pixels by alpha, so soft edges count in part: alpha 128 counts about half. Vision is
// applied before averaging; since it clamps, swapping the two steps could change the result.
Lab animalColour(const AnimalAtlas& atlas, PixelRect cell, Vision vision) {
    const auto& linear = linearOfByte();
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            const size_t i = (static_cast<size_t>(y) * atlas.width + x) * 4;
            const double a = atlas.rgba[i + 3] / 255.0;
            if (a == 0) continue;
            const Color seen = simulateLinear(
                {linear[atlas.rgba[i]], linear[atlas.rgba[i + 1]], linear[atlas.rgba[i + 2]], 1},
                vision);
            r += a * seen.r, g += a * seen.g, b += a * seen.b, weight += a;
        }
    }
    // A fully transparent cell has no colour; returning the default Lab avoids dividing by zero.
    if (weight == 0) return {};
    const auto mean = [&](double sum) { return static_cast<float>(sum / weight); };
    return labFromLinear({mean(r), mean(g), mean(b), 1});
}

}  // namespace

AnimalColours animalColours(const AnimalAtlas& atlas) {
    AnimalColours colours;
    for (size_t v = 0; v < ALL_VISIONS.size(); ++v) {
        for (const PixelRect& cell : atlas.cells) {
            // Pushed in cell order, so an index into a pool is the animal's index in the atlas.
            colours.byVision[v].push_back(animalColour(atlas, cell, ALL_VISIONS[v]));
        }
    }
    return colours;
}

// Searches for triples per vision, so the same three animals can appear up to three times, and
// four mutually close animals give four triples.
std::vector<ColourFamily> colourFamilies(const AnimalColours& colours,
                                         const std::vector<int>& animals) {
    const size_t n = animals.size();
    std::vector<ColourFamily> families;
    std::vector<float> apart(n * n);
    for (size_t v = 0; v < ALL_VISIONS.size(); ++v) {
        const std::vector<Lab>& pool = colours.byVision[v];
        const auto colourOf = [&](int animal) {
            // An index outside the pool gets the default Lab, which is black, and is compared like
            // the rest.
            return animal >= 0 && animal < static_cast<int>(pool.size())
                       ? pool[static_cast<size_t>(animal)]
                       : Lab{};
        };
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                apart[i * n + j] = ciede2000(colourOf(animals[i]), colourOf(animals[j]));
            }
        }
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = i + 1; j < n; ++j) {
                if (apart[i * n + j] >= SAME_COLOUR_FAMILY_BELOW) continue;
                for (size_t k = j + 1; k < n; ++k) {
                    // The widest of the three gaps decides, so a chain in which i is close to j
                    // and j to k, but i not to k, is not a family.
                    const float widest =
                        std::max({apart[i * n + j], apart[i * n + k], apart[j * n + k]});
                    if (widest >= SAME_COLOUR_FAMILY_BELOW) continue;
                    families.push_back(
                        {{animals[i], animals[j], animals[k]}, ALL_VISIONS[v], widest});
                }
            }
        }
    }
    return families;
}

}  // namespace tess::art
