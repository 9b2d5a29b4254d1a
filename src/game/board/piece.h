// One tile of the board: its value and cell, its bomb state, and the look it
// drives on the children of the tile template ("Real", "Focus", "Square",
// "Suggest", "Bomb", "Rocket", "Debug").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/skeleton_animation.h"
#include "game/board/tile_values.h"

namespace tess {

class GameObject;

class Piece : public MBehaviour {
  public:
    static constexpr int32_t NUMBER_NONE = tess::NUMBER_NONE;
    static constexpr int32_t NUMBER_ROCKET = tess::NUMBER_ROCKET;

    // Logic.
    int32_t number = 0;
    int32_t row = 0;
    int32_t col = 0;
    float bombingTime = -1;
    bool bombing = false;
    int32_t nextTheme = 0;
    bool isFocusTutorial = false;

    // Look: one animal skeleton and one "Focus" skin per theme, shared by every
    // tile (a copy per tile cost tens of kilobytes a cell).
    std::shared_ptr<const std::vector<SkeletonData>> listAsset;
    std::shared_ptr<const std::vector<std::string>> pieceSkin;
    std::string lastPieceAnim = "idle";

    void setNumber(int32_t num);
    int32_t getNumber() const { return number; }
    // Stores the cell only; moving the object is the board's job.
    void setPosition(int32_t r, int32_t c) {
        row = r;
        col = c;
    }
    int32_t getRow() const { return row; }
    int32_t getCol() const { return col; }
    bool hasBomb() const { return bombing; }
    float getBombTime() const { return bombingTime; }

    // Hands a tap to the board.
    void onClickPiece();

    void showRocket();
    void setTheme(int32_t index);
    void onAnimationEvent(const std::string& eventName) override;
    void changePieceAnimation(const std::string& anim, bool loop, bool cacheLast);
    void addPieceAnimation(const std::string& anim, bool loop);
    void doFocus();
    void unFocus();
    void showSuggest();
    void showDisappear();
    void setOrderInLayer(int32_t order);
    void focusTutorial();
    bool isFocusTut() const { return isFocusTutorial; }
    // Bombs: arm with a fuse of `time` seconds, defuse, explode.
    void showBomb(float time);
    void hideBomb(float disapperTime);
    void onBombing();
    void update(float dt) override;

    GameObject* getRocketObject() const;
    GameObject* getBombObject() const;

    // The skin of an animal kind: "animal01" .. "animal20".
    static std::string animalSkin(int32_t num);
    // The authoring label's colour for a value.
    static Color debugColor(int32_t num);

  private:
    SkeletonAnimation* animal() const;
    SkeletonAnimation* focusLayer() const;
    SkeletonAnimation* bombSkeleton() const;
    void showFuseSeconds(const std::string& text);
    void showFuseSeconds(int32_t seconds);

    int32_t shownFuseSeconds_ = -1;
};

// Tap receiver on a child of the tile: forwards the press to the tile.
class PieceClickable : public Component {
  public:
    void onTap() override;
};

}  // namespace tess
