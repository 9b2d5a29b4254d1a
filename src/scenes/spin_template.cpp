/*
 * Builds the spin popup: a wheel with eight labelled sectors, a ring of bulbs, a fixed pointer, a
 * gift effect and two play buttons. The wheel turns as one object with its labels, while bulbs and
 * pointer hang on the panel and stay still. The popup component receives the wheel, labels and
 * buttons; the animator's events drive the SpinLights component on the same root. Drawing orders
 * climb from the wheel through labels, bulbs and pointer to the gift effect on top.
 */
#include "scenes/spin_template.h"

#include <cmath>
#include <string>

#include "engine/animator.h"
#include "scenes/offer_widgets.h"
#include "ui/popup_spin.h"
#include "ui/spin_lights.h"

namespace tess {
namespace {

using offers::LAYER;
using offers::ORDER;
using widgets::addChild;
using widgets::callOn;

constexpr float PI = 3.14159265f;
constexpr Vec2 PANEL{960, 1420};
constexpr Vec3 WHEEL_CENTRE{0, 80, 0};
constexpr float WHEEL_RADIUS = 390;
constexpr float LABEL_RADIUS = 250;
constexpr Vec2 LABEL_SIZE{150, 80};
constexpr float LABEL_FONT_SIZE = 64;
// Bulbs 44 across reach from 350 to 394, so they straddle the wheel's rim at 390.
constexpr float BULB_RADIUS = 372;
constexpr int BULBS = 16;
constexpr Vec2 BULB_SIZE{44, 44};
constexpr Vec2 POINTER_SIZE{100, 125};
constexpr float BUTTON_ROW_Y = -470;
// Each set of bulbs stays lit this long while the wheel turns.
constexpr float LIGHTS_PERIOD = 0.5f;

// Angles run anticlockwise from the right: 0 gives (radius, 0) and 90 gives (0, radius), the top.
Vec3 onCircle(float radius, float degrees) {
    const float r = degrees * PI / 180;
    return {radius * std::cos(r), radius * std::sin(r), 0};
}

// Sector i is centred at 90 - 45 i degrees on the wheel, so that a wheel
// turned by i * 45 degrees brings it under the pointer. Labels read outwards.
void addWheel(GameObject& panel, PopupSpin& popup) {
    GameObject& wheel = addChild(panel, "Spinner", WHEEL_CENTRE);
    widgets::addImage(wheel, "spin_wheel", {2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS}, LAYER, ORDER);
    popup.spinner = &wheel;
    for (int i = 0; i < 8; ++i) {
        const float at = 90 - PopupSpin::SECTOR_ANGLE * static_cast<float>(i);
        GameObject& label =
            addChild(wheel, "Sector" + std::to_string(i), onCircle(LABEL_RADIUS, at));
        // Sector 0, at 90 degrees, stands upright at the top. Sector 2, at 0 degrees, lies at
        // (250, 0) turned by -90, so its top faces the rim.
        label.setLocalEulerAngles({0, 0, at - 90});
        TextLabel& text =
            widgets::addText(label, "", LABEL_FONT_SIZE, LABEL_SIZE, LAYER, ORDER + 1);
        text.color = offers::DARK_LABEL;
        // Appended in sector order, so the index in angleText is the sector number.
        popup.angleText.emplace_back(&text);
    }
}

void addLights(GameObject& root, GameObject& panel) {
    SpinLights& lights = root.addComponent<SpinLights>();
    lights.litSprite = "spin_bulb_lit";
    lights.dimSprite = "spin_bulb";
    GameObject& ring = addChild(panel, "Lights", WHEEL_CENTRE);
    for (int i = 0; i < BULBS; ++i) {
        // Bulbs are 22.5 degrees apart and shifted by half a step: bulb 0 is at 78.75 and bulb 15
        // at 101.25 degrees, so the pointer at 90 falls between two of them.
        const float at = 90 - 360.0f / BULBS * (static_cast<float>(i) + 0.5f);
        GameObject& bulb = addChild(ring, "Bulb" + std::to_string(i), onCircle(BULB_RADIUS, at));
        // Even bulbs start lit and go into the first set, odd ones start dim and go into the
        // second, so neighbours alternate.
        Image& image = widgets::addImage(bulb, i % 2 == 0 ? "spin_bulb_lit" : "spin_bulb",
                                         BULB_SIZE, LAYER, ORDER + 2);
        (i % 2 == 0 ? lights.firstSet : lights.secondSet).emplace_back(&image);
    }
    Animator& animator = root.addComponent<Animator>();
    AnimatorState effects;
    effects.duration = LIGHTS_PERIOD;
    effects.loop = true;
    // In each loop of 0.5 the first set's event comes at 0 and the second's at 0.25.
    effects.events = {{0.0f, std::string(SpinLights::FIRST_SET)},
                      {LIGHTS_PERIOD / 2, std::string(SpinLights::SECOND_SET)}};
    animator.states.emplace(std::string(PopupSpin::SPIN_EFFECTS), std::move(effects));
    // Stays off until something enables it, so the lights keep their starting pattern.
    animator.setEnabled(false);
}

// Over the wheel: rays, a coin and the amount won.
void addGiftEffects(GameObject& root) {
    // A child of the root, not of the panel, and named by the popup's constant, as is the text for
    // the amount.
    GameObject& gift = addChild(root, std::string(PopupSpin::GIFT_EFFECTS), WHEEL_CENTRE);
    widgets::addImage(gift, "gift_burst", {620, 620}, LAYER, ORDER + 4);
    widgets::addImage(addChild(gift, "Coin", {0, 80, 0}), "gold_coin", {130, 130}, LAYER,
                      ORDER + 5);
    widgets::addText(addChild(gift, std::string(PopupSpin::GOLD_TEXT), {0, -60, 0}), "", 110,
                     {300, 140}, LAYER, ORDER + 5);
    gift.setActive(false);
}

}  // namespace

Template makeSpinTemplate() {
    return [](GameObject& root) {
        PopupSpin& popup = root.addComponent<PopupSpin>();
        GameObject& panel = offers::addOfferFrame(root, "LUCKY SPIN", PANEL);
        addWheel(panel, popup);
        addLights(root, panel);
        // y = 80 + 390 - 20 = 450. At 125 high the pointer spans 387.5 to 512.5, so it overlaps
        // the wheel's top edge at 470.
        GameObject& pointer =
            addChild(panel, "Pointer", {WHEEL_CENTRE.x, WHEEL_CENTRE.y + WHEEL_RADIUS - 20, 0});
        widgets::addImage(pointer, "spin_pointer", POINTER_SIZE, LAYER, ORDER + 3);
        addGiftEffects(root);
        // Both play buttons share one place and would cover each other if shown together; the
        // popup holds both, so it can switch between them.
        popup.buttonPlay = &offers::addGoButton(panel, "PlayFree", {0, BUTTON_ROW_Y, 0},
                                                "FREE SPIN", callOn(popup, &PopupSpin::playFree));
        popup.buttonPlayAds = &offers::addVideoButton(panel, "PlayAds", {0, BUTTON_ROW_Y, 0},
                                                      "SPIN", callOn(popup, &PopupSpin::playAds));
        widgets::addCloseButton(panel, PANEL, callOn(popup, &PopupSpin::close));
    };
}

}  // namespace tess
