/*
 * Opens reward chests in the running game, claims them plain or doubled by a video, and checks
 * what is paid, when and how often. Contents are passed, shown, flown and compared as four counts
 * in one fixed order, which also indexes ITEM_NAMES. openChest() keeps a reference that turns
 * false when the chest closes; the helpers that read its texts and icons need it alive. Tests take
 * a baseline from boosterCounts() before opening and compare with riseSince() afterwards. The case
 * tables hold scripts that press buttons through the fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "anim/chase_component.h"
#include "reward_rig.h"
#include "ui/play_ui.h"
#include "ui/popup_box_reward.h"
#include "ui/popup_level_complete.h"

namespace tess::flow_test {
namespace {

// Contents in the order they travel: change, swap, defuse, search.
using Contents = std::array<int32_t, 4>;

// Indexed like Contents. These are also the names of the items on the chest's panel, from which
// item() builds its paths.
const std::array<const char*, 4> ITEM_NAMES = {"Change", "Swap", "Defuse", "Search"};

// What a hand-out did, in seconds after `from`.
struct HandOut {
    std::vector<double> launches;
    // The display item each launched icon belongs to, in launch order.
    std::vector<std::string> kinds;
    // Stays -1 when the chest is still open at the time limit.
    double closedAfter = -1;
};

class ChestRewardTest : public RewardFlowTest {
  public:
    // For the scripts in the case tables.
    using RewardFlowTest::ads;
    using RewardFlowTest::advance;
    using RewardFlowTest::cancelVideo;
    using RewardFlowTest::frames;
    using RewardFlowTest::payVideo;
    using RewardFlowTest::setRewardedReady;

    // A video is ready from the start; the cases that need none take it away themselves.
    void SetUp() override {
        launchHome();
        addAds();
        setRewardedReady(true);
    }

    PlayUI& playUi() const { return *game.playUi; }

    // The callback counts how often the chest reports its end: once after a finished hand-out, not
    // at all when the popup is hidden directly.
    PopupBoxReward& openChest(Contents c) {
        popups().showChestOpen(c[0], c[1], c[2], c[3], [this] { ++hideRuns; });
        PopupBoxReward& popup = onlyPopup<PopupBoxReward>();
        chest = &popup;
        frames(1);
        return popup;
    }
    void tapChest(std::string_view button) { tapOnPopup(*chest.get(), button); }

    Contents boosterCounts() const {
        return {playUi().changeCount(), playUi().swapCount(), playUi().defuseCount(),
                playUi().searchCount()};
    }
    Contents riseSince(const Contents& before) const {
        Contents rise = boosterCounts();
        for (size_t i = 0; i < rise.size(); ++i) rise[i] -= before[i];
        return rise;
    }
    // A count never written reads as a new player's.
    Contents savedCounts() const {
        return {prefs->readInt(keys::BOOSTER_CHANGE_COUNT, keys::BOOSTER_CHANGE_COUNT_DEFAULT),
                prefs->readInt(keys::BOOSTER_SWAP_COUNT, keys::BOOSTER_SWAP_COUNT_DEFAULT),
                prefs->readInt(keys::BOOSTER_DEFUSE_COUNT, keys::BOOSTER_DEFUSE_COUNT_DEFAULT),
                prefs->readInt(keys::BOOSTER_SEARCH_COUNT, keys::BOOSTER_SEARCH_COUNT_DEFAULT)};
    }
    Contents countTexts() const {
        Contents shown{};
        for (size_t i = 0; i < shown.size(); ++i) {
            shown[i] = std::stoi(itemText(i));
        }
        return shown;
    }
    std::string itemText(size_t kind) const {
        return child(item(kind), "Text").getComponent<TextLabel>()->text;
    }
    // Also finds an item that is switched off, which lets a test check the kinds with a count of
    // zero.
    GameObject& item(size_t kind) const {
        return child(chest->gameObject(), std::string("Panel/") + ITEM_NAMES[kind]);
    }

    // Steps frame by frame until the chest closes, noting when each flying
    // copy of an icon gets its chase target.
    HandOut watchHandOut(double from, float limit = 6) {
        HandOut seen;
        std::set<const GameObject*> launched;
        auto look = [&] {
            for (size_t kind = 0; kind < ITEM_NAMES.size(); ++kind) {
                const GameObject& owner = item(kind);
                // Copies carry the same name as the original, so the name only picks out icons and
                // the address tells the original from its copies. This relies on findChild
                // returning the original.
                const GameObject* original = owner.findChild(PopupBoxReward::ICON);
                for (const auto& icon : owner.children()) {
                    if (icon.get() == original || icon->name() != PopupBoxReward::ICON) continue;
                    const ChaseComponent* chase = icon->getComponent<ChaseComponent>();
                    // A copy can exist before its turn; having a chase target marks the launch.
                    // The set makes each copy count once, although it is met again on later frames
                    // of its flight.
                    if (!chase || !chase->target() || !launched.insert(icon.get()).second) continue;
                    seen.launches.push_back(scene->time() - from);
                    seen.kinds.push_back(ITEM_NAMES[kind]);
                }
            }
        };
        // The first icon may already be off at this moment, since the tap ran a frame. Without
        // this look its launch would be noted a frame late.
        look();
        // The limit ends the loop if the chest never closes. The longest case takes 1 + 3.7 = 4.7
        // s, within the default of 6.
        while (chest && scene->time() - from < limit) {
            frames(1);
            // look() reads the chest's panel, so it must not run once the step has closed it.
            if (chest) look();
        }
        if (!chest) seen.closedAfter = scene->time() - from;
        return seen;
    }

    ComponentRef<PopupBoxReward> chest;
    int hideRuns = 0;
};

struct HandOutCase {
    const char* name;
    Contents contents;
    bool doubled;
    // Copies launched in all, after doubling: {2, 0, 0, 2} doubled gives 8.
    size_t icons;
    // After the claim, which comes 1 s after the video when doubled.
    double closesAfter;
};

class ChestHandOut : public ChestRewardTest, public ::testing::WithParamInterface<HandOutCase> {};

TEST_P(ChestHandOut, IconsSetOffATenthApartInKindOrderAndEachLandingAddsOneAndSaves) {
    const HandOutCase& c = GetParam();
    const int multiple = c.doubled ? 2 : 1;
    const Contents before = boosterCounts();
    const size_t eatStarsBefore = soundCount("eat_star");

    openChest(c.contents);
    EXPECT_TRUE(playUi().bottomButton->activeSelf());
    double claimAt = 0;
    if (c.doubled) {
        tapChest("Double");
        ASSERT_EQ(rewardedShows(), 1);
        payVideo();
        // A doubled chest starts its hand-out by itself one second after the reward, with no
        // further tap.
        claimAt = 1;
    } else {
        tapChest("Claim");
    }
    Contents expected{};
    // The texts must show the full payout at once, doubling included. A kind with nothing in it is
    // hidden but still reads 0.
    for (size_t i = 0; i < expected.size(); ++i) {
        expected[i] = c.contents[i] * multiple;
        EXPECT_EQ(item(i).activeSelf(), expected[i] > 0) << ITEM_NAMES[i];
        EXPECT_EQ(itemText(i), std::to_string(expected[i])) << ITEM_NAMES[i];
    }
    EXPECT_EQ(chest->x2Count(), c.doubled ? 0 : 1);

    const HandOut seen = watchHandOut(scene->time());
    ASSERT_EQ(seen.launches.size(), c.icons);
    std::vector<std::string> order;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Each name is repeated by its count: {2, 0, 0, 2} gives Change, Change, Search, Search.
        order.insert(order.end(), static_cast<size_t>(expected[i]), ITEM_NAMES[i]);
    }
    EXPECT_EQ(seen.kinds, order);
    for (size_t k = 0; k < seen.launches.size(); ++k) {
        // Icon 3 of a doubled chest is due at 1 + 0.3 = 1.3 s. A tenth of a second is six frames,
        // so the margin can be well under one frame.
        EXPECT_NEAR(seen.launches[k], claimAt + 0.1 * static_cast<double>(k), 1e-3) << "icon " << k;
    }
    EXPECT_NEAR(seen.closedAfter, claimAt + c.closesAfter, 1e-3);

    EXPECT_EQ(riseSince(before), expected);
    EXPECT_EQ(savedCounts(), boosterCounts());
    EXPECT_EQ(playUi().changeCountText->text, std::to_string(playUi().changeCount()));
    // Landings of the first kind, Change, do not play this sound: the first chest lands four icons
    // but plays it twice.
    EXPECT_EQ(soundCount("eat_star") - eatStarsBefore,
              static_cast<size_t>(expected[1] + expected[2] + expected[3]));
    EXPECT_EQ(hideRuns, 1);
    EXPECT_FALSE(playUi().bottomButton->activeSelf());
    EXPECT_FALSE(popups().hasPopupHovering());
}

// The closing time is 0.5 s plus 0.1 s per icon: 16 icons give 0.5 + 1.6 = 2.1 s. An empty chest
// still takes its 0.5 s after the claim.
INSTANTIATE_TEST_SUITE_P(
    Chests, ChestHandOut,
    ::testing::Values(HandOutCase{"FirstChest", {2, 0, 0, 2}, false, 4, 0.9},
                      HandOutCase{"FirstChestDoubled", {2, 0, 0, 2}, true, 8, 1.3},
                      HandOutCase{"SecondChest", {2, 1, 1, 2}, false, 6, 1.1},
                      HandOutCase{"DaySeven", {4, 4, 4, 4}, false, 16, 2.1},
                      HandOutCase{"DaySevenDoubled", {4, 4, 4, 4}, true, 32, 3.7},
                      HandOutCase{"Empty", {0, 0, 0, 0}, false, 0, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoVideoCase {
    const char* name;
    std::function<void(ChestRewardTest&)> pressDouble;
};

class ChestWithoutVideo : public ChestRewardTest,
                          public ::testing::WithParamInterface<NoVideoCase> {};

TEST_P(ChestWithoutVideo, NothingIsDoubledAndThePlainClaimStillPays) {
    const Contents before = boosterCounts();
    PopupBoxReward& popup = openChest({1, 0, 2, 0});
    GetParam().pressDouble(*this);
    // Longer than the one second between a paid video and its hand-out, so a doubling started by
    // mistake would show.
    advance(1.5f);
    ASSERT_TRUE(chest);
    EXPECT_EQ(popup.x2Count(), 1);
    EXPECT_EQ(countTexts(), (Contents{1, 0, 2, 0}));
    EXPECT_EQ(boosterCounts(), before);

    tapChest("Claim");
    // Three icons close the chest after 0.5 + 0.3 = 0.8 s.
    advance(1);
    EXPECT_FALSE(chest);
    EXPECT_EQ(riseSince(before), (Contents{1, 0, 2, 0}));
    EXPECT_EQ(hideRuns, 1);
}

INSTANTIATE_TEST_SUITE_P(Videos, ChestWithoutVideo,
                         ::testing::Values(NoVideoCase{"NotReady",
                                                       [](ChestRewardTest& t) {
                                                           t.setRewardedReady(false);
                                                           t.tapChest("Double");
                                                       }},
                                           NoVideoCase{"ClosedEarly",
                                                       [](ChestRewardTest& t) {
                                                           t.tapChest("Double");
                                                           t.cancelVideo();
                                                       }},
                                           NoVideoCase{"NoAdManager",
                                                       [](ChestRewardTest& t) {
                                                           // The object is destroyed and a frame run before the
                                                           // press, so Double has to cope with no ad manager at
                                                           // all.
                                                           t.ads->gameObject().destroy();
                                                           t.frames(1);
                                                           t.tapChest("Double");
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Presses beyond the first claim: the chest is handed out once, doubled at
// most once.
struct PressesCase {
    const char* name;
    std::function<void(ChestRewardTest&)> press;
    int multiple;
    int videos;
};

class ChestPresses : public ChestRewardTest, public ::testing::WithParamInterface<PressesCase> {};

TEST_P(ChestPresses, TheContentsArePaidOnce) {
    const Contents before = boosterCounts();
    openChest({2, 1, 0, 1});
    GetParam().press(*this);
    // Covers the longest case: eight icons after a video close the chest at 1 + 1.3 = 2.3 s.
    advance(4);
    EXPECT_FALSE(chest);
    const int m = GetParam().multiple;
    EXPECT_EQ(riseSince(before), (Contents{2 * m, 1 * m, 0, 1 * m}));
    EXPECT_EQ(rewardedShows(), GetParam().videos);
    EXPECT_EQ(hideRuns, 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, ChestPresses,
                         ::testing::Values(PressesCase{"ClaimTwice",
                                                       [](ChestRewardTest& t) {
                                                           t.tapChest("Claim");
                                                           // The second icon leaves six frames after the first,
                                                           // so the next press falls in the middle of the
                                                           // hand-out.
                                                           t.frames(3);
                                                           t.tapChest("Claim");
                                                       },
                                                       1, 0},
                                           PressesCase{"DoubleAfterClaim",
                                                       [](ChestRewardTest& t) {
                                                           t.tapChest("Claim");
                                                           // The claim has settled the chest, so no video may
                                                           // start even though one is ready.
                                                           t.tapChest("Double");
                                                       },
                                                       1, 0},
                                           PressesCase{"DoubleTwice",
                                                       [](ChestRewardTest& t) {
                                                           t.tapChest("Double");
                                                           t.payVideo();
                                                           // With another video ready, the second press must be
                                                           // refused for the doubling already taken, not for
                                                           // want of a video.
                                                           t.setRewardedReady(true);
                                                           t.tapChest("Double");
                                                       },
                                                       2, 1},
                                           PressesCase{"RewardArrivingAfterTheClaim",
                                                       [](ChestRewardTest& t) {
                                                           // The claim comes while the video is still out, so
                                                           // the reward reported later finds the chest already
                                                           // settled at its plain contents.
                                                           t.tapChest("Double");
                                                           t.tapChest("Claim");
                                                           t.payVideo();
                                                           // What is shown is what is paid.
                                                           EXPECT_EQ(t.countTexts(),
                                                                     (Contents{2, 1, 0, 1}));
                                                       },
                                                       1, 1},
                                           PressesCase{"ClaimWhileTheDoubledChestWaits",
                                                       [](ChestRewardTest& t) {
                                                           t.tapChest("Double");
                                                           t.payVideo();
                                                           // Halfway through the wait of one second. The claim
                                                           // must neither pay the plain contents instead nor
                                                           // add a second hand-out.
                                                           t.advance(0.5f);
                                                           t.tapChest("Claim");
                                                       },
                                                       2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The chest was paid for: icons cut short by the popup going still deliver,
// silently, and only once.
TEST_F(ChestRewardTest, IconsStillFlyingWhenTheChestGoesAreDeliveredAsItGoes) {
    const Contents before = boosterCounts();
    PopupBoxReward& popup = openChest({0, 0, 0, 3});
    tapChest("Claim");
    // The second icon is due six frames after the first, so two of the three have not even set off
    // here.
    frames(2);
    // Hiding directly bypasses the ordinary end of the hand-out, so the callback behind hideRuns
    // must not run.
    popup.hide();
    frames(1);
    EXPECT_EQ(riseSince(before), (Contents{0, 0, 0, 3}));
    advance(3);
    EXPECT_EQ(riseSince(before), (Contents{0, 0, 0, 3}));
    EXPECT_EQ(soundCount("eat_star"), 0u);
    EXPECT_EQ(hideRuns, 0);
}

TEST_F(ChestRewardTest, TheEighthWinsChestPaysTheFirstChestAndTheResultGoesOnToItsVictory) {
    const Contents before = boosterCounts();
    // With 7 stored, the win reported below is the one that opens a chest.
    prefs->writeInt(keys::CHEST_COLLECT, 7);
    BoardJson record;
    record.index = 8;
    popups().showLevelComplete(record, 3, 60, 7, 75);
    advance(PopupLevelComplete::SUMMARY_TIME + 0.1f);
    ASSERT_EQ(openPopups().size(), 2u);
    // The game opened this chest itself on top of the result, so openChest() and onlyPopup do not
    // fit. The list is in opening order, which puts the chest last.
    chest = dynamic_cast<PopupBoxReward*>(openPopups().back());
    ASSERT_TRUE(chest);
    const GameObject& result = openPopups().front()->gameObject();
    EXPECT_FALSE(child(result, std::string(PopupLevelComplete::VICTORY)).activeSelf());

    tapChest("Claim");
    advance(1);
    EXPECT_FALSE(chest);
    EXPECT_EQ(riseSince(before), (Contents{2, 0, 0, 2}));
    EXPECT_TRUE(child(result, std::string(PopupLevelComplete::VICTORY)).activeSelf());
}

// A chest count no play reaches neither wraps past the top nor counts from below zero.
TEST_F(ChestRewardTest, TheOpenedChestCountStaysInRange) {
    struct Case {
        int32_t saved;
        int32_t after;
    };
    // The largest value stays where it is instead of overflowing, and a negative count is taken as
    // zero, so one opening makes it 1.
    for (const Case c : {Case{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
                         Case{-5, 1}, Case{std::numeric_limits<int32_t>::min(), 1}}) {
        prefs->writeInt(keys::CHEST_COLLECT, 7);
        prefs->writeInt(keys::CHEST_OPEN_COUNT, c.saved);
        BoardJson record;
        record.index = 8;
        popups().showLevelComplete(record, 3, 60, 7, 75);
        advance(PopupLevelComplete::SUMMARY_TIME + 0.1f);
        // The chest is still unclaimed here: opening it is enough to raise the count.
        EXPECT_EQ(prefs->readInt(keys::CHEST_OPEN_COUNT), c.after) << c.saved;
        // openPopups() returns a list of its own, so hiding popups does not disturb this loop.
        // Both the result and the chest have to go before the next round.
        for (Popup* popup : openPopups()) popup->hide();
        advance(1);
    }
}

}  // namespace
}  // namespace tess::flow_test
