/*
 * Lays two white cells along the bottom edge of a page, puts the caller's service and cart buttons
 * into them, and returns the count badge it adds to the cart button. The badge starts hidden with
 * "0", so the caller has to set its text and show it.
 */
#include "GoodsDetail/GoodsBottomBar.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/View.h"

namespace GoodsBottomBar {

Kit::Label *layServiceAndCart(Kit::View *page, double width, double height, Kit::Button *service,
                              Kit::Button *cart)
{
    const double fifth = width / 5;
    auto cellAt = [&](double x, Kit::Button *button, const QString &image) {
        auto *cell = new Kit::View(QRectF(x, height - 50, fifth, 50));
        cell->setBackgroundColor(Qt::white);
        cell->setBorderWidth(0.5);
        cell->setBorderColor(QColor(247, 247, 247));
        page->addSubview(cell);
        // Centres the 30-wide button: a page width of 375 gives cells of 75 and an x of 22.5.
        button->setFrame(QRectF((fifth - 30) / 2, 10, 30, 30));
        button->setImage(image);
        button->setCornerRadius(5);
        cell->addSubview(button);
    };
    cellAt(0, service, QStringLiteral("ico_customer-service"));
    cart->setTag(1601);
    cellAt(fifth, cart, QStringLiteral("ico_cart_red"));

    // Covers the button's top right quarter; the radius of half its side makes it round.
    auto *badge = new Kit::Label(QRectF(15, 0, 15, 15));
    badge->setCornerRadius(7.5);
    badge->setClipsToBounds(true);
    badge->setText(QStringLiteral("0"));
    badge->setFont(Kit::systemFont(10));
    badge->setTextColor(Qt::white);
    badge->setTextAlignment(Qt::AlignCenter);
    badge->setBackgroundColor(Qt::red);
    badge->setHidden(true);
    cart->addSubview(badge);
    return badge;
}

} // namespace GoodsBottomBar
