/*
 * Drives the popup manager inside a launched services rig and checks how popups open, stack,
 * receive their data and leave. Templates are callbacks that fill a fresh root object, so each
 * test chooses which popup component, if any, the manager finds there. The fakes write every call
 * they get into the fixture's journal, which makes the order of data and start visible. Requests
 * with no template to open them are checked through the manager's last-request accessors and the
 * log. The gold bar tests follow a request counter that is separate from the popup list.
 */
#include "ui/popup_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "services/services_rig.h"
#include "ui/buy_item_popup.h"
#include "ui/level_result_popup.h"

namespace tess {
namespace {

using services_test::ServicesRig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing to Popup; it only gives a template a concrete component to attach, which the
// manager needs before it accepts the root.
class PlainPopup : public Popup {};

// Notes what the manager handed it and when it started.
class FakeResultPopup : public LevelResultPopup {
  public:
    explicit FakeResultPopup(std::vector<std::string>& journal) : journal_(journal) {}
    void showData(const BoardJson& level, int32_t star, int32_t starCount, int32_t comboCount,
                  int32_t playingTime) override {
        // The fields are joined in parameter order, so a swapped argument changes the text: level
        // 3 with 3, 80, 12 and 65 gives "showData 3 3 80 12 65".
        journal_.push_back("showData " + std::to_string(level.index) + " " + std::to_string(star) +
                           " " + std::to_string(starCount) + " " + std::to_string(comboCount) +
                           " " + std::to_string(playingTime));
    }
    void showFailed(int32_t levelIndex) override {
        journal_.push_back("showFailed " + std::to_string(levelIndex));
    }
    // Replaces the base start without calling it, so only the moment of the call is recorded.
    void start() override { journal_.push_back("start"); }

  private:
    std::vector<std::string>& journal_;
};

class FakeBuyItemPopup : public BuyItemPopup {
  public:
    explicit FakeBuyItemPopup(std::vector<std::string>& journal) : journal_(journal) {}
    void show(int32_t type) override { journal_.push_back("show " + std::to_string(type)); }

  private:
    std::vector<std::string>& journal_;
};

class PopupManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.launch();
        // Only pause and setting get a template here. Tests of other popups set their own or rely
        // on there being none.
        rig.popups().templatePause = [](GameObject& root) { root.addComponent<PlainPopup>(); };
        rig.popups().templateSetting = [](GameObject& root) { root.addComponent<PlainPopup>(); };
        rig.step();
    }
    PopupManager& manager() const { return rig.popups(); }
    // Looks the object up on each call and dereferences the result unchecked, so it must not be
    // called once "Popups" has been destroyed and stepped away.
    GameObject& popupsParent() const { return *manager().gameObject().findChild("Popups"); }

    ServicesRig rig;
    // Declared after the rig and so destroyed before it. Fakes still alive in the rig at teardown
    // hold a reference to it and must not write from a destructor.
    std::vector<std::string> journal;
};

TEST_F(PopupManagerTest, PopupsStackUnderPopupsAndHoverUntilTheLastIsDestroyed) {
    EXPECT_FALSE(manager().hasPopupHovering());
    manager().showPause();
    manager().showSetting();
    ASSERT_EQ(manager().listPopup().size(), 2u);
    EXPECT_EQ(popupsParent().children().size(), 2u);
    EXPECT_EQ(popupsParent().children()[0]->name(), "PopupPause");
    // Raw pointers taken while both popups are open. The pause pointer is not used again after its
    // hide, while the setting pointer later identifies the survivor.
    Popup* pause = manager().listPopup()[0].get();
    Popup* setting = manager().listPopup()[1].get();
    EXPECT_EQ(&pause->gameObject(), popupsParent().children()[0].get());

    pause->hide();
    rig.step();
    EXPECT_TRUE(manager().hasPopupHovering());
    ASSERT_EQ(manager().listPopup().size(), 1u);
    EXPECT_EQ(manager().listPopup()[0].get(), setting);

    setting->hide();
    EXPECT_FALSE(manager().hasPopupHovering());  // as soon as it is destroyed
    rig.step();
    EXPECT_THAT(manager().listPopup(), IsEmpty());
}

TEST_F(PopupManagerTest, APopupDestroyedWithItsParentLeavesTheList) {
    manager().showPause();
    manager().showSetting();
    // Destroys the second root directly instead of calling hide, so the list has to follow the
    // object's destruction and not just the popup's own closing path.
    popupsParent().children()[1]->destroy();
    rig.step();
    ASSERT_EQ(manager().listPopup().size(), 1u);
    EXPECT_EQ(&manager().listPopup()[0]->gameObject(), popupsParent().children()[0].get());

    popupsParent().destroy();
    rig.step();
    EXPECT_FALSE(manager().hasPopupHovering());
    EXPECT_THAT(manager().listPopup(), IsEmpty());
}

