// One segment of a drawn path: a stroke from one cell to the next, with a star
// at each end for a legal path, or crosses and a corner number for a failed one.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace tess {

class LineDot : public MBehaviour {
  public:
    // Length of the "Line" stroke at scale 1, in world units.
    static constexpr float LINE_LENGTH = 1.6f;

    std::vector<ObjectRef> starList;
    float length = 0;
    float angle = 0;

    void setAngle(float degrees);
    void setLength(float l);
    void showStar1();
    void hideStar1();
    void showX1();
    void hideX1();
    void hideX2();
    void showCornerIndex(int32_t corner);
    void setFail();
    std::vector<GameObject*> getVisibleStar() const;
    GameObject* getLineObject() const;

  private:
    void placeEndMarks();
    void setCrossVisible(const char* cross, bool visible);
};

// A star carried by a path; it flies to the star bar.
class Star : public MBehaviour {
  public:
    ObjectRef eatEffect;
    ObjectRef sprite;
    ObjectRef starEffect;
    // Set in the scene: the layer the star flies and bursts in, above the HUD it lands on.
    int32_t flightSortingLayer = 0;

    // Leaves the path's layer for the flight layer.
    void takeOff();
    void showEat();
};

}  // namespace tess
