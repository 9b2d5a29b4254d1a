// The delivery layer of analytics: every event and user property of the game
// leaves through here, towards Firebase Analytics and AppMetrica. Here both
// services are stood in for by an AnalyticsSink handed in by whoever builds the
// scene; without one, events are only logged.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "services/analytics_sink.h"

namespace tess {

class NativeManager : public MBehaviour {
  public:
    // Gates every Firebase call. The local sink is always there, so it starts on.
    bool firebaseEnabled = true;

    void setSink(std::shared_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }

    // To Firebase when enabled, to AppMetrica always.
    void sendEvent(const std::string& e);
    // To Firebase only, and only when enabled: AppMetrica is not told.
    void sendEvent(const std::string& e, const EventParams& params);
    // A Firebase user property, when enabled.
    void setUserProperties(const std::string& name, const std::string& value);

    void awake() override;
    void start() override;

  private:
    void deliver(const std::string& e, const EventParams& params, EventRoute route);

    std::shared_ptr<AnalyticsSink> sink_;
};

}  // namespace tess
