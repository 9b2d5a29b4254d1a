// A short message with one button that closes it: what the player is told
// when something they asked for cannot be shown, such as a level whose record
// is missing or damaged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "ui/popup.h"

namespace tess {

class NoticePopup : public Popup {
  public:
    static constexpr std::string_view SORRY = "SORRY";

    // Set by the template.
    ComponentRef<TextLabel> title;
    ComponentRef<TextLabel> message;

    void setTitle(std::string_view text);
    // Hides itself `seconds` from now, unless closed before.
    void closeAfter(float seconds);
    void setMessage(const std::string& text);
    void clickOk() { hide(); }
};

// The notice for a level whose record is missing or damaged.
std::string levelUnavailableText(int32_t level);

}  // namespace tess
