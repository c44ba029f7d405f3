/*
 * Shows a text in a dark rounded box in the middle of the screen, fades it in and, after the given
 * time, fades it out and removes it. The state here tracks a single toast, so a new one removes
 * its predecessor without a fade.
 */
#include "Kit/Toast.h"

#include "Kit/Animation.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Overlay.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"

#include <QPointer>

namespace Kit {

namespace {

QPointer<View> s_currentToast;
QString s_currentText;
QString s_lastText;

void fadeOut(View *toast)
{
    QPointer<View> guard(toast);
    // The toast may be gone before the fade ends, so the removal goes through the guard.
    animate(0.2, [toast] { toast->setAlpha(0); }, [guard](bool) {
        if (guard)
            guard->removeFromSuperview();
    });
}

} // namespace

void Toast::show(const QString &text, double seconds)
{
    // Blank text leaves the toast on screen and lastText() as they are.
    if (text.trimmed().isEmpty())
        return;
    if (s_currentToast)
        s_currentToast->removeFromSuperview();
    s_lastText = text;
    s_currentText = text;

    const QRectF screen = Screen::bounds();
    // On a screen 320 wide, text wraps at 240; with 12 of padding on either side the box is at
    // most 264.
    const double maxTextWidth = screen.width() - 80;
    auto *toast = new View(QRectF());
    toast->setBackgroundColor(RGBColor(0, 0, 0, 0.75));
    toast->setCornerRadius(5);
    toast->setUserInteractionEnabled(false);
    auto *label = new Label(QRectF(), toast);
    label->setFont(systemFont(15));
    label->setTextColor(Qt::white);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setText(text);
    const QSizeF size = label->sizeThatFits(QSizeF(maxTextWidth, 0));
    label->setFrame(QRectF(QPointF(12, 10), size));
    const QSizeF box(size.width() + 24, size.height() + 20);
    Overlay::present(toast, QRectF(QPointF((screen.width() - box.width()) / 2,
                                           (screen.height() - box.height()) / 2),
                                   box));
    s_currentToast = toast;
    toast->setAlpha(0);
    animate(0.2, [toast] { toast->setAlpha(1); });
    // Negative times count as 0. As the context, the toast takes the timer with it when destroyed.
    // The text is cleared before the fade, and only if no newer toast owns it.
    Timer::singleShot(int(std::max(0.0, seconds) * 1000), toast, [toast] {
        if (s_currentToast == toast)
            s_currentText.clear();
        fadeOut(toast);
    });
}

QString Toast::currentText() { return s_currentToast ? s_currentText : QString(); }
QString Toast::lastText() { return s_lastText; }
void Toast::clearLastText() { s_lastText.clear(); }

} // namespace Kit
