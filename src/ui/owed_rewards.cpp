/*
 * Works on two levels. In memory, a delivery sits in a shared slot that is emptied before it runs,
 * so a landing, a deadline and a settling can all hold it and the first one wins. In the saved
 * record, payAllOwed goes through the kinds and credits each with receiveOwed, and
 * announceOwedPayout then tells the player what was paid.
 */
#include "ui/owed_rewards.h"

#include <algorithm>
#include <utility>

#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "engine/scene.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"
#include "ui/reward_flight.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

struct OwedBalance {
    Owed kind;
    void (PlayUI::*add)(int32_t);  // none: gold, kept by UIManager
    const char* name;
};

constexpr std::array<OwedBalance, OWED_KINDS.size()> BALANCES = {{
    {Owed::Gold, nullptr, "gold"},
    {Owed::Search, &PlayUI::addSearchCount, "Search"},
    {Owed::Swap, &PlayUI::addSwapCount, "Swap"},
    {Owed::Change, &PlayUI::addChangeCount, "Change theme"},
    {Owed::Defuse, &PlayUI::addDefuseCount, "Defuse"},
}};

// The result is dereferenced unchecked, so a kind passed here must have its row in BALANCES.
const OwedBalance& balanceOf(Owed kind) {
    return *std::find_if(BALANCES.begin(), BALANCES.end(),
                         [kind](const OwedBalance& balance) { return balance.kind == kind; });
}

// Runs a held action and forgets it, so it runs at most once.
void runHeld(std::function<void()>& held) {
    if (!held) return;
    const std::function<void()> running = std::move(held);
    // Cleared before the call, so an action that reaches its own slot again finds it empty. The
    // move alone does not guarantee an empty function.
    held = nullptr;
    running();
}

std::function<void()> once(std::function<void()> action) {
    // The slot is shared because std::function is copyable: copies of the returned action must
    // empty the same slot, or each would run the action once.
    auto held = std::make_shared<std::function<void()>>(std::move(action));
    return [held] { runHeld(*held); };
}

}  // namespace

std::function<void()> OwedRewards::owe(std::function<void()> deliver) {
    auto held = std::make_shared<std::function<void()>>(std::move(deliver));
    // A slot delivered early stays in the list, empty, until settle passes over it.
    owed_.push_back(held);
    return [held] { runHeld(*held); };
}

void OwedRewards::settle() {
    // A delivery may owe something new, which is settled in turn.
    while (!owed_.empty()) {
        // Moved to a local list first, since a delivery that calls owe pushes into owed_ and would
        // otherwise disturb the loop.
        const std::vector<std::shared_ptr<std::function<void()>>> owed = std::move(owed_);
        owed_.clear();
        for (const auto& held : owed) runHeld(*held);
    }
}

void receiveOwed(Scene& scene, Owed kind, int32_t amount) {
    if (amount <= 0) return;
    const OwedBalance& balance = balanceOf(kind);
    if (!balance.add) {
        if (UIManager* ui = scene.instance<UIManager>()) ui->receiveGold(amount);
        return;
    }
    PlayUI* playUi = scene.instance<PlayUI>();
    if (!playUi) return;
    // Marked first, so the count's own flush carries both.
    markReceived(scene.prefs(), kind, amount);
    (playUi->*balance.add)(amount);
}

bool OwedPayout::empty() const {
    return std::all_of(amounts.begin(), amounts.end(), [](int32_t amount) { return amount <= 0; });
}

OwedPayout payAllOwed(Scene& scene) {
    // Coins that landed unsaved are received already, not owed.
    if (UIManager* ui = scene.instance<UIManager>(); ui && ui->unsavedReceived() > 0) {
        ui->saveData();
    }
    OwedPayout paid;
    for (size_t i = 0; i < OWED_KINDS.size(); ++i) {
        const int32_t owed = owedAmount(scene.prefs(), OWED_KINDS[i]);
        receiveOwed(scene, OWED_KINDS[i], owed);
        // Counts what left the record, not what was asked for: if 3 are owed and nothing could
        // take them, 3 - 3 = 0 is reported as paid.
        paid.amounts[i] = owed - owedAmount(scene.prefs(), OWED_KINDS[i]);
    }
    return paid;
}

std::string owedPayoutText(const OwedPayout& paid) {
    std::string items;
    for (size_t i = 0; i < OWED_KINDS.size(); ++i) {
        if (paid.amounts[i] <= 0) continue;
        // The first item brings its own leading space: 50 gold and 2 swaps read "From your last
        // game: +50 gold, +2 Swap".
        items.append(items.empty() ? " +" : ", +");
        items.append(std::to_string(paid.amounts[i])).append(" ");
        items.append(balanceOf(OWED_KINDS[i]).name);
    }
    return "From your last game:" + items;
}

void announceOwedPayout(Scene& scene, const OwedPayout& paid) {
    if (paid.empty()) return;
    // The code below reads index 0 as gold and the rest as items, so a reordering of OWED_KINDS
    // must fail to compile.
    static_assert(OWED_KINDS[0] == Owed::Gold);
    const bool gold = paid.amounts[0] > 0;
    const bool items = std::any_of(paid.amounts.begin() + 1, paid.amounts.end(),
                                   [](int32_t amount) { return amount > 0; });
    if (gold) playEffect(scene, sound::COIN_BLAST);
    if (items) playEffect(scene, sound::EAT_STAR);
    PopupManager* popups = scene.instance<PopupManager>();
    // It goes by itself: a launch straight into a level stands still under a popup.
    if (NoticePopup* notice =
            popups ? popups->showNotice(owedPayoutText(paid), "DELIVERED") : nullptr) {
        notice->closeAfter(PAYOUT_NOTICE_SECONDS);
    }
}

void flyPaidReward(Component& host, GameObject& flyer, const GameObject& target,
                   std::function<void()> arrival) {
    const std::function<void()> arrive = once(std::move(arrival));
    flyObjectTo(flyer, target, arrive);
    // The flight and this timer share one action, so a landing leaves the timer nothing to run.
    host.doSmthAfter(RewardFlight::CHASE_TARGET_LIFETIME, arrive);
}

}  // namespace tess
