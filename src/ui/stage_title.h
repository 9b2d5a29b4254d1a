// The title of one stage: its name, the player's progress through it as a
// count and a bar, and the stage mascot, locked until the stage is reached.
// The home screen's stage header is one too.
#pragma once

#include <cstdint>
#include <string>

#include "economy/home_stage.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "engine/skeleton_animation.h"

namespace tess {

class StageTitle : public MBehaviour, public HomeStageHeader {
  public:
    static constexpr int TRACK = 1;
    static constexpr const char* LOCK = "lock";
    static constexpr const char* UNLOCK = "unlock";
    // Plays the unlock so fast that its first frame shows the end pose.
    static constexpr float INSTANT_TIME_SCALE = 1000;
    static constexpr float UNLOCK_DELAY = 1;

    ComponentRef<TextLabel> titleText;
    ComponentRef<TextLabel> levelText;
    ComponentRef<SkeletonAnimation> skeleton;
    ComponentRef<Image> progress;

    // Shows the stage whose last level is levelFinish, of totalLevel levels,
    // for a player whose unlocked level is currentLevel.
    void setData(const std::string& name, const std::string& skin, int32_t currentLevel,
                 int32_t levelFinish, int32_t totalLevel);
    void setHomeData(const std::string& name, const std::string& skin, int32_t progressLevel,
                     int32_t totalLevel) override;
    // With anim: the lock, then a second later the unlock played out.
    void showUnlock(bool anim);
    void showLock();

  private:
    void showStage(const std::string& name, const std::string& skin);
    void showProgress(int32_t done, int32_t totalLevel);
    void play(const char* animation, float timeScale);
};

}  // namespace tess
