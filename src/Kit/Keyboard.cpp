/*
 * Turns the application's focus changes into keyboard notifications. The first observe() connects
 * to the focus signal; from then on each change is judged by isTextInput() and answered on a later
 * turn of the event loop with postWillShow() or postWillHide(). Both go through the default
 * notification center, where observe() has registered handlers that unpack the user information
 * into plain arguments.
 */
#include "Kit/Keyboard.h"

#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"

#include <QApplication>
#include <QWidget>

namespace Kit::Keyboard {

namespace {

// Whether the widget with the focus belongs to a text input.
bool isTextInput(const QWidget *widget)
{
    // Climbs the parents because the focus may sit on a child inside the text input. A null
    // widget, when nothing has the focus, gives false.
    for (const QObject *o = widget; o; o = o->parent()) {
        if (qobject_cast<const TextField *>(o) || qobject_cast<const TextView *>(o))
            return true;
    }
    return false;
}

void watchFocus()
{
    // One connection serves all observers; a second would post everything twice. Without an
    // application the flag stays false, so a later observe() tries again.
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    // Posted on the next turn: the focus also moves while widgets are being torn down, and an
    // observer must never hear of it from inside a destructor.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        // Decided now, while `now` is valid; just the answer is carried over, since the widget may
        // be gone when the queued call runs. Moving between two text fields posts "will show"
        // again with no "will hide" between.
        const bool show = isTextInput(now);
        QMetaObject::invokeMethod(
            qApp, [show] { show ? postWillShow(height()) : postWillHide(); }, Qt::QueuedConnection);
    });
}

} // namespace

QString willShowNotification()
{
    return QStringLiteral("UIKeyboardWillShowNotification");
}

QString willHideNotification()
{
    return QStringLiteral("UIKeyboardWillHideNotification");
}

QString frameEndKey()
{
    return QStringLiteral("UIKeyboardFrameEndUserInfoKey");
}

QString animationDurationKey()
{
    return QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
}

double height()
{
    const double value = Settings::instance().value(QStringLiteral("keyboardHeight"), 216).toDouble();
    // Zero, a negative number or text that is no number (read as 0) falls back to the default.
    return value > 0 ? value : 216;
}

void observe(QObject *observer, std::function<void(const QRectF &, double)> willShow,
             std::function<void(double)> willHide)
{
    watchFocus();
    auto &centre = NotificationCenter::defaultCenter();
    centre.addObserver(observer, willShowNotification(), [willShow](const Notification &n) {
        if (willShow)
            willShow(n.userInfo.value(frameEndKey()).toRectF(), n.userInfo.value(animationDurationKey()).toDouble());
    });
    centre.addObserver(observer, willHideNotification(), [willHide](const Notification &n) {
        if (willHide)
            willHide(n.userInfo.value(animationDurationKey()).toDouble());
    });
}

void postWillShow(double keyboardHeight, double duration)
{
    const double W = Screen::width();
    const double H = Screen::height();
    // The frame ends at the screen's foot: with a 320 x 480 screen and a height of 216 it is (0,
    // 264, 320, 216).
    NotificationCenter::defaultCenter().postNotificationName(
        willShowNotification(), nullptr,
        { { frameEndKey(), QRectF(0, H - keyboardHeight, W, keyboardHeight) }, { animationDurationKey(), duration } });
}

void postWillHide(double duration)
{
    NotificationCenter::defaultCenter().postNotificationName(willHideNotification(), nullptr,
                                                             { { animationDurationKey(), duration } });
}

} // namespace Kit::Keyboard
