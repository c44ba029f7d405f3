/*
 * Creates the foot buttons of a publishing page from the screen size, both through one helper so
 * that height and title style stay alike.
 */
#include "Bounty/Publish/PublishBottomBar.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

Kit::Button *PublishBottomBar::button(const QRectF &frame, const QString &title, const QColor &background, QWidget *page)
{
    auto *button = new Kit::Button(frame, page);
    button->setBackgroundColor(background);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Kit::systemFont(17));
    return button;
}

PublishBottomBar PublishBottomBar::build(QWidget *page, const QString &cancelTitle)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // On a 375-wide screen with a cancel title, left is 125: cancel covers 0 to 125, "下一步" the
    // other 250. Without one, bar.cancel stays null.
    const double left = cancelTitle.isEmpty() ? 0 : W / 3;
    PublishBottomBar bar;
    bar.goOn = button(QRectF(left, H - 50, W - left, 50), QStringLiteral("下一步"), QColor(255, 61, 0), page);
    if (!cancelTitle.isEmpty())
        bar.cancel = button(QRectF(0, H - 50, left, 50), cancelTitle, QColor(200, 200, 200), page);
    return bar;
}
