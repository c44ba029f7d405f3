#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <functional>

namespace Kit {

// The on-screen keyboard's notifications. This desktop has no on-screen keyboard, so one is
// imagined: when a text field or text view takes the focus the keyboard "will show" with its end
// frame at the foot of the screen (height: the setting "keyboardHeight", 216 by default) and the
// animation time; when no text input keeps the focus it "will hide". Tests may post both too.
namespace Keyboard {

QString willShowNotification(); // "UIKeyboardWillShowNotification"
QString willHideNotification(); // "UIKeyboardWillHideNotification"
// User-information keys: the end frame (QRectF) and the duration in seconds (double).
QString frameEndKey();
QString animationDurationKey();

double height();
constexpr double kAnimationDuration = 0.25;

// Starts watching the focus (once per process) and observes both notifications for `observer`.
void observe(QObject *observer, std::function<void(const QRectF &endFrame, double duration)> willShow,
             std::function<void(double duration)> willHide);

// Posts the notifications as the focus watcher does.
void postWillShow(double height, double duration = kAnimationDuration);
void postWillHide(double duration = kAnimationDuration);

} // namespace Keyboard

} // namespace Kit
