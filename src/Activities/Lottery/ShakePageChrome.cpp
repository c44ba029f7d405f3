/*
 * Builds the fixed widgets around a shake page and ties the page to shake events. listen() makes
 * the page first responder and leave() gives that up before dismissing it, so the two belong
 * together.
 */
#include "Activities/Lottery/ShakePageChrome.h"

#include "Common/SuperVC.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/View.h"

#include <QPointer>

namespace ShakePageChrome {

Kit::Button *addBackButton(QWidget *page, std::function<void()> action)
{
    auto *button = new Kit::Button(QRectF(5, 25, 30, 30), page);
    button->setImage(QStringLiteral("ic_menu_back"));
    button->addTarget(page, std::move(action));
    return button;
}

Kit::Label *addDisclaimer(QWidget *page, const QString &text)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *label = new Kit::Label(QRectF(0, H - 40, W, 40), page);
    label->setFont(Kit::boldSystemFont(12));
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setNumberOfLines(0);
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Kit::RGBColor(41, 222, 189));
    label->setText(text);
    return label;
}

void listen(QWidget *page, std::function<void(Kit::ShakeEvent::Phase)> motion)
{
    // If a shake arrives after the page is destroyed, this pointer is null and `motion`, which may
    // use the page, is not run.
    QPointer<QWidget> alive(page);
    Kit::ShakeEvent::becomeFirstResponder(
        page, [alive, motion = std::move(motion)](Kit::ShakeEvent::Phase phase) {
            if (alive)
                motion(phase);
        });
}

bool leave(SuperVC *page, const std::function<void()> &stopSound)
{
    // A second call during the dismissal ends here, so the sound is not stopped twice. An empty
    // `stopSound` is allowed.
    if (page->isBeingDismissed())
        return false;
    Kit::ShakeEvent::resignFirstResponder(page);
    if (stopSound)
        stopSound();
    page->dismissViewControllerAnimated(true);
    return true;
}

} // namespace ShakePageChrome
