#pragma once

#include "Common/ShareView.h"

#include <functional>

// The login page. Its forms come with the account subsystem; until then it shows its name and
// show type, and its back button leaves it as the real page does: "Sellerid" = 10, then the
// block with 0.
class LoginView : public ShareView
{
    Q_OBJECT

public:
    LoginView(const QRectF &frame, qint64 showType);

    // 1 after a successful login, 0 when the user leaves without logging in.
    std::function<void(int)> LoginViewBackBlock;
    void setLoginViewBackBlock(std::function<void(int)> block)
    {
        LoginViewBackBlock = std::move(block);
    }

    void back() override;

private:
    bool m_left = false;
};
