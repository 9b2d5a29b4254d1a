#include "art/skeleton_looks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "art/animal_themes.h"
#include "art/pixel_canvas.h"

namespace tess::art {
namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;

struct Playing {
    std::string_view animation;
    float time = 0;
    float duration = 1;
    bool loop = false;
    // 0..1 through the pass; looping animations wrap, others stop at 1.
    float progress() const {
        const float d = std::max(duration, 1e-3f);
        return loop ? std::fmod(time, d) / d : std::clamp(time / d, 0.0f, 1.0f);
    }
};

// The first track with something on it, lowest track first.
Playing playing(const SkeletonAnimation& skeleton) {
    for (int track = 0; track <= 2; ++track) {
        if (const SkeletonAnimation::TrackEntry* entry = skeleton.current(track)) {
            return {entry->animation, entry->time, entry->duration, entry->loop};
        }
    }
    return {};
}

float easeOutBack(float t) {
    constexpr float c = 1.7f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

LookLayer artLayer(std::string_view art, Motion motion = {}) {
    LookLayer layer;
    layer.source = LookLayer::Source::Art;
    layer.art = art;
    layer.motion = motion;
    return layer;
}

// The effect layer: the theme's tile face and the selection, hint and removal looks.
void faceLook(SkeletonLook& look, std::string_view skin, const Playing& now) {
    const float p = now.progress();
    if (now.animation == "select") {
        const float pulse = 0.5f + 0.5f * std::sin(TAU * p);
        Motion face;
        face.scale = 1.06f;
        face.tint = {1.0f, 1.0f, 0.85f, 1};
        look.add(artLayer(skin, face));
        Motion ring;
        ring.scale = 1.04f + 0.05f * pulse;
        ring.alpha = 0.7f + 0.3f * pulse;
        look.add(artLayer("tile_select_ring", ring));
    } else if (now.animation == "suggest") {
        // A hint: a golden halo swells and fades while the face brightens.
        const float swell = std::sin(std::numbers::pi_v<float> * p);
        Motion halo;
        halo.alpha = swell;
        halo.scale = 1.0f + 0.15f * swell;
        look.add(artLayer("tile_suggest", halo));
        Motion face;
        face.scale = 1 + 0.08f * swell;
        look.add(artLayer(skin, face));
        Motion flash;
        flash.alpha = 0.6f * swell;
        look.add(artLayer("tile_flash", flash));
    } else if (now.animation == "special") {
        Motion face;
        face.scale = 1 + 0.3f * p;
        face.alpha = 1 - p;
        look.add(artLayer(skin, face));
        Motion burst;
        burst.scale = 0.6f + 1.2f * p;
        burst.alpha = 1 - p;
        burst.rotation = 90 * p;
        look.add(artLayer("star_eat", burst));
    } else {
        look.add(artLayer(skin));
    }
}

void bombLook(SkeletonLook& look, const Playing& now) {
    const float p = now.progress();
    Motion body;
    if (now.animation == "bomb_defuse") {
        body.scale = 1 - 0.6f * p;
        body.alpha = 1 - p;
        body.rotation = 360 * p;
    } else if (now.animation == "special") {
        body.scale = 1 + 0.8f * p;
        body.alpha = 1 - p;
        body.tint = {1.0f, 0.4f, 0.3f, 1};
    } else {
        // The fuse burns down over the "idle" pass: the pulse quickens and reddens.
        const float beat = std::sin(TAU * (2 + 6 * p) * p);
        body.scale = 1 + (0.04f + 0.08f * p) * beat;
        body.tint = {1.0f, 1.0f - 0.6f * p * (0.5f + 0.5f * beat), 1.0f - 0.7f * p, 1};
    }
    look.add(artLayer("bomb_body", body));
}

void explosionLook(SkeletonLook& look, const Playing& now, double sceneTime) {
    Motion blast;
    if (now.animation.empty()) {
        // Shown by activating the object: a flicker while it is on.
        const float t = static_cast<float>(std::fmod(sceneTime, 1.0));
        blast.scale = 1 + 0.12f * std::sin(TAU * 6 * t);
        blast.rotation = 20 * std::sin(TAU * 2 * t);
    } else {
        const float p = now.progress();
        blast.scale = 0.3f + 1.0f * easeOutBack(std::min(p * 1.5f, 1.0f));
        blast.alpha = 1 - p * p;
    }
    look.add(artLayer("explosion", blast));
}

void rocketLook(SkeletonLook& look, const Playing& now, double sceneTime) {
    Motion body;
    const float t = static_cast<float>(sceneTime);
    if (now.animation.starts_with("special")) {
        // In flight: a fast shake.
        body.scale = 1.1f;
        body.dy = 0.03f * std::sin(TAU * 14 * t);
    } else {
        body.dy = 0.04f * std::sin(TAU * 1.2f * t);
    }
    look.add(artLayer("rocket_body", body));
}

// The combo banner's pop: it springs up to its box, holds, then fades.
Motion comboMotion(const Playing& now) {
    const float p = now.progress();
    Motion m;
    m.scale = 0.4f + 0.6f * easeOutBack(std::min(p * 3, 1.0f));
    m.alpha = p < 0.75f ? 1 : 1 - (p - 0.75f) * 4;
    return m;
}

// The banner's gold text, drawn over its plate (a child playing the same step).
void comboLook(SkeletonLook& look, const Playing& now, bool plate) {
    const std::optional<int> step = numberAfter(now.animation, "combo");
    if (!step) return;
    if (plate) {
        look.add(artLayer("combo_plate", comboMotion(now)));
        return;
    }
    LookLayer text;
    text.source = LookLayer::Source::Text;
    std::snprintf(text.text.data(), text.text.size(), "Combo x%d", *step);
    text.motion = comboMotion(now);
    text.motion.tint = {1.0f, 0.85f, 0.2f, 1};
    look.add(text);
}

// The level result's banner: "intro" springs it in, "idle" lets it breathe.
void resultBannerLook(SkeletonLook& look, const Playing& now, bool won) {
    LookLayer text;
    text.source = LookLayer::Source::Text;
    std::snprintf(text.text.data(), text.text.size(), "%s",
                  won ? "LEVEL COMPLETE" : "LEVEL FAILED");
    const float p = now.progress();
    if (now.animation == "intro") {
        text.motion.scale = 0.3f + 0.7f * easeOutBack(p);
        text.motion.alpha = std::min(p * 3, 1.0f);
        text.motion.dy = 0.6f * (1 - p);
    } else {
        // It breathes in from the size the intro left, never past its box.
        text.motion.scale = 1 - 0.02f * (1 - std::cos(TAU * p));
        text.motion.rotation = 2 * std::sin(TAU * p);
    }
    // Deep enough to read on the cream panel: a warm orange for a win, a navy for a loss.
    text.motion.tint = won ? Color{0.62f, 0.30f, 0.02f, 1} : Color{0.15f, 0.25f, 0.6f, 1};
    look.add(text);
}

// Pool index of a stage mascot's animal, by skin name; an unknown skin shows the first.
int mascotAnimal(std::string_view skin) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 8> SKINS = {{
        {"fox", "🦊"},
        {"panda", "🐼"},
        {"koala", "🐨"},
        {"lion", "🦁"},
        {"otter", "🦦"},
        {"owl", "🦉"},
        {"penguin", "🐧"},
        {"turtle", "🐢"},
    }};
    const auto pool = animalPool();
    for (const auto& [name, animal] : SKINS) {
        if (name != skin) continue;
        const auto found = std::find(pool.begin(), pool.end(), animal);
        if (found != pool.end()) return static_cast<int>(found - pool.begin());
    }
    return 0;
}

// The stage mascot: its animal in a badge. Locked it is grey under a
// swinging padlock; the unlock lifts the padlock away as the colour returns
// and the animal pops; with nothing playing it stands in full colour.
void mascotLook(SkeletonLook& look, std::string_view skin, const Playing& now) {
    const float p = now.progress();
    constexpr Color GREY{0.45f, 0.45f, 0.52f, 1};
    Motion badge;
    Motion animal;
    animal.scale = 0.7f;
    std::optional<Motion> lock;
    if (now.animation == "lock") {
        badge.tint = GREY;
        animal.tint = GREY;
        Motion shackle;
        shackle.scale = 0.55f;
        shackle.dy = -0.12f;
        shackle.rotation = 12 * std::sin(TAU * 2 * p) * (1 - p);
        lock = shackle;
    } else if (now.animation == "unlock") {
        badge.tint = mix(GREY, Color{1, 1, 1, 1}, p);
        animal.tint = badge.tint;
        animal.scale = 0.7f * (p < 0.5f ? 1.0f : 0.85f + 0.15f * easeOutBack((p - 0.5f) * 2));
        Motion shackle;
        shackle.scale = 0.55f + 0.25f * p;
        shackle.dy = -0.12f + 0.45f * p;
        shackle.alpha = 1 - p;
        lock = shackle;
    }
    look.add(artLayer("mascot_badge", badge));
    LookLayer face;
    face.source = LookLayer::Source::Emoji;
    face.emoji = mascotAnimal(skin);
    face.motion = animal;
    look.add(face);
    if (lock) look.add(artLayer("mascot_lock", *lock));
}

}  // namespace

