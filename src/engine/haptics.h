// The seam to the device's haptic motor. The game only ever asks for one soft
// tap; how it feels is the back end's business.
#pragma once

namespace tess {

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void softImpact() = 0;
};

// Counts the taps asked for, for tests and replays.
class RecordingHaptics final : public Haptics {
  public:
    void softImpact() override;
    int softImpactCount() const { return softImpacts_; }

  private:
    int softImpacts_ = 0;
};

}  // namespace tess