TEST_F(PopupManagerTest, NothingOpensWithoutATemplateAPopupComponentOrThePopupsObject) {
    manager().showNoads();  // no template set
    // This template leaves the root empty, so the manager has a template to run but no popup to
    // list.
    manager().templateSpin = [](GameObject&) {};
    LogCapture log;
    manager().showSpin();
    EXPECT_TRUE(log.contains("PopupSpin has no popup component"));
    // The step lets a rejected root be removed before the children are counted; the test does not
    // demand that it vanishes within showSpin.
    rig.step();
    EXPECT_THAT(popupsParent().children(), IsEmpty());

    popupsParent().destroy();
    rig.step();
    // Pause does have a template from SetUp, so the absent parent is what stops it. The log
    // capture opened earlier is still in scope and catches the message.
    manager().showPause();
    EXPECT_TRUE(log.contains("No \"Popups\" object"));
    EXPECT_FALSE(manager().hasPopupHovering());
}

TEST_F(PopupManagerTest, WithoutAResultTemplateTheRequestIsRecordedAndNothingHovers) {
    LogCapture log;
    BoardJson level;
    level.index = 6;
    // All the numbers differ, so a field stored in the wrong place would fail one of the checks
    // below. The failed request uses level 8 to stay distinct from the completed level 6.
    manager().showLevelComplete(level, 2, 57, 9, 41);
    manager().showLevelFailed(8);
    ASSERT_TRUE(manager().lastLevelComplete().has_value());
    const LevelCompleteRequest& request = *manager().lastLevelComplete();
    EXPECT_EQ(request.level.index, 6);
    EXPECT_EQ(request.star, 2);
    EXPECT_EQ(request.starCount, 57);
    EXPECT_EQ(request.comboCount, 9);
    EXPECT_EQ(request.playingTime, 41);
    EXPECT_EQ(manager().lastLevelFailed(), 8);
    EXPECT_TRUE(log.contains("showLevelComplete level 6 star 2 starCount 57 combo 9 seconds 41"));
    EXPECT_TRUE(log.contains("showLevelFailed level 8"));
    EXPECT_FALSE(manager().hasPopupHovering());
}

TEST_F(PopupManagerTest, TheResultPopupHasItsDataBeforeItStarts) {
    // One template serves both outcomes: the completed and the failed request each build their own
    // popup from it.
    manager().templateComplete = [this](GameObject& root) {
        root.addComponent<FakeResultPopup>(journal);
    };
    BoardJson level;
    level.index = 3;
    manager().showLevelComplete(level, 3, 80, 12, 65);
    // Both requests are made before any step. The journal therefore shows both data calls first,
    // made during the requests, and then one start per popup from the step.
    manager().showLevelFailed(4);
    EXPECT_TRUE(manager().hasPopupHovering());
    rig.step();
    EXPECT_THAT(journal, ElementsAre("showData 3 3 80 12 65", "showFailed 4", "start", "start"));
    EXPECT_EQ(manager().listPopup().size(), 2u);
}

TEST_F(PopupManagerTest, TheBuyItemRequestReachesThePurchasePopupOrIsRecorded) {
    // With no template set, the item type is still kept; ITEM_SWAP has the value 2.
    manager().showBuyItem(BuyItemPopup::ITEM_SWAP);
    EXPECT_EQ(manager().lastBuyItem(), 2);
    EXPECT_FALSE(manager().hasPopupHovering());

    manager().templateBuyItem = [this](GameObject& root) {
        root.addComponent<FakeBuyItemPopup>(journal);
    };
    manager().showBuyItem(BuyItemPopup::ITEM_DEFUSE);
    // No step has run since the request, so the type must reach the popup within showBuyItem
    // itself.
    EXPECT_THAT(journal, ElementsAre("show 4"));
    EXPECT_TRUE(manager().hasPopupHovering());
}

TEST_F(PopupManagerTest, TheGoldBarStaysWhileAnyRequestIsOpenAndTheCountNeverGoesNegative) {
    GameObject& bar = *manager().goldBar.get();
    EXPECT_FALSE(bar.activeSelf());  // released once at start
    EXPECT_EQ(manager().goldBarRequestCount(), 0);

    // The count goes 0, 1, 2 and back to 1, so the bar is still shown after the first hide; the
    // second hide brings it to 0.
    manager().requestShowGoldBar();
    manager().requestShowGoldBar();
    manager().requestHideGoldBar();
    EXPECT_TRUE(bar.activeSelf());
    manager().requestHideGoldBar();
    EXPECT_FALSE(bar.activeSelf());
    // One hide too many must leave the count at 0. If it fell to -1, the next show would only
    // bring it back to 0 and the bar would stay hidden.
    manager().requestHideGoldBar();
    EXPECT_EQ(manager().goldBarRequestCount(), 0);
    manager().requestShowGoldBar();
    EXPECT_TRUE(bar.activeSelf());
}

}  // namespace
}  // namespace tess
