// Wall-clock time, injected so that timers and rewards can be tested.
#pragma once

#include <cstdint>
#include <string>

namespace tess {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t nowUtcSeconds() const = 0;
    // Offset of local time from UTC, in seconds.
    virtual int32_t localOffsetSeconds() const = 0;
    int64_t nowLocalSeconds() const { return nowUtcSeconds() + localOffsetSeconds(); }
};

// "YYYY-MM-DD HH:MM:SS UTC" for epoch seconds.
std::string utcDateTimeText(int64_t epochSeconds);

class SystemClock final : public Clock {
  public:
    int64_t nowUtcSeconds() const override;
    int32_t localOffsetSeconds() const override;
};

// A clock that stands still until told otherwise.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(int64_t utcSeconds = 0, int32_t offset = 0)
        : now_(utcSeconds), offset_(offset) {}
    int64_t nowUtcSeconds() const override { return now_; }
    int32_t localOffsetSeconds() const override { return offset_; }
    void set(int64_t utcSeconds) { now_ = utcSeconds; }
    void advance(int64_t seconds) { now_ += seconds; }

  private:
    int64_t now_;
    int32_t offset_;
};

}  // namespace tess
