// What the home screen's stage header needs from the level map without opening
// it: the stage that holds a level and the stage's name and skin, and the
// header that shows them. The map and its stage titles implement these.
#pragma once

#include <cstdint>
#include <string>

namespace tess {

struct StagePosition {
    int32_t stage = 0;         // index into the map's stage list, from 0
    int32_t levelInStage = 0;  // the level's place within the stage, from 0
    int32_t levelCount = 0;    // levels in the stage
};

// The level map's stage table.
class StageCatalog {
  public:
    virtual ~StageCatalog() = default;
    virtual StagePosition getCurrentStage(int32_t unlockedLevel) const = 0;
    virtual std::string getStageName(int32_t stage) const = 0;
    virtual std::string getStageSkin(int32_t stage) const = 0;
};

// The stage header on the home screen.
class HomeStageHeader {
  public:
    virtual ~HomeStageHeader() = default;
    virtual void setHomeData(const std::string& name, const std::string& skin,
                             int32_t progressLevel, int32_t totalLevel) = 0;
};

}  // namespace tess
