/*
 * Assembles a notice popup and a short toast from the shared widgets. The popup comes as a
 * callable that builds its tree under whatever root it is given, so no object exists until it
 * runs, while the toast is built at once under its parent. In both, the label starts empty and the
 * component keeps a reference to it, so that the wording can be set later.
 */
#include "scenes/notice_template.h"

#include "scenes/ui_widgets.h"
#include "ui/notice_popup.h"
#include "ui/video_notice.h"

namespace tess {
namespace {

constexpr Vec2 PANEL{900, 640};
constexpr float MESSAGE_FONT_SIZE = 46;
constexpr Vec2 MESSAGE_BOX{760, 70};
// Low on the screen, clear of every popup's buttons and above the banner.
constexpr Vec3 VIDEO_NOTICE_POSITION{0, -720, 0};
constexpr Vec2 VIDEO_NOTICE_BOX{960, 130};
constexpr Vec2 VIDEO_NOTICE_TEXT_BOX{880, 80};
constexpr float VIDEO_NOTICE_FONT_SIZE = 44;

}  // namespace

Template makeNoticeTemplate() {
    return [](GameObject& root) {
        NoticePopup& popup = root.addComponent<NoticePopup>();
        const widgets::PopupFrame frame =
            widgets::addPopupFrame(root, std::string(NoticePopup::SORRY), PANEL);
        popup.title = frame.title;
        GameObject& panel = *frame.panel;
        GameObject& line = widgets::addChild(panel, "Message", {0, 60, 0});
        TextLabel& message =
            widgets::addText(line, "", MESSAGE_FONT_SIZE, MESSAGE_BOX, widgets::POPUP_SORTING_LAYER,
                             widgets::PANEL_CONTENT_ORDER);
        message.color = widgets::PANEL_TEXT_COLOR;
        popup.message = &message;
        widgets::addPanelButton(panel, "Ok", {0, -140, 0}, "OK",
                                widgets::callOn(popup, &NoticePopup::clickOk));
    };
}

VideoNotice& buildVideoNotice(GameObject& parent) {
    GameObject& holder = widgets::addChild(parent, "VideoNotice", {});
    VideoNotice& notice = holder.addComponent<VideoNotice>();
    GameObject& box = widgets::addChild(holder, "Box", VIDEO_NOTICE_POSITION);
    widgets::addImage(box, "notice_toast", VIDEO_NOTICE_BOX, widgets::NOTICE_SORTING_LAYER);
    GameObject& line = widgets::addChild(box, "Message", {});
    notice.text = &widgets::addText(line, "", VIDEO_NOTICE_FONT_SIZE, VIDEO_NOTICE_TEXT_BOX,
                                    widgets::NOTICE_SORTING_LAYER, 1);
    // The box is switched off, not the holder, so the component's own object keeps its active
    // state while image and text are hidden together.
    box.setActive(false);
    notice.box = &box;
    return notice;
}

}  // namespace tess
