// The persistent key-value store of the player's state: case-sensitive string
// keys, signed 32-bit values. Writers flush right after writing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tess {

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    virtual int32_t readInt(std::string_view key, int32_t defaultValue) const = 0;
    int32_t readInt(std::string_view key) const { return readInt(key, 0); }
    virtual void writeInt(std::string_view key, int32_t value) = 0;
    // Makes every write so far durable.
    virtual void flush() = 0;
    // The latest flush could not save (a full disk, a read-only folder), or
    // nothing can be saved in this run at all: the player has to be told.
    virtual bool savingFails() const { return false; }
};

// Lives as long as the process; used headless and in tests.
class MemoryPrefsStore final : public PrefsStore {
  public:
    using Values = std::map<std::string, int32_t, std::less<>>;

    MemoryPrefsStore() = default;
    explicit MemoryPrefsStore(Values values) : values_(std::move(values)) {}

    int32_t readInt(std::string_view key, int32_t defaultValue) const override;
    using PrefsStore::readInt;
    void writeInt(std::string_view key, int32_t value) override;
    void flush() override;
    bool savingFails() const override { return failSaving; }

    // Stands in for a disk that refuses every save.
    bool failSaving = false;

    int flushCount() const { return flushCount_; }
    bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    const Values& values() const { return values_; }
    // Sees the values after every flush: what a process killed from then on keeps.
    std::function<void(const Values&)> onFlush;

  private:
    Values values_;
    int flushCount_ = 0;
};

}  // namespace tess
