/*
 * Shows whom to contact for promotion and dials that person. The constructor lays out the whole
 * page with placeholders and then sends request 155; takeReply overwrites them from Data and keeps
 * the number in phoneStr. The same step lays a tap area over the call picture, and a tap leads to
 * tapAction, which loads a tel address built from phoneStr. A refused or unusable reply leaves the
 * page as it was.
 */
#include "Promotion/ContactPromotionView.h"

#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/Control.h"
#include "Kit/WebView.h"
#include "Network/X_Net.h"
#include "Promotion/ContactPromotionRules.h"

ContactPromotionView::ContactPromotionView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("联系推广"));
    setIsBackBtn(true);
    // Has to run before getData: takeReply writes to the labels and images made here.
    createUI();
    getData();
}

void ContactPromotionView::createUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *header = new Kit::ImageView(QRectF(0, 60, W, H / 3), this);
    header->setImageNamed(QStringLiteral("contact_promotion_bg.jpg"));
    header->show();

    imageView = new Kit::ImageView(QRectF(0, 0, 100, 100), this);
    imageView->setCenter(header->center());
    imageView->setCornerRadius(50);
    imageView->setClipsToBounds(true);
    imageView->setBackgroundColor(Qt::blue);
    imageView->setImageNamed(QStringLiteral("我的默认头像"));
    imageView->show();
    // Taken after setCenter, since badge, medal and rank text are placed from the avatar's final
    // edges. On a 320 by 480 screen the avatar spans 110 to 210 across and 90 to 190 down, which
    // puts the badge at 180, 170.
    const QRectF avatar = imageView->frame();

    smallImageView = new Kit::ImageView(QRectF(avatar.right() - 30, avatar.bottom() - 20, 20, 20), this);
    smallImageView->setCornerRadius(10);
    smallImageView->setClipsToBounds(true);
    smallImageView->setImageNamed(QStringLiteral("ico_not-verified"));
    smallImageView->show();

    nameLabel = new Kit::Label(QRectF(0, 70, W, 30), this);
    nameLabel->setTextAlignment(Qt::AlignCenter);
    nameLabel->setTextColor(Qt::white);
    nameLabel->setFont(Kit::systemFont(15));
    nameLabel->show();

    rankImageView = new Kit::ImageView(QRectF(avatar.left() + 10, avatar.bottom() + 10, 30, 30), this);
    rankImageView->setImageNamed(QStringLiteral("TuiGuang2"));
    rankImageView->show();
    rankLabel = new Kit::Label(QRectF(rankImageView->frame().right() + 5, avatar.bottom() + 10, 100, 30), this);
    rankLabel->setTextColor(Qt::white);
    rankLabel->setFont(Kit::systemFont(12));
    rankLabel->show();

    auto *box = new Kit::View(QRectF(0, header->frame().bottom(), W, 100), this);
    box->setBackgroundColor(Qt::white);
    auto *line = new Kit::View(QRectF(10, 50, W - 20, 0.5));
    line->setBackgroundColor(Qt::lightGray);
    box->addSubview(line);
    // Builds one caption and value row in the box and returns the value label, which keeps its
    // placeholder until a reply replaces it. The rows are 50 high, so the line at 50 divides them.
    auto field = [&](double y, const QString &caption) {
        auto *title = new Kit::Label(QRectF(W / 5, y, 100, 50));
        title->setFont(Kit::systemFont(15));
        title->setText(caption);
        box->addSubview(title);
        auto *value = new Kit::Label(QRectF(title->frame().right(), y, W / 2, 50));
        value->setFont(Kit::systemFont(12));
        value->setTextColor(Qt::lightGray);
        value->setText(QStringLiteral("未填写"));
        box->addSubview(value);
        return value;
    };
    phoneLabel = field(0, QStringLiteral("联系电话"));
    emailLabel = field(50, QStringLiteral("E-mail"));
    box->show();

    // At height 480 the white box ends at 320. The picture, 150 high and centred on 360, would
    // start at 285 and cover part of it; the shift of 50 moves its top to 335.
    const double lower = Kit::Screen::height() == 480 ? 50 : 0;
    phoneImageView = new Kit::ImageView(QRectF(0, 0, 277, 150), this);
    phoneImageView->setCenter(QPointF(W / 2, H * 3 / 4 + lower));
    phoneImageView->setImageNamed(QStringLiteral("ico_call_red_01"));
    phoneImageView->setUserInteractionEnabled(true);
    phoneImageView->show();
}

void ContactPromotionView::getData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) { takeReply(reply); };
    net->RequestData(155, { { QStringLiteral("sellerAction"), QStringLiteral("get_expand_info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void ContactPromotionView::takeReply(const QVariant &reply)
{
    replied = true;
    // A reply that is no map becomes an empty one, skips the refusal check and stops at the Data
    // check. A non-empty map without a Code counts as a refusal.
    const QVariantMap map = reply.toMap();
    // A refusal says why; the page stays as built.
    if (!map.isEmpty() && map.value(QStringLiteral("Code")).toString() != u"0000") {
        Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
        return;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    if (data.isNull() || data.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap d = data.toMap();
    nameLabel->setText(d.value(QStringLiteral("nick_name")).toString());
    phoneStr = d.value(QStringLiteral("mobile")).toString();
    // Only now does the call button take taps.
    if (!callTapArea) {
        // Made once, however many replies come. Its origin is 0, 0 because it lies inside the
        // picture, and its handler uses phoneStr as it is at tap time.
        callTapArea = new Kit::Control(QRectF(QPointF(0, 0), phoneImageView->frame().size()), phoneImageView);
        callTapArea->addTarget(this, [this] { tapAction(); });
        callTapArea->show();
    }
    imageView->setImageWithURL(QUrl(d.value(QStringLiteral("logo")).toString()), QStringLiteral("我的默认头像"));
    // Other values leave the badge as it is, at first the unverified one from createUI.
    if (d.value(QStringLiteral("is_pass")).toString() == u"1")
        smallImageView->setImageNamed(QStringLiteral("ico-renzhen"));
    const auto rank = ContactPromotionRules::rankFor(d.value(QStringLiteral("class_num")));
    rankLabel->setText(rank.text);
    rankImageView->setHidden(rank.medal.isEmpty());
    if (!rank.medal.isEmpty())
        rankImageView->setImageNamed(rank.medal);
    // Class 1 has no medal to stand beside, so its text takes the full width to be centred under
    // the avatar.
    if (rank.centred) {
        rankLabel->setFrame(QRectF(0, imageView->frame().bottom() + 10, Kit::Screen::width(), 30));
        rankLabel->setTextAlignment(Qt::AlignCenter);
    }
    phoneLabel->setText(phoneStr);
    // An empty e-mail keeps the placeholder, while the phone label takes the number even when it
    // is empty.
    const QString email = d.value(QStringLiteral("email")).toString();
    if (!email.isEmpty())
        emailLabel->setText(email);
}

// The web view is made on the first tap and reused; the QPointer turns null if it is destroyed,
// and the next tap then makes a new one.
void ContactPromotionView::tapAction()
{
    if (!phoneCallWebView) {
        phoneCallWebView = new Kit::WebView(QRectF(), this);
        phoneCallWebView->show();
    }
    phoneCallWebView->loadRequest(QUrl(ContactPromotionRules::telAddress(phoneStr)));
}
