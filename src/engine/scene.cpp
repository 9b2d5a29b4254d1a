/*
 * Runs the scene one step at a time: queued input is delivered, new components start, started ones
 * update, due actions and timed destroys run, and destroyed objects are taken out last. Objects
 * own their children and components, while the scene's component, delay and destroy lists hold
 * weak references that are locked just before use, so callbacks may create or destroy objects in
 * the middle of a pass. lookMark and hitTest walk the same tree, one to fingerprint the picture,
 * the other to find what a tap lands on.
 */
#include "engine/scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/drawables.h"
#include "engine/log.h"
#include "engine/look_hash.h"
#include "engine/object_ref.h"
#include "engine/scroll_view.h"

namespace tess {
namespace {

// Scene time is a sum of float frame times; this keeps a delay that should end
// exactly on a frame from slipping to the next one.
constexpr double TIME_EPSILON = 1e-6;

}  // namespace

Scene::Scene(SceneServices services) : services_(std::move(services)) {}

Scene::~Scene() {
    // Children before parents, so no component outlives the object above it.
    while (!roots_.empty()) roots_.pop_back();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent && !parent->isDestroyed()) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

GameObject& Scene::instantiate(const Template& build, std::string name, GameObject* parent) {
    GameObject& root = createObject(std::move(name), parent);
    build(root);
    return root;
}

GameObject* Scene::find(std::string_view path) const {
    // For "Menu/Play/Icon" the head is "Menu" and findChild gets "Play/Icon". The first live root
    // with the head's name decides: if the rest is not below it, later roots of that name are not
    // tried.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->isDestroyed() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        return root->findChild(path.substr(slash + 1));
    }
    return nullptr;
}

void Scene::step(float dt) {
    // Counted first, so an action scheduled anywhere in this step carries this number and
    // runDueActions leaves it for a later step.
    ++frame_;
    deltaTime_ = dt;
    time_ += dt;
    // The log's lines say when on this clock too.
    setLogGameClock(time_);
    deliverEvents();
    startComponents();
    updateComponents(dt);
    runDueActions();
    removeDestroyed();
}

namespace {

void describeObject(const GameObject& object, LookHasher& look) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    look.addIdentity(&object);
    look.add(object.localPosition());
    look.add(object.localEulerAngles());
    look.add(object.localScale());
    for (const auto& component : object.components()) {
        look.add(component->enabled());
        if (component->enabled()) component->describeLook(look);
    }
    // Closes the object, so its children cannot pass for its next sibling's.
    look.add(static_cast<uint64_t>(object.children().size()));
    for (const auto& child : object.children()) describeObject(*child, look);
}

}  // namespace

LookMark Scene::lookMark() const {
    LookHasher look;
    for (const auto& root : roots_) describeObject(*root, look);
    // The input count sits beside the hash, so the mark moves on with every delivered input even
    // when the hash stays the same.
    return {look.value(), inputsDelivered_};
}

template <class Fn>
void Scene::forEachLiveComponent(Fn&& fn) {
    // Components added while iterating wait for the next pass.
    const size_t count = components_.size();
    // The reference is locked afresh at each index because fn may add components and move the
    // vector's storage.
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Component> component = components_[i].lock();
        if (component && component->isActiveAndEnabled()) fn(*component);
    }
}

void Scene::queueTap(Vec2 worldPoint) {
    events_.push_back({Event::Kind::Tap, worldPoint, 0});
}
void Scene::queueKey(int key) {
    events_.push_back({Event::Kind::Key, {}, key});
}
void Scene::queuePause(bool paused) {
    events_.push_back({Event::Kind::Pause, {}, paused});
}
void Scene::queueFocus(bool focused) {
    events_.push_back({Event::Kind::Focus, {}, focused});
}

void Scene::queuePointerDown(Vec2 worldPoint) {
    events_.push_back({Event::Kind::PointerDown, worldPoint});
}
void Scene::queuePointerMove(Vec2 worldPoint) {
    events_.push_back({Event::Kind::PointerMove, worldPoint});
}
void Scene::queuePointerUp() {
    events_.push_back({Event::Kind::PointerUp});
}
void Scene::queueWheel(Vec2 worldPoint, float steps) {
    events_.push_back({Event::Kind::Wheel, worldPoint, 0, steps});
}

