/*
 * Lays out the QR card once, from the constructor, on a white square in the middle of the page.
 * The name and avatar come from the shared seller record, the code from the link passed in, and
 * the caption from the stored seller type.
 */
#include "Account/MyErWeiMaView.h"

#include "Account/LoginStore.h"
#include "Account/MyErWeiMaRules.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QPixmap>
#include <QUrl>

MyErWeiMaView::MyErWeiMaView(const QRectF &frame, const QString &url)
    : ShareView(frame, 1)
    , SellerUrl(url)
{
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    setIsBackBtn(true);
    setTitleName(QStringLiteral("我的二维码"));
    CreatUI();
}

void MyErWeiMaView::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // May be null; the name is then empty and the avatar is the default picture.
    const auto seller = Singleton::shareInstance()->sellerInfo;
    const QColor grey = Kit::RGBColor(116, 116, 116);

    BGView = new Kit::View(QRectF(0, (H - W) / 2, W, W));
    BGView->setBackgroundColor(Qt::white);
    addSubview(BGView);

    NameLab = new Kit::Label(QRectF(0, 0, W, 30));
    NameLab->setFont(Kit::systemFont(14));
    NameLab->setTextColor(grey);
    NameLab->setTextAlignment(Qt::AlignHCenter);
    NameLab->setText(seller ? seller->seller_name : QString());
    BGView->addSubview(NameLab);

    // Leaves 30 points around the code, which the name fills above and the caption below.
    const double side = W - 60;
    MainIMG = new Kit::ImageView(QRectF(30, 30, side, side));
    const QImage code = MyErWeiMaRules::qrImage(SellerUrl, side);
    // Without an encodable link the image view stays empty, and the rest of the card is still
    // built.
    if (!code.isNull())
        MainIMG->setImage(QPixmap::fromImage(code));
    BGView->addSubview(MainIMG);

    // The avatar covers a tenth of the side, so about a hundredth of the code's area. Its frame is
    // relative to MainIMG: side 300 gives a 30-point icon at 135.
    const double iconSide = side / 10;
    IconIMG = new Kit::ImageView(
        QRectF((side - iconSide) / 2, (side - iconSide) / 2, iconSide, iconSide));
    const QString logo = seller ? seller->logo_url : QString();
    if (logo.isEmpty())
        IconIMG->setImageNamed(QStringLiteral("我的默认头像"));
    else
        IconIMG->setImageWithURL(QUrl(logo), QStringLiteral("我的默认头像"));
    MainIMG->addSubview(IconIMG);

    NickLab = new Kit::Label(QRectF(0, W - 30, W, 30));
    NickLab->setFont(Kit::systemFont(14));
    NickLab->setTextColor(grey);
    NickLab->setTextAlignment(Qt::AlignHCenter);
    NickLab->setText(MyErWeiMaRules::caption(
        LoginStore::integerValue(LoginStore::value(QStringLiteral("seller_type")))));
    BGView->addSubview(NickLab);
}
