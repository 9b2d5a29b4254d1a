/*
 * Fills the notice's labels, skipping one that is not set, and closes the notice on a timer.
 */
#include "ui/notice_popup.h"

namespace tess {

void NoticePopup::setTitle(std::string_view text) {
    if (TextLabel* label = title.get()) label->text = std::string(text);
}

void NoticePopup::closeAfter(float seconds) {
    doSmthAfter(seconds, [this] { hide(); });
}

void NoticePopup::setMessage(const std::string& text) {
    if (TextLabel* label = message.get()) label->text = text;
}

std::string levelUnavailableText(int32_t level) {
    // Level 0 is the tutorial; level 3 gives "Level 3 cannot be loaded."
    return level == 0 ? "The tutorial cannot be loaded."
                      : "Level " + std::to_string(level) + " cannot be loaded.";
}

}  // namespace tess