bool Scene::isDrag(Vec2 from, Vec2 to) {
    return std::hypot(to.x - from.x, to.y - from.y) > DRAG_THRESHOLD;
}

void Scene::deliverTap(Vec2 worldPoint) {
    if (GameObject* hit = hitTest(worldPoint)) press(*hit);
}

void Scene::press(GameObject& object) {
    const ObjectRef target(&object);
    // A handler may destroy the object or add components, so target and the size are asked again
    // each round; target is tested first because object may be gone.
    for (size_t i = 0; target && i < object.components().size(); ++i) {
        const std::shared_ptr<Component> c = object.components()[i];
        if (c->isActiveAndEnabled()) c->onTap();
    }
}

ScrollView* Scene::scrollViewAt(Vec2 worldPoint) const {
    for (GameObject* o = hitTest(worldPoint); o; o = o->parent()) {
        ScrollView* view = o->getComponent<ScrollView>();
        if (view && view->isActiveAndEnabled()) return view;
    }
    return nullptr;
}

void Scene::pointerDown(Vec2 worldPoint) {
    heldPointer_.reset();
    ScrollView* view = scrollViewAt(worldPoint);
    // Outside a scroll view the press acts at once. Inside one it is held, since only the later
    // movement tells a tap from a drag.
    if (!view) {
        deliverTap(worldPoint);
        return;
    }
    heldPointer_ = HeldPointer{worldPoint, worldPoint, view};
}

void Scene::pointerMove(Vec2 worldPoint) {
    if (!heldPointer_) return;
    HeldPointer& held = *heldPointer_;
    // Until the threshold is passed, last stays at the start, so the first dragBy covers the whole
    // distance since the press. Once dragging, returning near the start does not make it a tap
    // again.
    if (!held.dragging && !isDrag(held.start, worldPoint)) return;
    held.dragging = true;
    if (ScrollView* view = held.scrollView.get()) view->dragBy(worldPoint.y - held.last.y);
    held.last = worldPoint;
}

void Scene::pointerUp() {
    if (!heldPointer_) return;
    // Copied before the reset, which would destroy it. The tap goes to where the press began, not
    // to where the finger ended.
    const HeldPointer held = *heldPointer_;
    heldPointer_.reset();
    // With the scroll view gone, whatever is now under the press was never pressed.
    if (!held.dragging && held.scrollView) deliverTap(held.start);
}

void Scene::deliverEvents() {
    deliveringEvents_.clear();
    // Events queued by a handler land in the emptied events_ and wait for the next step, leaving
    // the list being walked undisturbed.
    std::swap(deliveringEvents_, events_);
    inputsDelivered_ += deliveringEvents_.size();
    for (const Event& event : deliveringEvents_) {
        switch (event.kind) {
            case Event::Kind::Tap:
                deliverTap(event.point);
                break;
            case Event::Kind::PointerDown:
                pointerDown(event.point);
                break;
            case Event::Kind::PointerMove:
                pointerMove(event.point);
                break;
            case Event::Kind::PointerUp:
                pointerUp();
                break;
            case Event::Kind::Wheel:
                if (ScrollView* view = scrollViewAt(event.point)) view->scrollWheel(event.amount);
                break;
            case Event::Kind::Key:
                forEachLiveComponent([&](Component& c) { c.onKeyDown(event.value); });
                break;
            case Event::Kind::Pause:
                // Stored before anyone is told. Components not yet started are skipped here and
                // learn the state when startComponents starts them.
                paused_ = event.value != 0;
                forEachLiveComponent([&](Component& c) {
                    if (c.started_) c.onApplicationPause(paused_);
                });
                break;
            case Event::Kind::Focus:
                focused_ = event.value != 0;
                forEachLiveComponent([&](Component& c) {
                    if (c.started_) c.onApplicationFocus(focused_);
                });
                break;
        }
    }
}

// The first sorted entries must already be in order; just the rest is sorted and then merged in.
// Orders 2, 5, 9, 4, 3 with sorted = 3 become 2, 5, 9 and 3, 4, then 2, 3, 4, 5, 9.
void Scene::sortByCreation(std::vector<Listed>& list, size_t sorted) {
    if (sorted >= list.size()) return;
    const auto byCreation = [](const Listed& a, const Listed& b) {
        return a.creationOrder < b.creationOrder;
    };
    const auto middle = list.begin() + static_cast<ptrdiff_t>(sorted);
    std::sort(middle, list.end(), byCreation);
    std::inplace_merge(list.begin(), middle, list.end(), byCreation);
}

