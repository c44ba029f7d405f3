#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// The cart tab page. The server cart comes with the cart subsystem; until then the page shows
// its name and how it was made (type, login state).
class MyShoppingCartView : public ShareView
{
    Q_OBJECT

public:
    MyShoppingCartView(const QRectF &frame, int type, int loginState);

    int type = 0;
    int loginState = 0;
};
