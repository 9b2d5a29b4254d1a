// The kill matrix: each way of paying for a reward, ended at every moment a
// process can end. A kill keeps what the last flush saved, so the store is
// relaunched from every flush the flow makes; a clean quit settles what is in
// flight and keeps everything, so the flow is replayed and quit every few
// frames. Either way the relaunched player has the state from before the
// press or the one after the reward, never the cost without the reward.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/home_manager.h"
#include "reward_rig.h"
#include "state/owed_record.h"
#include "ui/buy_item_popup.h"
#include "ui/owed_rewards.h"
#include "ui/popup_box_reward.h"
#include "ui/popup_daily.h"
#include "ui/popup_level_complete.h"

namespace tess::flow_test {
namespace {

using Values = MemoryPrefsStore::Values;
using View = std::map<std::string, int32_t>;

// Both the level showResult() reports and the level whose star mark viewOf() reads, so the two
// must stay the same.
constexpr int32_t LEVEL = 5;
// The rig's clock at launch.
constexpr int32_t NOW = 1'767'268'800;
// Frames between two clean quits of one sweep.
constexpr int QUIT_STRIDE = 7;

// Thrown by wait() when the quit is due and caught in play(), so a flow can be cut off in the
// middle of its steps without checking for it.
struct CleanQuit {};

// What the player owns and what they paid with, as a relaunch reads it.
View viewOf(const PrefsStore& prefs) {
    View view;
    for (const std::string_view key :
         {keys::CURRENT_GOLD, keys::BOOSTER_SEARCH_COUNT, keys::BOOSTER_SWAP_COUNT,
          keys::BOOSTER_CHANGE_COUNT, keys::BOOSTER_DEFUSE_COUNT, keys::CURRENT_UNLIMIT_TIME,
          keys::BUY_COUNT, keys::LAST_FREE_SPIN, keys::LAST_FREE_GOLD, keys::LAST_DAILY_REWARD,
          keys::LAST_DAILY_REWARD_INDEX, keys::CHEST_COLLECT, keys::CHEST_OPEN_COUNT}) {
        // -99 stands for a key that was never written, so an absent value does not pass for one
        // saved as 0.
        view[std::string(key)] = prefs.readInt(key, -99);
    }
    view[keys::starMark(LEVEL)] = prefs.readInt(keys::starMark(LEVEL), -99);
    for (const Owed kind : OWED_KINDS) view[std::string(owedKey(kind))] = owedAmount(prefs, kind);
    return view;
}

// The view a launch on `values` shows once it has paid what is owed.
View paidOut(const Values& values) {
    // Ties each kind of debt to the balance it is paid into; the default is what an unwritten
    // balance counts as before the debt is added.
    struct Balance {
        Owed kind;
        std::string_view key;
        int32_t defaultValue;
    };
    static constexpr Balance BALANCES[] = {
        {Owed::Gold, keys::CURRENT_GOLD, keys::CURRENT_GOLD_DEFAULT},
        {Owed::Search, keys::BOOSTER_SEARCH_COUNT, keys::BOOSTER_SEARCH_COUNT_DEFAULT},
        {Owed::Swap, keys::BOOSTER_SWAP_COUNT, keys::BOOSTER_SWAP_COUNT_DEFAULT},
        {Owed::Change, keys::BOOSTER_CHANGE_COUNT, keys::BOOSTER_CHANGE_COUNT_DEFAULT},
        {Owed::Defuse, keys::BOOSTER_DEFUSE_COUNT, keys::BOOSTER_DEFUSE_COUNT_DEFAULT},
    };
    MemoryPrefsStore store(values);
    for (const Balance& balance : BALANCES) {
        const int32_t owed = owedAmount(store, balance.kind);
        // Skipping keeps an unwritten balance unwritten: writing it back would turn its -99 in the
        // view into the default and make equal players look different.
        if (owed == 0) continue;
        store.writeInt(balance.key, store.readInt(balance.key, balance.defaultValue) + owed);
        store.writeInt(owedKey(balance.kind), 0);
    }
    return viewOf(store);
}

bool nothingOwed(const PrefsStore& prefs) {
    for (const Owed kind : OWED_KINDS) {
        if (owedAmount(prefs, kind) != 0) return false;
    }
    return true;
}

// Flow's action takes a KillMatrix and KillMatrix is parameterised by Flow, so one of them has to
// be declared ahead.
class KillMatrix;

struct Flow {
    const char* name;
    // Saved state on top of a returning player's with 1000 gold.
    std::function<void(PrefsStore&)> saved;
    // From the home screen: the press and all that follows it.
    std::function<void(KillMatrix&)> act;
    // The launch itself pays (the daily reward uses its day on opening).
    bool paidAtLaunch = false;
};

// Runs a flow on a fresh store with play(), noting each flush and any clean quit, and starts the
// game again from such saved values with relaunched(). Flows move time with wait(), press() and
// pressHome(), which are the points where a quit can cut in.
class KillMatrix : public RewardFlowTest, public ::testing::WithParamInterface<Flow> {
  public:
    // Time passes here; a clean quit due in it ends the run.
    void wait(float seconds) {
        // Rounds to the nearest whole frame: wait(FRAME) gives 1.5, cut down to 1, and steps
        // exactly one frame.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            // Uses >= because frames may also pass outside wait(); a quit due at frame 100 that is
            // first looked at on 103 still happens.
            if (quitAtFrame_ && scene->frameCount() >= *quitAtFrame_) throw CleanQuit{};
            frames(1);
        }
    }
    void press(const Popup& popup, std::string_view button) {
        tapOnPopup(popup, button);
        wait(FRAME);
    }
    template <class T>
    T& topPopup() {
        // Needs at least one open popup. A wrong kind throws, and play() does not catch that, so
        // the flow stops there.
        T* popup = dynamic_cast<T*>(openPopups().back());
        if (!popup) throw std::runtime_error("the top popup is not of the expected kind");
        return *popup;
    }
    // A moment between two presses, where a player may leave for good.
    void rest() { run_->between.push_back(paidOut(prefs->values())); }
    void pressHome(std::string_view button) {
        tap(button);
        wait(FRAME);
    }
    using RewardFlowTest::payVideo;
    using RewardFlowTest::popups;
    using RewardFlowTest::setRewardedReady;

