#pragma once

#include "Kit/ShakeEvent.h"

#include <functional>

class QString;
class QWidget;
class SuperVC;
namespace Kit {
class Button;
class Label;
} // namespace Kit

// What the shake pages share around their content: their own back button over the top bar, the
// disclaimer strip at the foot, listening to the phone's shakes while shown, and the way out.
namespace ShakePageChrome {

// The back button at (5, 25, 30, 30) with "ic_menu_back"; a tap runs `action`.
Kit::Button *addBackButton(QWidget *page, std::function<void()> action);
// The disclaimer strip (0, H − 40, W, 40): white bold 12-point text on green, as many lines as it
// needs.
Kit::Label *addDisclaimer(QWidget *page, const QString &text);
// The page hears the shakes (first responder) until it goes; a gone page hears nothing.
void listen(QWidget *page, std::function<void(Kit::ShakeEvent::Phase)> motion);
// Leaves the page once: it stops hearing shakes, `stopSound` runs, and it dismisses itself. False
// when it is already leaving.
bool leave(SuperVC *page, const std::function<void()> &stopSound);

} // namespace ShakePageChrome
