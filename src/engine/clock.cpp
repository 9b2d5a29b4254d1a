/*
 * Reads the system's wall clock and local offset, and formats epoch seconds as UTC text by
 * calendar arithmetic alone.
 */
#include "engine/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tess {

std::string utcDateTimeText(int64_t epochSeconds) {
    using namespace std::chrono;
    const sys_seconds time{seconds{epochSeconds}};
    // floor rounds towards the past, so second -1 falls on 1969-12-31 at 23:59:59; truncation
    // would leave a negative time of day.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld UTC",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long>(clock.hours().count()),
                  static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}


int64_t SystemClock::nowUtcSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::localOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC at this moment, daylight saving included: two hours ahead gives 7200.
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace tess
