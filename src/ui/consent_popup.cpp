#include "ui/consent_popup.h"

#include <utility>

namespace tess {

void ConsentPopup::answer(bool allowed) {
    // A second tap in the same frame must not answer twice.
    std::function<void(bool)> callback = std::exchange(answered, nullptr);
    hide();
    if (callback) callback(allowed);
}

}  // namespace tess
