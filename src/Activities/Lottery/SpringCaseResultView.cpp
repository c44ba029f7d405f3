#include "Activities/Lottery/SpringCaseResultView.h"

#include "Activities/Lottery/SpringCaseResultRules.h"
#include "Activities/Lottery/SpringMeetingRequest.h"
#include "Common/SharePicture.h"
#include "Kit/AlertView.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"

#include <QPointer>

SpringCaseResultView::SpringCaseResultView(const QRectF &frame, const QString &sellerUrl,
                                           const QString &sellerName, qint64 count, qint64 num,
                                           qint64 type)
    : ShareView(frame, 1)
    , sellerUrl(sellerUrl)
    , sellerName(sellerName)
    , count(count)
    , valid_num(num)
    , type(type)
{
    build();
}

void SpringCaseResultView::build()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    setTitleName(QStringLiteral("抢金币结果"));
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setBackgroundColor(Qt::transparent);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { backClicked(); });
    topImageView->addSubview(backButton);

    bgImageView = new Kit::ImageView(QRectF(0, 60, w, h));
    bgImageView->setUserInteractionEnabled(true);
    addSubview(bgImageView);

    const auto centred = [this](const QSizeF &size, const QPointF &centre, const QFont &font, const QColor &color) {
        auto *label = new Kit::Label(QRectF(QPointF(0, 0), size));
        label->setCenter(centre);
        label->setFont(font);
        label->setTextColor(color);
        label->setTextAlignment(Qt::AlignCenter);
        addSubview(label);
        return label;
    };
    messageLabel = centred(QSizeF(200, 30), QPointF(w / 2, h / 4 + 100), Kit::boldSystemFont(24), Qt::red);
    moneyLabel = centred(QSizeF(150, 60), QPointF(w / 2, h / 2 + 80), Kit::boldSystemFont(20), Qt::yellow);

    if (!SpringCaseResultRules::asksForGrab(count, valid_num)) {
        bgImageView->setImageNamed(SpringCaseResultRules::emptyBackground());
        return;
    }
    getData();
}

void SpringCaseResultView::getData()
{
    auto *net = new X_Net(this);
    QVariantMap params = SpringMeetingRequest::params(QStringLiteral("rob_annualmeeting"), type);
    params.insert(QStringLiteral("rob_type"), 2);
    net->completion = [this](const QVariant &answer, bool, bool) { applyOutcome(answer); };
    net->RequestData(174, params);
}

void SpringCaseResultView::applyOutcome(const QVariant &answer)
{
    // A refusal or no answer shows its message and leaves the lines empty.
    const auto reply = SpringMeetingRequest::acceptedReply(answer);
    if (!reply)
        return;
    const QVariantMap data = reply->value(QStringLiteral("Data")).toMap();
    isGet = data.value(QStringLiteral("isGet")).toBool();
    if (!isGet) {
        bgImageView->setImageNamed(SpringCaseResultRules::emptyBackground());
        messageLabel->setText(SpringCaseResultRules::nothingWonText());
        return;
    }
    bgImageView->setImageNamed(SpringCaseResultRules::wonBackground());
    moneyLabel->setText(SpringCaseResultRules::amountText(
        SpringCaseResultRules::amountWon(data.value(QStringLiteral("result")))));
    messageLabel->setText(SpringMeetingRequest::message(*reply));
    addShowOff();
}

void SpringCaseResultView::addShowOff()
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

void SpringCaseResultView::tapAction()
{
    if (!sharePicture) {
        sharePicture = new SharePicture(SharePictureRules::Kind::GrabResult, this);
        // Without WeChat the question carries the edition's name; no edition, no question.
        sharePicture->setAlertTitle(Kit::Bundle::editionName());
    }
    sharePicture->start();
}

void SpringCaseResultView::back()
{
    backClicked();
}

void SpringCaseResultView::backClicked()
{
    if (m_leaving)
        return;
    m_leaving = true;
    if (BackBlock)
        BackBlock(1);
    const QRectF out = frame().translated(frame().width(), 0);
    QPointer<SpringCaseResultView> self(this);
    Kit::animate(0.3, [this, out] { setFrame(out); }, [self](bool) {
        // The notice comes once the page has slid out; the home page is not refreshed.
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("tableTimerStop"));
        if (self)
            self->removeFromSuperview();
    });
}
