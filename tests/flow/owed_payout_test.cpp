/*
 * Checks that rewards recorded as owed in the preferences reach the player once and no more. A
 * test writes the debts before launching; the first screen then adds them to the gold and booster
 * counts, clears the record and shows a short notice, so a second launch finds nothing left. The
 * last test covers a debt that is partly paid by landed coins when the rest is settled.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow_rig.h"
#include "state/owed_record.h"
#include "ui/notice_popup.h"
#include "ui/owed_rewards.h"
#include "ui/play_ui.h"
#include "ui/ui_manager.h"

namespace tess::flow_test {
namespace {

// What an ended process left owed, met by the next launch.
class OwedPayoutTest : public GameFlowTest {
  protected:
    // No launch here: each test first writes what is owed, then launches, because the payout
    // happens on the first screen.
    void SetUp() override { prefs->writeInt(keys::CURRENT_GOLD, 300); }
    // Looks at the last opened popup alone; null if none is open or if that one is of another
    // type.
    const NoticePopup* notice() const {
        const std::vector<Popup*> open = openPopups();
        return open.empty() ? nullptr : dynamic_cast<const NoticePopup*>(open.back());
    }
};

TEST_F(OwedPayoutTest, TheFirstScreenPaysWhatWasOwedOnceWithItsSoundsAndALine) {
    // 300 saved plus 120 owed makes 420. No booster counts are saved, so the owed ones are added
    // to the defaults.
    prefs->writeInt(keys::OWED_GOLD, 120);
    prefs->writeInt(keys::OWED_SEARCH, 2);
    prefs->writeInt(keys::OWED_SWAP, 1);
    launchHome();
    ASSERT_TRUE(onHome());
    EXPECT_EQ(game.uiManager->getCurrentGold(), 420);
    EXPECT_EQ(prefs->readInt(keys::CURRENT_GOLD), 420);
    EXPECT_EQ(game.playUi->searchCount(), keys::BOOSTER_SEARCH_COUNT_DEFAULT + 2);
    EXPECT_EQ(prefs->readInt(keys::BOOSTER_SWAP_COUNT), keys::BOOSTER_SWAP_COUNT_DEFAULT + 1);
    for (const Owed kind : OWED_KINDS) EXPECT_EQ(owedAmount(*prefs, kind), 0) << owedKey(kind);
    EXPECT_EQ(soundCount("coin_blast"), 1u);
    EXPECT_EQ(soundCount("eat_star"), 1u);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->title->text, "DELIVERED");
    EXPECT_EQ(notice()->message->text, "From your last game: +120 gold, +2 Search, +1 Swap");

    // The two steps end 0.1 s before and 0.1 s after the notice's time, which pins its length from
    // both sides.
    advance(PAYOUT_NOTICE_SECONDS - 0.1f);
    EXPECT_NE(notice(), nullptr);
    advance(0.2f);
    EXPECT_EQ(notice(), nullptr) << "the line goes by itself";

    launchPastLoading();
    EXPECT_EQ(game.uiManager->getCurrentGold(), 420) << "paid once";
    EXPECT_EQ(game.playUi->searchCount(), keys::BOOSTER_SEARCH_COUNT_DEFAULT + 2);
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(OwedPayoutTest, NothingOrADamagedRecordPaysNothingAndShowsNothing) {
    // Zero means no debt; -40 is a damaged record, which must not lower the balance of 300.
    for (const int32_t saved : {0, -40}) {
        prefs->writeInt(keys::OWED_GOLD, saved);
        launchHome();
        EXPECT_EQ(game.uiManager->getCurrentGold(), 300) << saved;
        EXPECT_EQ(notice(), nullptr) << saved;
        EXPECT_EQ(soundCount("coin_blast"), 0u) << saved;
    }
}

// Coins that landed before the quit are the player's already; only the rest is paid.
TEST_F(OwedPayoutTest, AQuitWithCoinsInFlightPaysTheRestAndNothingTwice) {
    launchHome();
    // The full 150 is recorded before the coins fly. Each landed coin has to take its value off
    // this record, or payAllOwed() would pay it a second time.
    addOwed(*prefs, Owed::Gold, 150);
    prefs->flush();
    game.uiManager->payGoldInCoins({0, 0, 0}, 150, nullptr);
    // Stops at the first landed coin; the limit of 300 frames ends the loop if none lands. The
    // asserts then require a balance strictly between 300 and 450, so that there is a rest to pay.
    for (int i = 0; i < 300 && game.uiManager->getCurrentGold() == 300; ++i) frames(1);
    ASSERT_GT(game.uiManager->getCurrentGold(), 300);
    ASSERT_LT(game.uiManager->getCurrentGold(), 450);
    payAllOwed(*scene);
    EXPECT_EQ(prefs->readInt(keys::CURRENT_GOLD), 450);
    EXPECT_EQ(owedAmount(*prefs, Owed::Gold), 0);
    launchPastLoading();
    EXPECT_EQ(game.uiManager->getCurrentGold(), 450);
}

}  // namespace
}  // namespace tess::flow_test
