/*
 * Builds the result page and fills it with the outcome of one grab. The constructor runs build,
 * which either settles for the empty-handed picture or asks the server through getData; the reply
 * then goes to applyOutcome. Only a win adds the show-off offer, and tapAction makes the picture
 * for it.
 */
#include "Wallet/CaseDoughResultView.h"

#include "Common/Money.h"
#include "Common/SharePicture.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

CaseDoughResultView::CaseDoughResultView(const QRectF &frame, const QString &sellerUrl,
                                         const QString &sellerName, qint64 count, qint64 num)
    : GrabResultView(frame, QStringLiteral("私房钱结果"), sellerUrl, sellerName, count, num)
{
    // Runs after the base constructor because build reads sellerUrl, sellerName, count and
    // valid_num, which the base holds.
    build();
}

void CaseDoughResultView::build()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    // The logo is 10 points wider than high: on a 400-point screen it is 100 by 90 with a corner
    // radius of 45, so its short sides are half circles.
    const double logoHeight = w / 4 - 10;
    logoImageView = new Kit::ImageView(QRectF(0, 0, w / 4, logoHeight));
    logoImageView->setCenter(QPointF(w / 2, h / 6 + 60));
    logoImageView->setCornerRadius(logoHeight / 2);
    logoImageView->setClipsToBounds(true);
    logoImageView->setImageWithURL(QUrl(sellerUrl), QStringLiteral("xx_shop_icon"));
    addSubview(logoImageView);

    nameLabel = centredLabel(QSizeF(250, 30), QPointF(w / 2, h / 4 + 65), Kit::boldSystemFont(26),
                             Qt::white);
    nameLabel->setText(sellerName);
    addLines(Kit::boldSystemFont(40));

    // Fewer coins than the threshold: nothing to ask.
    if (count < valid_num) {
        bgImageView->setImageNamed(QStringLiteral("show_money_bg2.jpg"));
        return;
    }
    getData();
}

void CaseDoughResultView::getData()
{
    auto *net = new X_Net(this);
    // The request is a child of the page, which the block uses when the reply arrives.
    net->completion = [this](const QVariant &value, bool, bool) { applyOutcome(value.toMap()); };
    net->RequestData(148, { { QStringLiteral("VirtualAction"), QStringLiteral("rob_virtual") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void CaseDoughResultView::applyOutcome(const QVariantMap &reply)
{
    // Without a reply the page stays as build left it, with no message.
    if (reply.isEmpty())
        return;
    if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
        Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
        return;
    }
    const QVariantMap data = reply.value(QStringLiteral("Data")).toMap();
    isGet = data.value(QStringLiteral("isGet")).toBool();
    if (!isGet) {
        bgImageView->setImageNamed(QStringLiteral("show_money_bg2.jpg"));
        messageLabel->setText(QStringLiteral("今天什么都没抢到"));
        return;
    }
    // The win picture's resource name begins with a blank.
    bgImageView->setImageNamed(QStringLiteral(" show_money_bg.jpg"));
    // A result that does not read as money falls back to a default Money, so the win is still
    // shown.
    const Money won = Money::fromVariant(data.value(QStringLiteral("result"))).value_or(Money());
    moneyLabel->setText(QStringLiteral("￥%1").arg(won.toString()));
    messageLabel->setText(reply.value(QStringLiteral("Message")).toString());
    addShowOff();
}

void CaseDoughResultView::tapAction()
{
    // Made on the first tap and used again for later ones.
    if (!sharePicture)
        sharePicture = new SharePicture(SharePictureRules::Kind::GrabResult, this);
    sharePicture->start();
}
