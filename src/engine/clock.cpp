#include "engine/clock.h"

#include <chrono>
#include <ctime>

namespace tess {

int64_t SystemClock::nowUtcSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::localOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace tess