void Scene::startComponents() {
    if (toStart_.empty()) return;
    sortByCreation(toStart_, 0);
    // Components added while starting wait for the next pass.
    const size_t count = toStart_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Component> c = toStart_[i].component.lock();
        if (!c) continue;
        // Cleared even when the component cannot start now: it leaves the list below, and
        // noteActivated must be able to enlist it again.
        c->queuedToStart_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before start(), so an enlist call from inside it goes to the update list instead of
        // queueing a second start.
        c->started_ = true;
        c->start();
        // A component meets the app as it is: one that starts while the app is
        // away hears that it left, and nothing about leaving before its start.
        if (!focused_) c->onApplicationFocus(false);
        if (paused_) c->onApplicationPause(true);
        enlist(*c);
    }
    toStart_.erase(toStart_.begin(), toStart_.begin() + static_cast<ptrdiff_t>(count));
}

void Scene::updateComponents(float dt) {
    sortByCreation(toUpdate_, toUpdateInOrder_);
    const size_t count = toUpdate_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Component> c = toUpdate_[i].component.lock();
        if (c && !c->asleep_ && c->isActiveAndEnabled()) c->update(dt);
        // Asleep or inactive, it leaves the list until woken or activated.
        if (c && !c->asleep_ && c->isActiveAndEnabled()) continue;
        if (c) c->queuedToUpdate_ = false;
        // An emptied reference counts as expired, so the erase below removes it together with
        // those whose component is gone.
        toUpdate_[i].component.reset();
    }
    std::erase_if(toUpdate_, [](const Listed& listed) { return listed.component.expired(); });
    toUpdateInOrder_ = toUpdate_.size();
}

// Sends a component to the list its state calls for. The two queued flags keep it from being
// listed twice, and an asleep one stays out until enlisted again awake.
void Scene::enlist(Component& component) {
    if (!component.started_) {
        if (component.queuedToStart_) return;
        component.queuedToStart_ = true;
        toStart_.push_back({component.creationOrder_, component.weak_from_this()});
        return;
    }
    if (component.asleep_ || component.queuedToUpdate_) return;
    component.queuedToUpdate_ = true;
    toUpdate_.push_back({component.creationOrder_, component.weak_from_this()});
}

void Scene::noteActivated(GameObject& object) {
    // An object under a switched-off parent has nothing to enlist yet. Below it, a switched-off
    // child is passed over with its whole subtree.
    if (!object.activeInHierarchy()) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& component : o->components()) {
            if (component->enabled()) enlist(*component);
        }
        for (const auto& child : o->children()) {
            if (child->activeSelf() && !child->isDestroyed()) stack.push_back(child.get());
        }
    }
}

// The owner's epoch is stored with the action, and runDueActions drops the action if the epoch has
// changed by then. With a delay of 0 set in frame 7, the action runs in frame 8 at the earliest.
void Scene::scheduleAfter(Component& owner, float seconds, std::function<void()> action) {
    delayed_.push_back({owner.weak_from_this(), owner.epoch_, time_ + seconds, frame_,
                        nextSequence_++, std::move(action)});
}

// Carries no frame number, so a delay of 0 set during an update takes effect in the same step.
void Scene::scheduleDestroy(GameObject& object, float seconds) {
    timedDestroys_.push_back({object.weak_from_this(), time_ + seconds});
}

void Scene::runDueActions() {
    running_.clear();
    // An action due at 0.5 runs when time_ has summed to 0.4999995, since 0.5 is within 0.5000005.
    auto isDue = [this](const Delayed& d) {
        return d.frame < frame_ && d.due <= time_ + TIME_EPSILON;
    };
    for (Delayed& d : delayed_) {
        if (isDue(d)) running_.push_back(std::move(d));
    }
    // Moving an action out leaves its due time and frame unchanged, so isDue picks the same
    // entries again.
    std::erase_if(delayed_, isDue);
    std::sort(running_.begin(), running_.end(), [](const Delayed& a, const Delayed& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Delayed& d : running_) {
        // Checked at run time: an earlier action may have destroyed the owner.
        const std::shared_ptr<Component> owner = d.owner.lock();
        if (owner && owner->epoch_ == d.epoch && owner->isActiveAndEnabled()) d.action();
    }
    running_.clear();

    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].due <= time_ + TIME_EPSILON) {
            const std::shared_ptr<GameObject> object = timedDestroys_[i].object.lock();
            timedDestroys_[i] = std::move(timedDestroys_.back());
            timedDestroys_.pop_back();
            if (object) object->destroy();
        } else {
            ++i;
        }
    }
}

