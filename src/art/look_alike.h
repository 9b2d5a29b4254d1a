// What a player tells apart at a glance: a tile (its theme's face with an
// animal on it, as the painter draws it) or a sprite, shrunk to a few pixels
// a side, and how different two of them look to each vision. Fine detail is
// averaged away on purpose: two round brown faces differ in their eyes and
// noses, which nobody sees while scanning a full board.
#pragma once

#include <array>
#include <vector>

#include "art/animal_atlas_file.h"
#include "art/art_catalog.h"
#include "art/colour_vision.h"

namespace tess::art {

inline constexpr int GLANCE_PIXELS = 16;

// Linear RGB, opaque, GLANCE_PIXELS a side, rows top first.
struct GlancePicture {
    std::vector<Color> pixels;
};

// A tile of `theme` showing the atlas cell of pool index `animal`; an index
// outside the atlas gives the bare tile.
GlancePicture tileGlance(const AnimalAtlas& atlas, int theme, int animal);
// Painted art over a plain backdrop.
GlancePicture artGlance(const SpriteArt& art, Color backdrop);

struct SeenGlance {
    std::vector<Lab> pixels;
    Lab mean;                   // of the picture's mean colour in linear light
    std::vector<bool> showing;  // where a tile differs from its bare face
};
SeenGlance seenBy(const GlancePicture& picture, Vision vision);
// A tile as seen, with where it shows its animal: where it differs from
// `bareFace`, the same tile with no animal, seen by the same vision.
SeenGlance seenTile(const GlancePicture& tile, Vision vision, const SeenGlance& bareFace);

// The mean CIEDE2000 over the pixels where either tile shows its animal:
// colour and shape together, not watered down by the empty margins both
// tiles share.
float animalDifference(const SeenGlance& first, const SeenGlance& second);
// CIEDE2000 between the mean colours: what tells apart buttons seen only
// from the corner of the eye while the eyes are on the board.
float meanColourDifference(const SeenGlance& first, const SeenGlance& second);

// Below these two tiles of one board, or two booster buttons, are look-alikes.
// Brown mammals side by side measure 11 to 12.5 for everyone; pale animals on
// pale tiles 8 to 11 for a deuteranope; animals plainly apart 20 and more.
inline constexpr float LOOK_ALIKE_TILES_BELOW = 12.5f;
inline constexpr float LOOK_ALIKE_BUTTONS_BELOW = 12;

struct LookAlike {
    int first = 0, second = 0;  // kinds of a theme, or indexes of the sprites
    Vision vision = Vision::Typical;
    float difference = 0;  // the smallest over the visions
};
// The pairs of a theme's first `kinds` animals that look alike to some vision.
std::vector<LookAlike> lookAlikeTiles(const AnimalAtlas& atlas, int theme, int kinds);
// The pairs of pictures (buttons) whose mean colours look alike to some vision.
std::vector<LookAlike> lookAlikeColours(const std::vector<GlancePicture>& pictures);

// The mean colour of each atlas animal's own pixels as each vision sees it:
// the colour a board full of tiles is sorted by before any outline is read.
struct AnimalColours {
    std::array<std::vector<Lab>, ALL_VISIONS.size()> byVision;  // by pool index
};
AnimalColours animalColours(const AnimalAtlas& atlas);

// Animals whose own colours are all this close are one colour family. Bear,
// bison, boar and otter measure 1.2 to 4.5 apart for every vision, zebra,
// badger and koala 1 to 4.4; a brown against an orange, grey or tan animal
// 13 and more. Two of a family are told apart by outline; from the third on,
// a player hunting for one of them has to read every brown tile.
inline constexpr float SAME_COLOUR_FAMILY_BELOW = 5;

struct ColourFamily {
    std::array<int, 3> animals{};  // pool indexes
    Vision vision = Vision::Typical;
    float widest = 0;  // the largest difference between two of them
};
// Every three animals of a board (pool indexes) that one vision sees as one
// colour family; a board may hold two of a family, not three.
// Animals outside the atlas count as black.
std::vector<ColourFamily> colourFamilies(const AnimalColours& colours,
                                         const std::vector<int>& animals);

}  // namespace tess::art
