// What a skeletal animation stand-in looks like on screen: which pictures it
// shows (an emoji animal, a tile face, a bomb, a rocket, an explosion, the
// combo banner) and how its current animation moves them. Every named
// animation has a motion of its own — "idle" breathes, "select" pulses,
// "suggest" wobbles, "special" pops and fades — so they can be told apart.
// Pure: no SDL, no allocation per call.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/drawables.h"
#include "engine/skeleton_animation.h"

namespace tess::art {

// How one picture is moved, relative to the drawable's own size and place.
struct Motion {
    float dx = 0;  // in drawable widths, +x right
    float dy = 0;  // in drawable heights, +y up
    float scale = 1;
    float rotation = 0;  // degrees, counter-clockwise
    float alpha = 1;
    Color tint{1, 1, 1, 1};
};

struct LookLayer {
    enum class Source { Art, Emoji, Text } source = Source::Art;
    std::string_view art;         // a catalogue name, for Art
    int emoji = 0;                // pool index, for Emoji
    std::array<char, 24> text{};  // NUL-terminated, for Text
    Motion motion;
};

struct SkeletonLook {
    static constexpr size_t MAX_LAYERS = 4;
    std::array<LookLayer, MAX_LAYERS> layers{};
    size_t count = 0;

    LookLayer& add(LookLayer layer);
};

// What a skeleton on an object of this name, under a parent of that name,
// shows now. `sceneTime` drives the looks that have no animation playing.
SkeletonLook lookOf(const SkeletonAnimation& skeleton, std::string_view objectName,
                    std::string_view parentName, double sceneTime);

// The motion of a named animation `time` seconds in, of a pass `duration` long.
Motion animalMotion(std::string_view animation, float time, float duration, bool loop);

}  // namespace tess::art
