// A vertical scroll view: a viewport rectangle centred on its object and a
// content object, a child of that object, whose rectangle, measured up from the content's
// origin at its bottom edge, is contentHeight tall. The normalized position
// places the content: 0 shows its bottom, 1 its top. The player drags it and
// turns the mouse wheel over it; the scene delivers both.
#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/vec.h"

namespace tess {

class ScrollView : public Component {
  public:
    // In the object's local units; the content uses the same units.
    Vec2 viewportSize{1, 1};
    ObjectRef content;
    float contentHeight = 1;
    // Local units one wheel step moves the content.
    float wheelStep = 1;

    float verticalNormalizedPosition() const { return position_; }
    // Clamped to [0, 1]; the content moves at once.
    void setVerticalNormalizedPosition(float position);

    // The finger moved this far up in world units, carrying the content along.
    void dragBy(float worldDeltaY);
    // Positive steps show more of the content above.
    void scrollWheel(float steps);
    bool viewportContains(Vec2 worldPoint) const;

    void start() override { place(); }
    // The viewport clips what the view holds.
    void describeLook(LookHasher& look) const override;
    const ScrollView* asScrollView() const final { return this; }

  private:
    // How far the content can travel: content minus viewport height.
    float travel() const;
    void place();

    float position_ = 0;
};

}  // namespace tess
