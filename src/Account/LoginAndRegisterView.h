#pragma once

#include "Kit/View.h"

#include <QStringList>
#include <functional>

// A white chooser between logging in and registering, with a strip of quick-login tiles
// (WeChat, QQ, Weibo) that carry no action. Callers create it and add it where they want it.
class LoginAndRegisterView : public Kit::View
{
    Q_OBJECT

public:
    explicit LoginAndRegisterView(const QRectF &frame);

    // Handed on to the login page.
    std::function<void()> loginClickBlock;
    QStringList imageArray;
    QStringList nameArray;

    // 1110 login, 1111 register, 6000 to 6002 the tiles.
    void BtnClicked(int tag);
};
