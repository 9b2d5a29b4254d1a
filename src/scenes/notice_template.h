// Template of the notice popup (templateNotice): a title, one line of message
// on the panel and an OK button; and the short notice of the video buttons.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeNoticeTemplate();

class VideoNotice;
// The video buttons' notice, hidden, as a child of `parent`.
VideoNotice& buildVideoNotice(GameObject& parent);

}  // namespace tess
