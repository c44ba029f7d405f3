#pragma once

#include "Orders/Models/OrderInfo.h"

#include <functional>

class QObject;
class QWidget;
namespace Kit {
class Button;
} // namespace Kit

// The header and footer of an order's section in the order lists (my orders, order search):
// the shop and the state text on top; the pieces, the amount with its freight, the shop
// order's line and the two action buttons below.
namespace OrderSectionViews {

constexpr double headerHeight = 43;

// 140 for an order placed in a shop (zusertype not 0), else 90.
double footerHeight(const OrderInfo *order);

QWidget *header(double width, const OrderInfo *order);

struct FooterButtons
{
    // The left edges of the first (tag 1000 + section) and second (tag 2000 + section) buttons.
    double firstX = 0;
    double secondX = 0;
    QObject *context = nullptr;
    std::function<void(Kit::Button *)> first;
    std::function<void(Kit::Button *)> second;
};

QWidget *footer(double width, const OrderInfo *order, int section, const FooterButtons &buttons);

// The footer of a list page whose buttons run its own payButtonAction and cancelButtonAction,
// the first button `step` from the right edge and the second 2 × `step`.
template<class Page>
QWidget *footerOf(Page *page, double width, const OrderInfo *order, int section, double step)
{
    FooterButtons buttons;
    buttons.firstX = width - step;
    buttons.secondX = width - 2 * step;
    buttons.context = page;
    buttons.first = [page](Kit::Button *button) { page->payButtonAction(button); };
    buttons.second = [page](Kit::Button *button) { page->cancelButtonAction(button); };
    return footer(width, order, section, buttons);
}

} // namespace OrderSectionViews
