// The app's own Android activity, reached by method name. The desktop and the
// web have none; a test hands in one of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tess {

class HostActivity {
  public:
    virtual ~HostActivity() = default;
    virtual void call(std::string_view method, const std::vector<int32_t>& args) = 0;
    virtual bool callBool(std::string_view method) = 0;
    virtual int32_t callInt(std::string_view method) = 0;
};

// Finds the running activity, or none yet.
using HostActivityLookup = std::function<std::shared_ptr<HostActivity>()>;

}  // namespace tess
