/*
 * Keeps one saved count per kind of reward, raised by payments and lowered by deliveries through
 * the same clamped read.
 */
#include "state/owed_record.h"

#include <algorithm>

#include "state/pref_keys.h"
#include "state/saturating_add.h"

namespace tess {

std::string_view owedKey(Owed kind) {
    switch (kind) {
        case Owed::Gold:
            return keys::OWED_GOLD;
        case Owed::Search:
            return keys::OWED_SEARCH;
        case Owed::Swap:
            return keys::OWED_SWAP;
        case Owed::Change:
            return keys::OWED_CHANGE;
        case Owed::Defuse:
            return keys::OWED_DEFUSE;
    }
    // Reached only by a value outside the enum, since the switch returns for each named kind.
    return keys::OWED_GOLD;
}

int32_t owedAmount(const PrefsStore& prefs, Owed kind) {
    return std::max(prefs.readInt(owedKey(kind), keys::OWED_DEFAULT), 0);
}

void addOwed(PrefsStore& prefs, Owed kind, int32_t amount) {
    if (amount <= 0) return;
    // Adds to the clamped amount: a saved -5 and a payment of 3 give 3, not -2.
    prefs.writeInt(owedKey(kind), saturatingAdd(owedAmount(prefs, kind), amount));
}

void markReceived(PrefsStore& prefs, Owed kind, int32_t amount) {
    // A negative amount would raise the debt in the subtraction below.
    if (amount <= 0) return;
    const int32_t owed = owedAmount(prefs, kind);
    // Left unwritten when nothing was owed, so an ordinary store never holds the key.
    if (owed == 0) return;
    // With 2 owed and 5 received this writes 0; the other 3 are not held against later payments.
    prefs.writeInt(owedKey(kind), std::max(owed - amount, 0));
}

void addOwedChest(PrefsStore& prefs, int32_t change, int32_t swap, int32_t defuse, int32_t search) {
    addOwed(prefs, Owed::Change, change);
    addOwed(prefs, Owed::Swap, swap);
    addOwed(prefs, Owed::Defuse, defuse);
    addOwed(prefs, Owed::Search, search);
}

}  // namespace tess
