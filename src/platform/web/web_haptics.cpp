#include "platform/web/web_haptics.h"

#include <emscripten.h>

namespace tess::web {
namespace {

// As short as a soft tap feels; longer reads as a buzz.
constexpr int PULSE_MILLISECONDS = 15;

// clang-format off
EM_JS(int, vibration_available, (), {
    return typeof navigator.vibrate === "function" ? 1 : 0;
});

EM_JS(void, vibrate_for, (int milliseconds), {
    Module.tessVibrations = (Module.tessVibrations || 0) + 1;
    navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

std::shared_ptr<WebHaptics> WebHaptics::open() {
    if (!vibration_available()) return nullptr;
    return std::make_shared<WebHaptics>();
}

void WebHaptics::softImpact() {
    vibrate_for(PULSE_MILLISECONDS);
}

}  // namespace tess::web
