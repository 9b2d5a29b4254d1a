// A frame walks only the components that may start or update in it: those
// asleep, inactive or disabled are left out until woken, activated or enabled,
// and what comes back keeps its place in the creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace tess {
namespace {

// Updates for as many frames as it is given, then sleeps until woken.
class Napper : public Component {
  public:
    Napper(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(tag) {}
    void start() override { journal_.push_back(tag_ + ".start"); }
    // With framesLeft at 1 the update is still journalled and the component sleeps afterwards, so
    // the frame that uses up the count is the last one it shows in.
    void update(float) override {
        journal_.push_back(tag_ + ".update");
        if (--framesLeft <= 0) sleep();
    }
    // The count is refilled along with the wake. Woken with the count still at 0, it would drop to
    // -1 on the next update and sleep again after that single frame.
    void workFor(int frames) {
        framesLeft = frames;
        wake();
    }
    int framesLeft = 1000;

  private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

class Starter : public Component {
  public:
    int starts = 0;
    void start() override { ++starts; }
};

class FramePassesTest : public ::testing::Test {
  protected:
    Napper& napper(GameObject& o, const std::string& tag) {
        return o.addComponent<Napper>(journal, tag);
    }
    // Clearing first makes the returned copy hold the calls of this one step alone, in the order
    // they ran.
    std::vector<std::string> frame() {
        journal.clear();
        scene.step(0.1f);
        return journal;
    }

    Scene scene;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(FramePassesTest, ASleepingComponentIsSkippedUntilWokenThenUpdatesInCreationOrder) {
    GameObject& o = scene.createObject("o");
    napper(o, "a");
    Napper& b = napper(o, "b");
    napper(o, "c");
    // The count goes from 1 to 0 in the first frame, so b sleeps from the second one on.
    b.framesLeft = 1;
    // The starts of all three come before the first update, rather than each component starting
    // and updating in turn.
    EXPECT_EQ(frame(),
              (Journal{"a.start", "b.start", "c.start", "a.update", "b.update", "c.update"}));
    EXPECT_EQ(frame(), (Journal{"a.update", "c.update"}));
    EXPECT_EQ(frame(), (Journal{"a.update", "c.update"}));
    b.workFor(2);
    // Although b was woken last, it returns between a and c. Its count goes from 2 to 1 here and
    // to 0 in the next frame, so the third frame is without it again.
    EXPECT_EQ(frame(), (Journal{"a.update", "b.update", "c.update"}));
    EXPECT_EQ(frame(), (Journal{"a.update", "b.update", "c.update"}));
    EXPECT_EQ(frame(), (Journal{"a.update", "c.update"}));
}

TEST_F(FramePassesTest, WokenWhileInactiveItUpdatesOnlyOnceActiveAgain) {
    GameObject& parent = scene.createObject("parent");
    Napper& n = napper(scene.createObject("child", &parent), "n");
    n.framesLeft = 1;
    frame();
    parent.setActive(false);
    // The wake arrives while the parent is inactive and must not be lost: nothing wakes n again
    // after the parent is activated.
    n.workFor(5);
    EXPECT_EQ(frame(), Journal{});
    parent.setActive(true);
    EXPECT_EQ(frame(), Journal{"n.update"});
}

TEST_F(FramePassesTest, ADeactivatedComponentComesBackWithItsObject) {
    // By the object, an ancestor, a move under an active parent, or its own flag.
    GameObject& top = scene.createObject("top");
    GameObject& mid = scene.createObject("mid", &top);
    GameObject& leaf = scene.createObject("leaf", &mid);
    GameObject& shelf = scene.createObject("shelf");
    Napper& n = napper(leaf, "n");
    // This frame uses up n.start, so a second start later on would show in the journals compared
    // below.
    frame();

    leaf.setActive(false);
    EXPECT_EQ(frame(), Journal{});
    leaf.setActive(true);
    EXPECT_EQ(frame(), Journal{"n.update"});

    top.setActive(false);
    EXPECT_EQ(frame(), Journal{});
    top.setActive(true);
    EXPECT_EQ(frame(), Journal{"n.update"});

    shelf.setActive(false);
    // No flag on leaf, mid or top changes here; leaf drops out purely because its new ancestor
    // shelf is inactive.
    mid.setParent(&shelf);
    EXPECT_EQ(frame(), Journal{});
    mid.setParent(&top);
    EXPECT_EQ(frame(), Journal{"n.update"});

    n.setEnabled(false);
    EXPECT_EQ(frame(), Journal{});
    n.setEnabled(true);
    EXPECT_EQ(frame(), Journal{"n.update"});
}

TEST_F(FramePassesTest, ComponentsOutOfTheTreeStartOnceWhenTheyFirstShow) {
    GameObject& hidden = scene.createObject("hidden");
    hidden.setActive(false);
    // Both mid and deep are active themselves, so what holds the component back is the flag of
    // hidden, two levels up.
    GameObject& deep = scene.createObject("deep", &scene.createObject("mid", &hidden));
    auto& inDeep = deep.addComponent<Starter>();
    auto& disabled = scene.createObject("shown").addComponent<Starter>();
    disabled.setEnabled(false);
    for (int i = 0; i < 3; ++i) scene.step(0.1f);
    EXPECT_EQ(inDeep.starts, 0);
    EXPECT_EQ(disabled.starts, 0);

    hidden.setActive(true);
    disabled.setEnabled(true);
    scene.step(0.1f);
    EXPECT_EQ(inDeep.starts, 1);
    EXPECT_EQ(disabled.starts, 1);

    // Hidden and shown again, a started component does not start again.
    hidden.setActive(false);
    scene.step(0.1f);
    hidden.setActive(true);
    // Off and on again with no step between, unlike hidden, which spends a whole frame inactive.
    disabled.setEnabled(false);
    disabled.setEnabled(true);
    scene.step(0.1f);
    EXPECT_EQ(inDeep.starts, 1);
    EXPECT_EQ(disabled.starts, 1);
}

TEST_F(FramePassesTest, ADestroyedSleeperIsNeitherWokenNorUpdated) {
    GameObject& o = scene.createObject("o");
    Napper& n = napper(o, "n");
    n.framesLeft = 1;
    frame();
    o.destroy();
    // The wake falls between destroy and the next step, where it could put the component back
    // among those to update. The second frame would catch one that came back a step late.
    n.workFor(3);
    EXPECT_EQ(frame(), Journal{});
    EXPECT_EQ(frame(), Journal{});
}

}  // namespace
}  // namespace tess
