/*
 * Steps a scene at 60 frames per second and checks the angles a spinning object reaches, once
 * under a turned parent and once about its own axes.
 */
#include "anim/autorotate.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace tess {
namespace {

// Compares the angles number by number, so the same orientation written as another Euler triple,
// or as 360 instead of 0, fails.
void expectAnglesNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 0.01f);
}

TEST(AutorotateTest, TurnsAQuarterTurnPerSecondAboutZ) {
    Scene scene;
    GameObject& parent = scene.createObject("parent");
    parent.setLocalRotationZ(30);
    GameObject& object = scene.createObject("spinner", &parent);
    auto& spin = object.addComponent<Autorotate>();
    spin.rotationSpeed = {0, 0, 90};
    for (int i = 0; i < 60; ++i) scene.step(1.0f / 60);
    EXPECT_NEAR(object.worldRotationZ(), 120, 0.01f);
    for (int i = 0; i < 150; ++i) scene.step(1.0f / 60);
    // 150 steps are 2.5 s, and 2.5 * 90 = 225. The sum, 345, stays below a full turn, so wrapping
    // does not come into it.
    EXPECT_NEAR(object.worldRotationZ(), 120 + 225, 0.01f);
}

TEST(AutorotateTest, TurnsAboutTheObjectsOwnAxes) {
    Scene scene;
    GameObject& object = scene.createObject("spinner");
    object.setLocalEulerAngles({0, 0, 90});
    auto& spin = object.addComponent<Autorotate>();
    spin.rotationSpeed = {90, 0, 0};
    spin.localSpace = true;
    for (int i = 0; i < 60; ++i) scene.step(1.0f / 60);
    // Its own x axis points along world y after the first 90 degrees about z;
    // a turn about world x instead would read (90, 0, 90).
    expectAnglesNear(object.localEulerAngles(), {0, 90, 90});
}

}  // namespace
}  // namespace tess