  protected:
    struct Run {
        View before;
        // States a player may rest in between two presses, as a launch would pay them.
        std::vector<View> between;
        // Whole copies of the store, one for each flush from the press on, or from the launch for
        // a flow paid there.
        std::vector<Values> flushes;
        // Stays empty when the flow ends before the quit is due, which is how the sweep knows it
        // has covered the whole flow.
        std::optional<Values> quitWith;
    };

    // One run of the flow, quit cleanly at `quitAfterFrames` after the press when given.
    Run play(const Flow& flow, std::optional<uint64_t> quitAfterFrames) {
        prefs = std::make_shared<MemoryPrefsStore>();
        prefs->writeInt(keys::TUT_FINISH, 1);
        prefs->writeInt(keys::CURRENT_GOLD, 1000);
        // Marks the daily reward as just taken so that it stays out of the other flows; the daily
        // flows overwrite this in saved(), which therefore runs after it.
        prefs->writeInt(keys::LAST_DAILY_REWARD, NOW);
        flow.saved(*prefs);
        Run run;
        run_ = &run;
        // Refers to the local run, so onFlush is cleared before play() returns, while prefs lives
        // on.
        const auto record = [&run](const Values& values) { run.flushes.push_back(values); };
        if (flow.paidAtLaunch) {
            // Read ahead of the launch, because here the launch already counts as payment and its
            // own flushes are moments to be killed at.
            run.before = viewOf(*prefs);
            prefs->onFlush = record;
            launch();
        } else {
            launchPastLoading();
            run.before = viewOf(*prefs);
            prefs->onFlush = record;
        }
        quitAtFrame_.reset();
        if (quitAfterFrames) quitAtFrame_ = scene->frameCount() + *quitAfterFrames;
        try {
            // Loading passes inside the try, so quits during it are tested too, and the daily
            // popup has time to open before act() looks for it.
            if (flow.paidAtLaunch) wait(1.1f);
            addAds();
            flow.act(*this);
        } catch (const CleanQuit&) {
            payAllOwed(*scene);
            EXPECT_TRUE(nothingOwed(*prefs)) << "a clean quit settles before it exits";
            // Takes everything in the store, flushed or not, unlike a kill, which gets only the
            // copies made at flushes.
            run.quitWith = prefs->values();
        }
        prefs->onFlush = nullptr;
        quitAtFrame_.reset();
        run_ = nullptr;
        return run;
    }

