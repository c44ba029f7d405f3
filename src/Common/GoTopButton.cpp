/*
 * Sets up the button from the screen size: 40 points wide at width minus 50 leaves 10 at the
 * right.
 */
#include "Common/GoTopButton.h"

#include "Kit/Screen.h"

GoTopButton::GoTopButton(Kit::View *page, std::function<void()> action)
    : Kit::Button(QRectF(Kit::Screen::width() - 50, Kit::Screen::height() - 99, 40, 40))
{
    setBackgroundColor(Qt::transparent);
    setBackgroundImage(QStringLiteral("ico_top"));
    setAlpha(0.8);
    setHidden(true);
    addTarget(page, std::move(action));
    page->addSubview(this);
}
