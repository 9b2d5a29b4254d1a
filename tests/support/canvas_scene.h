// The game's screens in miniature, for painter tests.
#pragma once

#include <string>

#include "engine/camera.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace tess::test {

// The game's screens: a camera of half-height 9.6 units, and pictures sized in
// canvas pixels under an object scaled to world units; the background covers
// the canvas exactly, which float rounding misses by a hair.
struct CanvasScene {
    Scene scene;
    Image* background = nullptr;

    explicit CanvasScene(std::string backgroundSprite) {
        GameObject& eye = scene.createObject("Camera");
        eye.setLocalPosition({0, 0, -10});
        Camera& camera = eye.addComponent<Camera>();
        camera.orthographicSize = 9.6f;
        scene.setInstance(&camera);
        GameObject& canvas = scene.createObject("Canvas");
        canvas.setLocalScale({0.01f, 0.01f, 1});
        Image& under = scene.createObject("Under", &canvas).addComponent<Image>();
        under.sprite = "under";
        under.size = {300, 300};
        background = &scene.createObject("Background", &canvas).addComponent<Image>();
        background->sprite = std::move(backgroundSprite);
        background->size = {1080, 1920};
        background->orderInLayer = 1;
        Image& over = scene.createObject("Over", &canvas).addComponent<Image>();
        over.sprite = "over";
        over.size = {300, 300};
        over.orderInLayer = 2;
    }
};

}  // namespace tess::test
