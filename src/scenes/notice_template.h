// Template of the notice popup (templateNotice): a title, one line of message
// on the panel and an OK button.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeNoticeTemplate();

}  // namespace tess
