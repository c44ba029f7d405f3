#include "Account/LoginView.h"

#include "App/PlaceholderBody.h"
#include "Kit/UserDefaults.h"

LoginView::LoginView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("登录"));
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("LoginView"),
                          QStringLiteral("showType: %1").arg(showType));
}

void LoginView::back()
{
    if (!m_left) {
        m_left = true;
        Kit::UserDefaults::standardUserDefaults().setObject(10, QStringLiteral("Sellerid"));
        if (LoginViewBackBlock) {
            // The block may open pages over the root; it runs before the slide out starts.
            const auto block = LoginViewBackBlock;
            block(0);
        }
    }
    ShareView::back();
}
