// The scene owns every object, steps one frame at a time with a given dt and
// holds the services the game's components use. One frame, in order:
//   1. platform events: taps, keys, pause / resume / focus
//   2. start of components that have not started
//   3. update of every active component, in creation order
//   4. delayed actions and timed destructions whose time has come
//   5. removal of objects destroyed during the frame
// Drawing is a separate pass by a back end, after step().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/output_devices.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/text_resources.h"
#include "engine/vec.h"

namespace tess {

class ScrollView;

// What a frame of the scene looks like, as the back ends draw it. Two equal
// marks show the same picture; input delivered in between counts as a change,
// since a press is answered on screen at once.
struct LookMark {
    uint64_t fingerprint = 0;
    uint64_t inputs = 0;
    friend bool operator==(const LookMark&, const LookMark&) = default;
};

// Builds an object tree on a freshly created root.
using Template = std::function<void(GameObject& root)>;

struct SceneServices {
    std::shared_ptr<Random> random = std::make_shared<Random>();
    std::shared_ptr<PrefsStore> prefs = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<TextResources> resources;
};

class Scene {
  public:
    explicit Scene(SceneServices services = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& build, std::string name, GameObject* parent = nullptr);
    // The live root object with this name; "A/B" walks down. None when missing.
    GameObject* find(std::string_view path) const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    void step(float dt);
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    uint64_t frameCount() const { return frame_; }
    // Walks the objects that are active up the tree and their enabled
    // components: linear in what is shown, allocation-free.
    LookMark lookMark() const;

    // Input and application events, delivered at the start of the next frame.
    // Focus and pause reach only started components; one that starts while the
    // app is unfocused or paused is told so right after its start.
    void queueTap(Vec2 worldPoint);
    void queueKey(int key);
    void queuePause(bool paused);
    void queueFocus(bool focused);
    // A pointer held down, moved and let go. A press outside any scroll view
    // taps at once; over one it taps on release unless it moved further than
    // DRAG_THRESHOLD, which makes it a drag of the scroll view instead, or
    // the scroll view went meanwhile.
    void queuePointerDown(Vec2 worldPoint);
    void queuePointerMove(Vec2 worldPoint);
    void queuePointerUp();
    // Mouse wheel steps over a point; positive shows the content above.
    void queueWheel(Vec2 worldPoint, float steps);
    static constexpr float DRAG_THRESHOLD = 0.15f;  // world units
    static bool isDrag(Vec2 from, Vec2 to);
    // Taps the object's components now, as a tap on its collider would.
    void press(GameObject& object);
    // The collider under a world point that is drawn on top, or none.
    GameObject* hitTest(Vec2 worldPoint) const;

    Random& random() const { return *services_.random; }
    PrefsStore& prefs() const { return *services_.prefs; }
    Clock& clock() const { return *services_.clock; }
    const TextResources* resources() const { return services_.resources.get(); }
    // Sound and haptics; a platform back end attaches to them.
    OutputDevices& outputs() { return outputs_; }

    // One global instance per component type, per scene.
    template <class T>
    void setInstance(T* component);
    template <class T>
    T* instance() const;

    // Called by components and objects.
    void scheduleAfter(Component& owner, float seconds, std::function<void()> action);
    void scheduleDestroy(GameObject& object, float seconds);
    void registerComponent(const std::shared_ptr<Component>& component);
    // Lists the component for the next start, or update when it has started
    // and is awake; the passes drop what is then inactive, disabled or gone.
    void enlist(Component& component);
    // The object became active in the tree: what it and its active children
    // hold starts or updates again.
    void noteActivated(GameObject& object);
    void noteDestroyed(GameObject& object);
    std::shared_ptr<GameObject> takeRoot(GameObject& object);
    void addRoot(std::shared_ptr<GameObject> object);

  private:
    struct Delayed {
        std::weak_ptr<Component> owner;
        uint32_t epoch;
        double due;
        uint64_t frame;
        uint64_t sequence;
        std::function<void()> action;
    };
    struct TimedDestroy {
        std::weak_ptr<GameObject> object;
        double due;
    };
    struct Event {
        enum class Kind { Tap, Key, Pause, Focus, PointerDown, PointerMove, PointerUp, Wheel } kind;
        Vec2 point{};
        int value = 0;
        float amount = 0;
    };
    // A press over a scroll view, waiting to become a tap or a drag.
    struct HeldPointer {
        Vec2 start;
        Vec2 last;
        ComponentRef<ScrollView> scrollView;
        bool dragging = false;
    };

    void deliverEvents();
    void deliverTap(Vec2 worldPoint);
    void pointerDown(Vec2 worldPoint);
    void pointerMove(Vec2 worldPoint);
    void pointerUp();
    // The enabled scroll view on the hit object or above it, or none.
    ScrollView* scrollViewAt(Vec2 worldPoint) const;
    void startComponents();
    void updateComponents(float dt);
    void runDueActions();
    void removeDestroyed();
    template <class Fn>
    void forEachLiveComponent(Fn&& fn);

    SceneServices services_;
    OutputDevices outputs_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<Component>> components_;
    // Only what may start or update this frame is walked, not every component.
    struct Listed {
        uint64_t creationOrder;
        std::weak_ptr<Component> component;
    };
    // Restores creation order in a pass's list, whose entries from `sorted`
    // on joined it since (woken or activated).
    static void sortByCreation(std::vector<Listed>& list, size_t sorted);
    std::vector<Listed> toStart_;
    std::vector<Listed> toUpdate_;
    size_t toUpdateInOrder_ = 0;  // entries in creation order; those after it joined since
    uint64_t nextCreationOrder_ = 0;
    size_t destroyedComponents_ = 0;  // expired entries of components_
    std::vector<Delayed> delayed_;
    std::vector<Delayed> running_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::weak_ptr<GameObject>> destroyedThisFrame_;
    std::vector<Event> events_;
    std::vector<Event> deliveringEvents_;
    std::optional<HeldPointer> heldPointer_;
    std::unordered_map<std::type_index, std::weak_ptr<Component>> instances_;
    double time_ = 0;
    float deltaTime_ = 0;
    uint64_t frame_ = 0;
    uint64_t nextSequence_ = 0;
    uint64_t inputsDelivered_ = 0;
    bool focused_ = true;
    bool paused_ = false;
};

template <class T>
void Scene::setInstance(T* component) {
    instances_[std::type_index(typeid(T))] =
        component ? component->weak_from_this() : std::weak_ptr<Component>{};
}

template <class T>
T* Scene::instance() const {
    const auto it = instances_.find(std::type_index(typeid(T)));
    if (it == instances_.end()) return nullptr;
    Component* component = it->second.lock().get();
    if (!component || component->gameObject().isDestroyed()) return nullptr;
    return static_cast<T*>(component);
}

}  // namespace tess
