/*
 * Runs one test body over a table of popups. Each popup is opened either by tapping a button on
 * the home screen or by a direct call on the popup manager. The body then compares its title and
 * detail text, checks that a popup counts as hovering, taps Close and expects the home screen with
 * nothing left open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow_rig.h"
#include "ui/buy_item_popup.h"
#include "ui/stand_in_popups.h"

namespace tess::flow_test {
namespace {

struct StandInCase {
    const char* name;
    // The home screen's button that opens it, or none: opened by another popup.
    const char* homeButton;
    // Called only when homeButton is null, so a case that names a button can leave it empty.
    // Calling an empty std::function would throw.
    std::function<void(PopupManager&)> open;
    const char* title;
    const char* detail;
};

class StandInPopupTest : public GameFlowTest, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(StandInPopupTest, OpensAsARealPopupThatSaysWhatItIsAndCloses) {
    launchHome();
    if (GetParam().homeButton) {
        tap(GetParam().homeButton);
    } else {
        GetParam().open(popups());
    }
    const std::vector<Popup*> open = openPopups();
    // Fatal rather than an EXPECT, because front() on an empty vector is undefined.
    ASSERT_EQ(open.size(), 1u);
    const Popup& popup = *open.front();
    EXPECT_EQ(titleOf(popup), GetParam().title);
    EXPECT_EQ(child(popup.gameObject(), "Panel/Detail").getComponent<TextLabel>()->text,
              GetParam().detail);
    EXPECT_TRUE(popups().hasPopupHovering());

    tapOnPopup(popup, "Close");
    frames(1);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_FALSE(popups().hasPopupHovering());
    EXPECT_TRUE(onHome());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StandInPopupTest,
    ::testing::Values(StandInCase{"Spin", "Spin", nullptr, "LUCKY SPIN", ""},
                      StandInCase{"UnlimitedTime", "UnlimitedTime", nullptr, "UNLIMITED TIME", ""},
                      StandInCase{"Noads", "Noads", nullptr, "NO ADS", ""},
                      StandInCase{"Daily", nullptr, [](PopupManager& p) { p.showDailyReward(3); },
                                  "DAILY REWARD", "Day 3"},
                      StandInCase{"BuyItem", nullptr,
                                  [](PopupManager& p) { p.showBuyItem(BuyItemPopup::ITEM_SWAP); },
                                  "BUY BOOSTER", "Swap"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tess::flow_test
