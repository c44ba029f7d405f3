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

MyShoppingCartView::MyShoppingCartView(const QRectF &frame, qint64 showType, bool type, bool loginState)
    : ShareView(frame, showType)
    , type(type ? 1 : 0)
    , loginState(loginState ? 1 : 0)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("购物车"));
    if (!type)
        setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("MyShoppingCartView"),
                          QStringLiteral("showType: %1, type: %2, loginState: %3")
                              .arg(showType)
                              .arg(this->type)
                              .arg(this->loginState));
}

void MyShoppingCartView::back()
{
    if (GWCBackBlock) {
        // Called once, even when back is pressed twice.
        const auto block = std::move(GWCBackBlock);
        GWCBackBlock = nullptr;
        block(1);
    }
    ShareView::back();
}