    // The player a launch on `saved` shows, once past its first screen.
    View relaunched(const Values& saved) {
        prefs = std::make_shared<MemoryPrefsStore>(saved);
        // A returning player's loading may wait for an app-open ad.
        launch();
        for (int i = 0; i < 600 && !onHome(); ++i) frames(1);
        EXPECT_TRUE(onHome());
        advance(0.5f);
        // A launch from before the daily reward opens it again, which owes its day anew.
        const bool dailyOpen = !openPopups().empty() && dynamic_cast<PopupDaily*>(openPopups()[0]);
        if (!dailyOpen) {
            EXPECT_TRUE(nothingOwed(*prefs)) << "the launch pays what was owed";
        }
        // Adds debts that are still open, so a reopened daily reward counts as received, just as
        // it does in the state after the flow.
        return paidOut(prefs->values());
    }

    std::optional<uint64_t> quitAtFrame_;
    Run* run_ = nullptr;
};

std::string describe(const View& view) {
    std::string text;
    for (const auto& [key, value] : view) text += key + "=" + std::to_string(value) + " ";
    return text;
}

TEST_P(KillMatrix, EveryEndingLeavesTheStateBeforeThePressOrAfterTheReward) {
    const Flow& flow = GetParam();
    const Run whole = play(flow, std::nullopt);
    // play() left its store in prefs and the relaunches below replace it, so the state after the
    // flow has to be taken now.
    const View after = viewOf(*prefs);
    ASSERT_NE(whole.before, after) << "the flow paid for nothing";
    ASSERT_TRUE(nothingOwed(*prefs)) << "the uninterrupted flow delivers everything";
    // Counts from the launch, so it is a loose upper bound for the quit offsets, which start
    // later.
    const uint64_t length = scene->frameCount();

    int kills = 0, quits = 0, losses = 0;
    const auto check = [&](const View& seen, const char* how) {
        // Whole views are compared, so a mix fails: gold spent with no booster gained equals
        // neither state.
        if (seen == whole.before || seen == after) return;
        for (const View& resting : whole.between) {
            if (seen == resting) return;
        }
        ++losses;
        ADD_FAILURE() << flow.name << " " << how << ": " << describe(seen) << "\nbefore "
                      << describe(whole.before) << "\nafter  " << describe(after);
    };
    for (const Values& saved : whole.flushes) {
        ++kills;
        check(relaunched(saved), "killed");
    }
    // Tries offsets 0, 7, 14 and so on, each in a full replay, until the flow finishes before its
    // quit is due.
    for (uint64_t frame = 0;; frame += QUIT_STRIDE) {
        const Run cut = play(flow, frame);
        if (!cut.quitWith) break;
        ++quits;
        check(relaunched(*cut.quitWith), "quit");
        ASSERT_LT(frame, length) << "the flow never ends";
    }
    EXPECT_GT(kills, 1);
    std::printf("%s: %d kills, %d clean quits, %d losses\n", flow.name, kills, quits, losses);
}

void oweDailyDay(PrefsStore& prefs, int32_t day) {
    // Ten seconds past the interval, so the reward is due at launch.
    prefs.writeInt(keys::LAST_DAILY_REWARD, NOW - HomeManager::DAILY_REWARD_INTERVAL - 10);
    // The day counts from 1 and is stored two lower, as the last index taken: day 1 stores -1, day
    // 2 stores 0 and day 7 stores 5.
    prefs.writeInt(keys::LAST_DAILY_REWARD_INDEX, day - 2);
}

void showResult(KillMatrix& t) {
    BoardJson record;
    record.index = LEVEL;
    t.popups().showLevelComplete(record, 3, 60, 7, 75);
}

// The result's buttons come only after the summary and their own delay; 0.2 seconds more puts a
// click past both.
const auto RESULT_BUTTONS =
    PopupLevelComplete::SUMMARY_TIME + PopupLevelComplete::BUTTONS_DELAY + 0.2f;

INSTANTIATE_TEST_SUITE_P(
    Flows, KillMatrix,
    ::testing::Values(Flow{"BoosterForGold", [](PrefsStore&) {},
                           [](KillMatrix& t) {
                               t.popups().showBuyItem(BuyItemPopup::ITEM_SEARCH);
                               t.wait(0.1f);
                               t.press(t.topPopup<Popup>(), "Buy");
                               // The last wait sets how far the sweep reaches: 3 seconds are 180
                               // frames, which adds about 26 quits at a stride of 7.
                               t.wait(3);
                           }},
                      Flow{"BoosterForVideo", [](PrefsStore&) {},
                           [](KillMatrix& t) {
                               t.popups().showBuyItem(BuyItemPopup::ITEM_SWAP);
                               t.wait(0.1f);
                               t.setRewardedReady(true);
                               t.press(t.topPopup<Popup>(), "Video");
                               t.payVideo();
                               t.wait(3);
                           }},
                      Flow{"DailyGold", [](PrefsStore& p) { oweDailyDay(p, 1); },
                           [](KillMatrix& t) {
                               t.press(t.topPopup<PopupDaily>(), "Claim");
                               t.wait(4);
                           },
                           true},
                      Flow{"DailyBoostersDoubled", [](PrefsStore& p) { oweDailyDay(p, 2); },
                           [](KillMatrix& t) {
                               t.setRewardedReady(true);
                               // Opening the popup already owes the plain day, so a player who
                               // leaves before doubling keeps the single reward, a third state
                               // that check() accepts.
                               t.rest();
                               t.press(t.topPopup<PopupDaily>(), "ClaimX2");
                               t.payVideo();
                               t.wait(4);
                           },
                           true},
                      Flow{"DailyChest", [](PrefsStore& p) { oweDailyDay(p, 7); },
                           [](KillMatrix& t) {
                               t.press(t.topPopup<PopupDaily>(), "JustClaim");
                               t.wait(0.5f);
                               t.press(t.topPopup<PopupBoxReward>(), "Claim");
                               t.wait(3);
                           },
                           true},
                      Flow{"FreeGold", [](PrefsStore&) {},
                           [](KillMatrix& t) {
                               t.setRewardedReady(true);
                               t.pressHome("FreeGold");
                               t.press(t.topPopup<Popup>(), "Video");
                               t.payVideo();
                               t.wait(6);
                           }},
                      Flow{"FreeSpin", [](PrefsStore&) {},
                           [](KillMatrix& t) {
                               t.pressHome("Spin");
                               t.press(t.topPopup<Popup>(), "PlayFree");
                               // Has to outlast the spin and the delivery of its prize, because
                               // the whole run must end with nothing owed.
                               t.wait(17);
                           }},
                      Flow{"SpinForVideo",
                           [](PrefsStore& p) { p.writeInt(keys::LAST_FREE_SPIN, NOW); },
                           [](KillMatrix& t) {
                               t.setRewardedReady(true);
                               t.pressHome("Spin");
                               t.press(t.topPopup<Popup>(), "PlayAds");
                               t.payVideo();
                               t.wait(17);
                           }},
                      Flow{"UnlimitedTime", [](PrefsStore&) {},
                           [](KillMatrix& t) {
                               t.setRewardedReady(true);
                               t.pressHome("UnlimitedTime");
                               t.press(t.topPopup<Popup>(), "Video");
                               t.payVideo();
                               t.wait(1);
                           }},
                      Flow{"LevelResult", [](PrefsStore&) {},
                           [](KillMatrix& t) {
                               showResult(t);
                               t.wait(RESULT_BUTTONS);
                               t.topPopup<PopupLevelComplete>().clickContinue();
                               t.wait(4);
                           }},
                      Flow{"LevelResultDoubled", [](PrefsStore&) {},
                           [](KillMatrix& t) {
                               showResult(t);
                               t.wait(RESULT_BUTTONS);
                               t.setRewardedReady(true);
                               // The undoubled result is a valid place to stop, so a quit before
                               // the video's reward may leave the player with it.
                               t.rest();
                               t.topPopup<PopupLevelComplete>().clickX2();
                               t.payVideo();
                               t.wait(5);
                           }},
                      Flow{"ChestByEighthWin",
                           [](PrefsStore& p) { p.writeInt(keys::CHEST_COLLECT, 7); },
                           [](KillMatrix& t) {
                               showResult(t);
                               // With 7 already collected this win fills the chest, and its popup
                               // comes up after the summary, ahead of the result's buttons.
                               t.wait(PopupLevelComplete::SUMMARY_TIME + 0.2f);
                               t.press(t.topPopup<PopupBoxReward>(), "Claim");
                               t.wait(PopupLevelComplete::BUTTONS_DELAY + 2);
                               t.topPopup<PopupLevelComplete>().clickContinue();
                               t.wait(4);
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tess::flow_test
