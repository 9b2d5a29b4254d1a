// The owed record: what the player has paid for (gold, a stamped timer, a day,
// a chest's progress, a video) and not yet received. Each payment writes what
// it buys here before its one flush, and each delivery takes it back before
// the flush that credits it, so the store holds either the state before a
// payment or the payment with its reward owed or received, whenever the
// process ends. Nothing here flushes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/prefs_store.h"

namespace tess {

// An unlimited-time charge is bought by a video and saved in the one write
// that adds it, so it is never owed.
enum class Owed { Gold, Search, Swap, Change, Defuse };

inline constexpr std::array<Owed, 5> OWED_KINDS = {Owed::Gold, Owed::Search, Owed::Swap,
                                                   Owed::Change, Owed::Defuse};

std::string_view owedKey(Owed kind);
// Never negative: a damaged saved value reads as nothing owed.
int32_t owedAmount(const PrefsStore& prefs, Owed kind);
// A non-positive amount owes nothing.
void addOwed(PrefsStore& prefs, Owed kind, int32_t amount);
// Marks `amount` as received; the record never drops below 0, so a delivery
// never recorded (a video paid after its popup went) takes nothing from
// another one's.
void markReceived(PrefsStore& prefs, Owed kind, int32_t amount);

// A chest's contents in the order they travel: change, swap, defuse, search.
void addOwedChest(PrefsStore& prefs, int32_t change, int32_t swap, int32_t defuse, int32_t search);

}  // namespace tess
