#pragma once

#include "Common/ShareView.h"

#include <functional>

namespace Kit {
class Label;
}

// The cart tab page. The server cart comes with the cart subsystem; until then the page shows
// its name and how it was made (type, login state).
class MyShoppingCartView : public ShareView
{
    Q_OBJECT

public:
    // The cart tab.
    MyShoppingCartView(const QRectF &frame, int type, int loginState);
    // The cart as a page of its own, entering by its show type; with type false it has its own
    // back button, which calls the back block with 1 before the page closes.
    MyShoppingCartView(const QRectF &frame, qint64 showType, bool type, bool loginState);

    void setGWCBackBlock(std::function<void(int)> block) { GWCBackBlock = std::move(block); }
    void back() override;

    int type = 0;
    int loginState = 0;
    std::function<void(int)> GWCBackBlock;
};
