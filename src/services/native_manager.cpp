#include "services/native_manager.h"

#include "engine/log.h"
#include "engine/scene.h"

namespace tess {
namespace {

const EventParams NO_PARAMS;

const char* flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

void NativeManager::awake() {
    scene().setInstance<NativeManager>(this);
}

void NativeManager::start() {
    scene().setInstance<NativeManager>(this);
}

void NativeManager::sendEvent(const std::string& e) {
    deliver(e, NO_PARAMS, {.firebase = firebaseEnabled, .appMetrica = true});
}

void NativeManager::sendEvent(const std::string& e, const EventParams& params) {
    deliver(e, params, {.firebase = firebaseEnabled, .appMetrica = false});
}

void NativeManager::deliver(const std::string& e, const EventParams& params, EventRoute route) {
    std::string line = "abc sendEvent " + e;
    for (const auto& [key, value] : params) line += " " + key + "=" + value;
    line +=
        std::string(" firebase=") + flag(route.firebase) + " appmetrica=" + flag(route.appMetrica);
    logLine(line);
    if (sink_ && (route.firebase || route.appMetrica)) sink_->deliverEvent(e, params, route);
}

void NativeManager::setUserProperties(const std::string& name, const std::string& value) {
    if (!firebaseEnabled) return;
    if (sink_) sink_->deliverUserProperty(name, value);
}

}  // namespace tess
