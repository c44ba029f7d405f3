#include "Wallet/CaseDoughResultView.h"

#include "Common/Money.h"
#include "Common/SharePicture.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

#include <QPointer>

CaseDoughResultView::CaseDoughResultView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName,
                                         qint64 count, qint64 num)
    : ShareView(frame, 1)
    , sellerUrl(sellerUrl)
    , sellerName(sellerName)
    , count(count)
    , valid_num(num)
{
    build();
}

void CaseDoughResultView::build()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    setTitleName(QStringLiteral("私房钱结果"));
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { backClicked(); });
    topImageView->addSubview(backButton);

    bgImageView = new Kit::ImageView(QRectF(0, 60, w, h));
    bgImageView->setUserInteractionEnabled(true);
    addSubview(bgImageView);

    const double logoHeight = w / 4 - 10;
    logoImageView = new Kit::ImageView(QRectF(0, 0, w / 4, logoHeight));
    logoImageView->setCenter(QPointF(w / 2, h / 6 + 60));
    logoImageView->setCornerRadius(logoHeight / 2);
    logoImageView->setClipsToBounds(true);
    logoImageView->setImageWithURL(QUrl(sellerUrl), QStringLiteral("xx_shop_icon"));
    addSubview(logoImageView);

    const auto centred = [this](const QSizeF &size, const QPointF &centre, const QFont &font, const QColor &color) {
        auto *label = new Kit::Label(QRectF(QPointF(0, 0), size));
        label->setCenter(centre);
        label->setFont(font);
        label->setTextColor(color);
        label->setTextAlignment(Qt::AlignCenter);
        addSubview(label);
        return label;
    };
    nameLabel = centred(QSizeF(250, 30), QPointF(w / 2, h / 4 + 65), Kit::boldSystemFont(26), Qt::white);
    nameLabel->setText(sellerName);
    messageLabel = centred(QSizeF(200, 30), QPointF(w / 2, h / 4 + 100), Kit::boldSystemFont(24), Qt::red);
    moneyLabel = centred(QSizeF(150, 60), QPointF(w / 2, h / 2 + 80), Kit::boldSystemFont(40), Qt::yellow);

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
    net->completion = [this](const QVariant &value, bool, bool) { applyOutcome(value.toMap()); };
    net->RequestData(148, { { QStringLiteral("VirtualAction"), QStringLiteral("rob_virtual") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void CaseDoughResultView::applyOutcome(const QVariantMap &reply)
{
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
    const Money won = Money::fromVariant(data.value(QStringLiteral("result"))).value_or(Money());
    moneyLabel->setText(QStringLiteral("￥%1").arg(won.toString()));
    messageLabel->setText(reply.value(QStringLiteral("Message")).toString());
    addShowOff();
}

void CaseDoughResultView::addShowOff()
{
    if (showOffLabel)
        return;
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    const QColor border(241, 88, 57);
    showOffLabel = new Kit::Label(QRectF(0, 0, 150, 30));
    showOffLabel->setCenter(QPointF(w / 2, 3 * h / 4 + 60));
    showOffLabel->setText(QStringLiteral("去炫耀一下"));
    showOffLabel->setFont(Kit::boldSystemFont(14));
    showOffLabel->setTextColor(border);
    showOffLabel->setBackgroundColor(Qt::yellow);
    showOffLabel->setBorderWidth(2);
    showOffLabel->setBorderColor(border);
    showOffLabel->setCornerRadius(15);
    showOffLabel->setTextAlignment(Qt::AlignCenter);
    showOffLabel->setUserInteractionEnabled(true);
    auto *tap = new Kit::Control(showOffLabel->bounds(), showOffLabel);
    tap->addTarget(this, [this] { tapAction(); });
    addSubview(showOffLabel);
}

void CaseDoughResultView::tapAction()
{
    if (!sharePicture)
        sharePicture = new SharePicture(SharePictureRules::Kind::GrabResult, this);
    sharePicture->start();
}

void CaseDoughResultView::back()
{
    backClicked();
}

void CaseDoughResultView::backClicked()
{
    if (m_leaving)
        return;
    m_leaving = true;
    // The grab page reloads its event first, then this page slides out.
    if (BackBlock)
        BackBlock(1);
    const QRectF out = frame().translated(frame().width(), 0);
    QPointer<CaseDoughResultView> self(this);
    Kit::animate(0.3, [this, out] { setFrame(out); }, [self](bool) {
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("tableTimerStop"));
        if (self)
            self->removeFromSuperview();
    });
}
