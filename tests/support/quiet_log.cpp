// The engine log would bury test output; TESSALOO_TEST_LOG=1 brings it back.
#include <cstdlib>

#include "engine/log.h"

namespace {

const bool logMuted = [] {
    const char* wanted = std::getenv("TESSALOO_TEST_LOG");
    tess::setLogToStderr(wanted && wanted[0] == '1');
    return true;
}();

}  // namespace
