/*
 * Lays out two buttons, a caption strip and a row of tiles, and sends their taps through one tag
 * switch. The constructor builds everything once, each lambda carrying its own tag into
 * BtnClicked, which opens the login or the registration page. Positions come from the screen size,
 * not from the frame passed in.
 */
#include "Account/LoginAndRegisterView.h"

#include "Account/LoginView.h"
#include "Account/RegisterView.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <cmath>

LoginAndRegisterView::LoginAndRegisterView(const QRectF &frame)
    : Kit::View(frame)
    , imageArray { QStringLiteral("xx_fx_1"), QStringLiteral("xx_fx_3"), QStringLiteral("xx_fx_5") }
    , nameArray { QStringLiteral("微信登录"), QStringLiteral("QQ登录"),
                  QStringLiteral("新浪微博登录") }
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);

    auto makeButton = [this](const QRectF &rect, const QString &title, int tag) {
        auto *button = new Kit::Button(rect);
        button->setTitle(title);
        button->setTitleColor(Qt::white);
        button->titleLabel()->setFont(Kit::systemFont(14));
        button->setBackgroundColor(Kit::RGBColor(255, 61, 0));
        button->setTag(tag);
        button->addTarget(this, [this, tag] { BtnClicked(tag); });
        addSubview(button);
        return button;
    };
    makeButton(QRectF(50, H - 240, 60, 30), QStringLiteral("登录"), 1110);
    Kit::Button *reg = makeButton(QRectF(210, H - 240, 60, 30), QStringLiteral("注册"), 1111);

    // The rows hang on each other: the buttons end at H - 210, the strip runs from H - 110 to H -
    // 95, the tiles from H - 75 to H - 35 and their captions to H - 15.
    auto *strip = new Kit::Label(QRectF(0, reg->frame().bottom() + 100, W, 15));
    strip->setTextAlignment(Qt::AlignHCenter);
    strip->setTextColor(Qt::black);
    strip->setFont(Kit::systemFont(12));
    strip->setBackgroundColor(Qt::gray);
    strip->setText(QStringLiteral("第三方快速登录"));
    addSubview(strip);

    // On a screen 320 wide a column is 106, so the tiles start at 10, 116 and 222 and are 86 wide.
    // A fourth entry would wrap to a second row 60 lower. nameArray must be as long as imageArray,
    // since both are read with the same index.
    const double column = std::floor(W / 3);
    for (int i = 0; i < imageArray.size(); ++i) {
        const double x = (i % 3) * column + 10;
        const double y = strip->frame().bottom() + 20 + (i / 3) * 60;
        auto *tile = new Kit::Button(QRectF(x, y, column - 20, 40));
        tile->setImage(imageArray.at(i));
        tile->setBackgroundColor(Qt::transparent);
        tile->setTag(6000 + i);
        const int tag = 6000 + i;
        tile->addTarget(this, [this, tag] { BtnClicked(tag); });
        addSubview(tile);
        auto *caption = new Kit::Label(QRectF(x, tile->frame().bottom(), column - 20, 20));
        caption->setText(nameArray.at(i));
        caption->setTextAlignment(Qt::AlignHCenter);
        caption->setTextColor(Kit::RGBColor(116, 116, 116));
        caption->setFont(Kit::systemFont(12));
        addSubview(caption);
    }
}

void LoginAndRegisterView::BtnClicked(int tag)
{
    if (tag == 1110) {
        auto *login = new LoginView(Kit::Screen::bounds(), 1);
        // Read at the tap, so a block assigned after construction still reaches the login page.
        login->setLoginClickBlock(loginClickBlock);
        login->present(this);
    } else if (tag == 1111) {
        auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList { 1, 0 });
        page->present(ShareMethod::getRootView());
    }
    // The quick-login tiles carry no action: the outside logins are the login page's.
}