void Scene::registerComponent(const std::shared_ptr<Component>& component) {
    component->creationOrder_ = nextCreationOrder_++;
    components_.push_back(component);
    enlist(*component);
}

void Scene::noteDestroyed(GameObject& object) {
    destroyedThisFrame_.push_back(object.weak_from_this());
}

std::shared_ptr<GameObject> Scene::takeRoot(GameObject& object) {
    const auto it = std::find_if(roots_.begin(), roots_.end(),
                                 [&](const auto& root) { return root.get() == &object; });
    // The object has to be a root. Its pointer is taken before the erase so ownership passes to
    // the caller, and the other roots keep their order, which hitTest's visit count depends on.
    std::shared_ptr<GameObject> taken = std::move(*it);
    roots_.erase(it);
    return taken;
}

void Scene::addRoot(std::shared_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
}

void Scene::removeDestroyed() {
    // onDestroy may destroy further objects; those go in the same pass.
    for (size_t i = 0; i < destroyedThisFrame_.size(); ++i) {
        std::shared_ptr<GameObject> object = destroyedThisFrame_[i].lock();
        if (!object) continue;
        std::vector<std::shared_ptr<GameObject>> subtree{object};
        // subtree grows while it is walked, so parents come before their children, and its shared
        // pointers keep everything alive until the last onDestroy has run.
        for (size_t k = 0; k < subtree.size(); ++k) {
            for (const auto& child : subtree[k]->children_) subtree.push_back(child);
        }
        for (const auto& o : subtree) {
            for (const auto& component : o->components_) component->onDestroy();
            destroyedComponents_ += o->components_.size();
        }
        object->detachFromParent();
    }
    destroyedThisFrame_.clear();
    // Compacted once a quarter is gone, so a frame that frees a few objects
    // does not walk every component; an expired entry still holds its
    // component's memory, so not much later.
    if (destroyedComponents_ * 4 < components_.size()) return;
    // With 100 entries, 24 destroyed gives 96 < 100 and waits; 25 gives 100 and compacts.
    std::erase_if(components_, [](const std::weak_ptr<Component>& c) { return c.expired(); });
    destroyedComponents_ = 0;
}

GameObject* Scene::hitTest(Vec2 worldPoint) const {
    GameObject* best = nullptr;
    DrawOrder bestOrder{};
    int64_t visit = 0;
    // Taps go to what is drawn on top, so they follow the sorting groups too.
    std::function<void(GameObject&, const SortingGroup*)> visitObject =
        [&](GameObject& o, const SortingGroup* group) {
            if (o.isDestroyed() || !o.activeSelf()) return;
            ++visit;
            // The outermost enabled group governs everything below it, so a nested group is not
            // looked up once one is set.
            if (!group) {
                const SortingGroup* own = o.getComponent<SortingGroup>();
                if (own && own->enabled()) group = own;
            }
            const BoxCollider* collider = o.getComponent<BoxCollider>();
            if (collider && collider->enabled() && collider->contains(worldPoint)) {
                // The collider may sit on a parent of the picture, so a drawable found through the
                // children gives the depth; without one, the group or the visit count does.
                const Drawable* drawable = o.getComponentInChildren<Drawable>();
                const DrawOrder order =
                    drawable ? drawable->drawOrder(visit, group)
                    : group  ? DrawOrder{group->sortingLayer, group->orderInLayer, 0, 0, visit}
                             : DrawOrder{0, 0, 0, 0, visit};
                if (!best || !(order < bestOrder)) {
                    best = &o;
                    bestOrder = order;
                }
            }
            // What a scroll view holds takes taps only inside its viewport.
            const ScrollView* view = o.getComponent<ScrollView>();
            if (view && view->isActiveAndEnabled() && !view->viewportContains(worldPoint)) return;
            for (const auto& child : o.children()) visitObject(*child, group);
        };
    for (const auto& root : roots_) visitObject(*root, nullptr);
    return best;
}

}  // namespace tess
