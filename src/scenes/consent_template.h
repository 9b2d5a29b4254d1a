// Template of the consent form (templateConsent): a short explanation on the
// panel and two answers, with no close button, since closing is no answer.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeConsentTemplate();

}  // namespace tess
