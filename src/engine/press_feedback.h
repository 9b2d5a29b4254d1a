// What an object shows while a finger or the mouse holds it down. The input
// back ends call it around a press; a button that swells when touched
// implements it.
#pragma once

#include "engine/component.h"

namespace tess {

class PressFeedback : public MBehaviour {
  public:
    virtual void onPointerDown() = 0;
    virtual void onPointerUp() = 0;
};

}  // namespace tess
