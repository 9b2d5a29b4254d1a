// Components: the behaviour attached to scene objects. The scene calls start
// once before the first update, update every frame while the object is active
// in the hierarchy and the component enabled, and onDestroy when the object goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tess {

class Drawable;
class GameObject;
class LookHasher;
class Scene;
class ScrollView;
class SortingGroup;

class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on a live object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs action once, `seconds` of game time from now, never in this frame.
    // Dropped when this component is destroyed or its object deactivated.
    void doSmthAfter(float seconds, std::function<void()> action);

    // Hooks the scene calls.
    virtual void awake() {}
    virtual void start() {}
    // One that does not override this leaves the per-frame pass after its first call.
    virtual void update(float /*dt*/) { sleep(); }
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    // A tap landed on this object's collider.
    virtual void onTap() {}
    // A key went down while the scene had focus.
    virtual void onKeyDown(int /*key*/) {}
    // An animation event raised by an Animator on this object.
    virtual void onAnimationEvent(const std::string& /*event*/) {}
    // Adds everything of this component that a back end reads to draw it; a
    // component that draws nothing and changes no picture adds nothing.
    virtual void describeLook(LookHasher& /*look*/) const {}
    // The drawable this component is, if it is one: asked of every component
    // every frame drawn, where a cast per kind of drawable costs far more.
    virtual const Drawable* asDrawable() const { return nullptr; }
    // Likewise what the draw list asks of every object.
    virtual const SortingGroup* asSortingGroup() const { return nullptr; }
    virtual const ScrollView* asScrollView() const { return nullptr; }

  protected:
    Component() = default;

    // Leaves the per-frame update until wake(): a component with nothing to
    // do costs nothing per frame, however many of it a scene holds.
    void sleep() { asleep_ = true; }
    void wake();

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;  // the object owns this component and outlives it
    bool enabled_ = true;
    bool started_ = false;
    bool asleep_ = false;
    // Listed for the scene's next start or update pass.
    bool queuedToStart_ = false;
    bool queuedToUpdate_ = false;
    uint64_t creationOrder_ = 0;  // starts and updates run in it
    // Bumped on deactivation and destruction; delayed actions of an older epoch die.
    uint32_t epoch_ = 0;
};

// The base of the game's own components.
class MBehaviour : public Component {
  public:
    // Same as doSmthAfter; kept for the board's call sites.
    void ExecuteAfterTime(float seconds, std::function<void()> action) {
        doSmthAfter(seconds, std::move(action));
    }
};

}  // namespace tess
