#include "scenes/notice_template.h"

#include "scenes/ui_widgets.h"
#include "ui/notice_popup.h"

namespace tess {
namespace {

constexpr Vec2 PANEL{900, 640};
constexpr float MESSAGE_FONT_SIZE = 46;
constexpr Vec2 MESSAGE_BOX{760, 70};

}  // namespace

Template makeNoticeTemplate() {
    return [](GameObject& root) {
        NoticePopup& popup = root.addComponent<NoticePopup>();
        const widgets::PopupFrame frame =
            widgets::addPopupFrame(root, std::string(NoticePopup::SORRY), PANEL);
        popup.title = frame.title;
        GameObject& panel = *frame.panel;
        GameObject& line = widgets::addChild(panel, "Message", {0, 60, 0});
        TextLabel& message = widgets::addText(line, "", MESSAGE_FONT_SIZE, MESSAGE_BOX,
                                              widgets::POPUP_SORTING_LAYER,
                                              widgets::PANEL_CONTENT_ORDER);
        message.color = widgets::PANEL_TEXT_COLOR;
        popup.message = &message;
        widgets::addPanelButton(panel, "Ok", {0, -140, 0}, "OK",
                                widgets::callOn(popup, &NoticePopup::clickOk));
    };
}

}  // namespace tess
