#include "ui/save_notice.h"

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"

namespace tess {

void SaveNotice::setDetail(const std::string& detail) {
    GameObject* text = gameObject().findChild("Box/Text");
    TextLabel* label = text ? text->getComponent<TextLabel>() : nullptr;
    if (label) label->text = detail.empty() ? TEXT : std::string(TEXT) + "\n" + detail;
}

void SaveNotice::start() {
    show(scene().prefs().savingFails());
}

// Asked every frame: a store that cannot save says so at once, and it costs a
// flag read. The look changes only when the answer does.
void SaveNotice::update(float /*dt*/) {
    show(scene().prefs().savingFails());
}

void SaveNotice::show(bool shown) {
    GameObject* box = gameObject().findChild("Box");
    if (box && box->activeSelf() != shown) box->setActive(shown);
}

}  // namespace tess
