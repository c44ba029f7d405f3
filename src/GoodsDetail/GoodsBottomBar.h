#pragma once

namespace Kit {
class Button;
class Label;
class View;
} // namespace Kit

// The goods pages' bottom bar, in fifths of the width: customer service in the first fifth and
// the cart (tag 1601, with the count badge) in the second; the buy buttons follow them.
namespace GoodsBottomBar {

// Lays the two cells at the bottom of `page` (width × height) with the page's own buttons in
// them, which get their pictures here; returns the cart's count badge, hidden.
Kit::Label *layServiceAndCart(Kit::View *page, double width, double height, Kit::Button *service,
                              Kit::Button *cart);

} // namespace GoodsBottomBar
