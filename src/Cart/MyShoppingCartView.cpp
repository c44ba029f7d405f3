#include "Cart/MyShoppingCartView.h"

#include "App/PlaceholderBody.h"

MyShoppingCartView::MyShoppingCartView(const QRectF &frame, int type, int loginState)
    : ShareView(frame)
    , type(type)
    , loginState(loginState)
{
    setIsSP(true);
    setTitleName(QStringLiteral("购物车"));
    PlaceholderBody::fill(this, QStringLiteral("MyShoppingCartView"),
                          QStringLiteral("type: %1, loginState: %2").arg(type).arg(loginState));
}
