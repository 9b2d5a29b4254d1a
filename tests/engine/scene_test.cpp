/*
 * Exercises Scene's frame loop and object tree: start and update calls, delayed actions, deferred
 * destruction, references that go empty, lookup by path, activity and transforms. Game time moves
 * through scene.step, so tests that depend on it schedule or change something, step a known number
 * of times and read the outcome. Probe writes its callbacks to a journal as strings such as
 * p.start; comparing the whole vector checks their order and their count together.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object_ref.h"

namespace tess {
namespace {

// Records its lifecycle calls into a shared journal.
class Probe : public MBehaviour {
  public:
    explicit Probe(std::vector<std::string>& journal, std::string tag = "p")
        : journal_(journal), tag_(std::move(tag)) {}
    void start() override { journal_.push_back(tag_ + ".start"); }
    void update(float) override { journal_.push_back(tag_ + ".update"); }
    void onDestroy() override { journal_.push_back(tag_ + ".destroy"); }

  private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

class SceneTest : public ::testing::Test {
  protected:
    Scene scene;
    std::vector<std::string> journal;
};

TEST_F(SceneTest, StartRunsOnceBeforeFirstUpdateAndDestroyAtEndOfFrame) {
    GameObject& o = scene.createObject("o");
    o.addComponent<Probe>(journal);
    scene.step(0.1f);
    scene.step(0.1f);
    // Marks the object at once but leaves it in memory, so isDestroyed can still be asked. The
    // next step calls onDestroy without another update and releases the object, after which o must
    // not be used.
    o.destroy();
    EXPECT_TRUE(o.isDestroyed());
    scene.step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.start", "p.update", "p.update", "p.destroy"}));
    EXPECT_EQ(scene.find("o"), nullptr);
}

TEST_F(SceneTest, DelayedActionNeverRunsInTheFrameItWasScheduled) {
    GameObject& o = scene.createObject("o");
    auto& probe = o.addComponent<Probe>(journal);
    std::vector<uint64_t> ranAt;
    probe.doSmthAfter(0.0f, [&] { ranAt.push_back(scene.frameCount()); });
    probe.doSmthAfter(0.25f, [&] { ranAt.push_back(scene.frameCount()); });
    for (int i = 0; i < 5; ++i) scene.step(0.1f);
    // Delay 0 waits for the next frame; 0.25 s elapses during frame 3 (t = 0.3).
    EXPECT_EQ(ranAt, (std::vector<uint64_t>{1, 3}));
}

TEST_F(SceneTest, DelayedActionScheduledByAnotherWaitsForALaterFrame) {
    GameObject& o = scene.createObject("o");
    auto& probe = o.addComponent<Probe>(journal);
    std::vector<uint64_t> ranAt;
    probe.doSmthAfter(0.0f, [&] {
        ranAt.push_back(scene.frameCount());
        // Already due when it is scheduled, yet it has to wait for frame 2. Were it run in the
        // same pass, an action that keeps rescheduling itself with no delay would stop the frame
        // from ending.
        probe.doSmthAfter(0.0f, [&] { ranAt.push_back(scene.frameCount()); });
    });
    scene.step(0.016f);
    scene.step(0.016f);
    EXPECT_EQ(ranAt, (std::vector<uint64_t>{1, 2}));
}

TEST_F(SceneTest, DelayedActionsRunInOrderOfTheirTime) {
    auto& probe = scene.createObject("o").addComponent<Probe>(journal);
    std::string order;
    probe.doSmthAfter(0.3f, [&] { order += "c"; });
    probe.doSmthAfter(0.1f, [&] { order += "a"; });
    probe.doSmthAfter(0.1f, [&] { order += "b"; });
    // One long step makes all three due together. Running them as scheduled would give "cab";
    // sorting by time puts c last, and the tie at 0.1 s keeps a before b.
    scene.step(1.0f);
    EXPECT_EQ(order, "abc");
}

TEST_F(SceneTest, DelayedActionsDieWithDestructionOrDeactivation) {
    GameObject& parent = scene.createObject("parent");
    GameObject& child = scene.createObject("child", &parent);
    auto& onChild = child.addComponent<Probe>(journal);
    auto& onOther = scene.createObject("other").addComponent<Probe>(journal);
    int ran = 0;
    onChild.doSmthAfter(0.5f, [&] { ++ran; });
    onOther.doSmthAfter(0.5f, [&] { ++ran; });
    scene.step(0.1f);
    parent.setActive(false);  // deactivating an ancestor is enough
    onOther.gameObject().destroy();
    scene.step(0.1f);
    // Reactivation must not bring the action back: the loop below runs to about 1.2 s, well past
    // the 0.5 s it was due at.
    parent.setActive(true);
    for (int i = 0; i < 10; ++i) scene.step(0.1f);
    EXPECT_EQ(ran, 0);
}

TEST_F(SceneTest, ReferencesToDestroyedThingsReadAsNone) {
    GameObject& o = scene.createObject("o");
    auto& probe = o.addComponent<Probe>(journal);
    const ObjectRef objectRef(&o);
    const ComponentRef<Probe> componentRef(&probe);
    scene.setInstance<Probe>(&probe);
    EXPECT_EQ(objectRef.get(), &o);
    EXPECT_EQ(scene.instance<Probe>(), &probe);
    o.destroy();
    // The references go empty as soon as destroy is called, while the object is still in memory.
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(scene.instance<Probe>(), nullptr);
    scene.step(0.1f);  // memory released: still none, no dangling read
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
}

TEST_F(SceneTest, DestroyAfterWaitsGameTime) {
    GameObject& o = scene.createObject("o");
    const ObjectRef ref(&o);
    o.destroyAfter(2.0f);
    // 19 steps make 1.9 s, just short of the 2 s delay; the step after the loop reaches it.
    for (int i = 0; i < 19; ++i) scene.step(0.1f);
    EXPECT_TRUE(ref);
    scene.step(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, ChildLookupByNameAndPath) {
    GameObject& root = scene.createObject("Root");
    GameObject& a = scene.createObject("A", &root);
    GameObject& b = scene.createObject("B", &a);
    EXPECT_EQ(root.findChild("A"), &a);
    EXPECT_EQ(root.findChild("A/B"), &b);
    // A path given to the scene starts with the top object's own name, while findChild starts
    // below the object it is called on.
    EXPECT_EQ(scene.find("Root/A/B"), &b);
    EXPECT_EQ(root.findChild("Missing"), nullptr);
    EXPECT_EQ(root.findChild("A/Missing"), nullptr);
    root.setChildActive("Missing", false);  // does nothing, does not fail
    b.destroy();
    // No step has run since destroy, so lookup has to pass over objects that are only marked.
    EXPECT_EQ(root.findChild("A/B"), nullptr);
}

TEST_F(SceneTest, InactiveAncestorStopsUpdatesUntilReactivated) {
    GameObject& parent = scene.createObject("parent");
    scene.createObject("child", &parent).addComponent<Probe>(journal, "c");
    parent.setActive(false);
    scene.step(0.1f);
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    // The probe was added before the parent was switched off but had not started, so start was put
    // off, not lost, and comes now ahead of the first update.
    scene.step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.start", "c.update"}));
}

// Allows 1e-4 on each axis, since a turn by 90 degrees in floats need not land on whole numbers.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneTest, WorldTransformComposesParentPositionRotationAndScale) {
    GameObject& parent = scene.createObject("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotationZ(90);
    parent.setLocalScale({2, 2, 1});
    GameObject& child = scene.createObject("child", &parent);
    child.setLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees to
    // (0, 2, 0) and shifts to (10, 2, 0).
    expectNear(child.worldPosition(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child.worldRotationZ(), 90);

    child.setWorldPosition({10, 4, 0});
    // The same steps undone: (10, 4, 0) less the parent's position is (0, 4, 0), turned back it is
    // (4, 0, 0), and halved (2, 0, 0).
    expectNear(child.localPosition(), {2, 0, 0});

    // Re-parenting keeps the place on screen.
    child.setParent(nullptr);
    expectNear(child.worldPosition(), {10, 4, 0});
    EXPECT_FLOAT_EQ(child.worldRotationZ(), 90);
    EXPECT_EQ(scene.find("child"), &child);
}

TEST_F(SceneTest, ComponentsAddedDuringAFrameStartInTheNextPass) {
    GameObject& o = scene.createObject("o");
    struct Spawner : MBehaviour {
        std::vector<std::string>* journal;
        void update(float) override {
            // Adds the probe in the middle of the update pass; the flag keeps it to one, however
            // many frames follow.
            if (!spawned) gameObject().addComponent<Probe>(*journal, "late");
            spawned = true;
        }
        bool spawned = false;
    };
    // Has to be set before the first step, because update follows this pointer.
    o.addComponent<Spawner>().journal = &journal;
    scene.step(0.1f);
    EXPECT_TRUE(journal.empty());
    scene.step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "late.update"}));
}

}  // namespace
}  // namespace tess
