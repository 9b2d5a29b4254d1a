// Pieces shared by the offer popups' templates: a popup frame whose title
// reads on the cream panel, and the buttons with an icon at their left end
// (a coin to pay gold, a screen to watch a video) whose label keeps clear of
// the icon in a colour that reads on the button.
#pragma once

#include <functional>
#include <string>

#include "scenes/ui_widgets.h"

namespace tess::offers {

inline constexpr int32_t LAYER = widgets::POPUP_SORTING_LAYER;
inline constexpr int32_t ORDER = widgets::PANEL_CONTENT_ORDER;
inline constexpr Vec2 OFFER_BUTTON_SIZE{370, 120};
// Near-black brown: reads on the video button's orange and on light art.
inline constexpr Color DARK_LABEL{0.22f, 0.1f, 0.02f, 1};

// The panel of a popup frame whose title is in the panel's text colour; a
// long title takes a smaller font to stay on one line.
GameObject& addOfferFrame(GameObject& root, std::string title, Vec2 panelSize,
                          float titleFontSize = 0);
// A label in the panel's text colour.
TextLabel& addPanelText(GameObject& panel, std::string name, Vec3 position, std::string text,
                        float fontSize, Vec2 size);

// "button_go": a plain button with a white label.
GameObject& addGoButton(GameObject& panel, std::string name, Vec3 position, std::string label,
                        std::function<void()> onClick);
// "button_buy" (white label) or "button_video" (dark label).
GameObject& addBuyButton(GameObject& panel, std::string name, Vec3 position, std::string label,
                         std::function<void()> onClick);
GameObject& addVideoButton(GameObject& panel, std::string name, Vec3 position, std::string label,
                           std::function<void()> onClick);

}  // namespace tess::offers