LookLayer& SkeletonLook::add(LookLayer layer) {
    if (count == MAX_LAYERS) return layers[MAX_LAYERS - 1];
    layers[count] = layer;
    return layers[count++];
}

Motion animalMotion(std::string_view animation, float time, float duration, bool loop) {
    const Playing now{animation, time, duration, loop};
    const float p = now.progress();
    Motion m;
    if (animation == "suggest") {
        m.scale = 1.12f;
        m.rotation = 14 * std::sin(TAU * 2 * p) * (1 - p);
    } else if (animation == "special") {
        m.scale = p < 0.3f ? 1 + 0.35f * easeOutBack(p / 0.3f) : 1.35f * (1 - (p - 0.3f) / 0.7f);
        m.alpha = 1 - p * p;
        m.dy = 0.25f * p;
    } else if (animation == "select") {
        m.scale = 1.08f + 0.06f * std::sin(TAU * p);
    } else {
        // "idle" and anything unnamed: a slow breath.
        m.scale = 1 + 0.025f * std::sin(TAU * p);
        m.dy = 0.015f * std::sin(TAU * p);
    }
    return m;
}

SkeletonLook lookOf(const SkeletonAnimation& skeleton, std::string_view objectName,
                    std::string_view parentName, double sceneTime) {
    SkeletonLook look;
    const Playing now = playing(skeleton);
    const std::string_view skin = skeleton.skin();
    const std::optional<int> kind = numberAfter(skin, "animal");
    if (kind) {
        const int theme = numberAfter(skeleton.skeletonData().name, "theme").value_or(0);
        LookLayer animal;
        animal.source = LookLayer::Source::Emoji;
        animal.emoji = themeAnimal(theme, *kind - 1);
        animal.motion = animalMotion(now.animation, now.time, now.duration, now.loop);
        look.add(animal);
    } else if (numberAfter(skin, "focus")) {
        faceLook(look, skin, now);
    } else if (objectName == "Bomb") {
        bombLook(look, now);
    } else if (objectName == "Explosion" || objectName == "Boom") {
        explosionLook(look, now, sceneTime);
    } else if (objectName == "Skeleton" && parentName == "Rocket") {
        rocketLook(look, now, sceneTime);
    } else if (objectName == "Skeleton" && parentName == "Suggest") {
        Motion glow;
        glow.alpha = 0.6f + 0.4f * std::sin(TAU * static_cast<float>(std::fmod(sceneTime, 1.0)));
        look.add(artLayer("tile_suggest", glow));
    } else if (objectName == "Skeleton" && (parentName == "Complete" || parentName == "Failed")) {
        resultBannerLook(look, now, parentName == "Complete");
    } else if (objectName == "ComboBanner" || parentName == "ComboBanner") {
        comboLook(look, now, parentName == "ComboBanner");
    } else if (objectName == "Mascot") {
        mascotLook(look, skin, now);
    } else {
        look.add(artLayer("missing_skeleton_look"));
    }
    return look;
}

}  // namespace tess::art
