/*
 * Shows the outcome of a coin grab. build() compares the coins caught with the number required and
 * either stops at the empty picture or sends one request, whose reply goes to applyOutcome(). That
 * method chooses the background and fills the lines that build() had already added. On a win it
 * also adds the show-off control, and tapAction() starts the picture sharing.
 */
#include "Activities/Lottery/SpringCaseResultView.h"

#include "Activities/Lottery/SpringCaseResultRules.h"
#include "Activities/Lottery/SpringMeetingRequest.h"
#include "Common/SharePicture.h"
#include "Kit/AlertView.h"
#include "Kit/Bundle.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Network/X_Net.h"

SpringCaseResultView::SpringCaseResultView(const QRectF &frame, const QString &sellerUrl,
                                           const QString &sellerName, qint64 count, qint64 num,
                                           qint64 type)
    : GrabResultView(frame, QStringLiteral("抢金币结果"), sellerUrl, sellerName, count, num)
    , type(type)
{
    build();
}

void SpringCaseResultView::build()
{
    addLines(Kit::boldSystemFont(20));

    // The limit itself is enough: with 10 required, 9 coins end here without a request and 10 go
    // on to getData().
    if (!SpringCaseResultRules::asksForGrab(count, valid_num)) {
        bgImageView->setImageNamed(SpringCaseResultRules::emptyBackground());
        return;
    }
    getData();
}

void SpringCaseResultView::getData()
{
    // The request is a child of the page, which lets the completion use `this` without a guard.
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
    // A missing "isGet" reads as false and is shown as nothing won.
    if (!isGet) {
        bgImageView->setImageNamed(SpringCaseResultRules::emptyBackground());
        messageLabel->setText(SpringCaseResultRules::nothingWonText());
        return;
    }
    bgImageView->setImageNamed(SpringCaseResultRules::wonBackground());
    // The amount comes from Data's "result", while the message line below shows the reply's own
    // "Message".
    moneyLabel->setText(SpringCaseResultRules::amountText(
        SpringCaseResultRules::amountWon(data.value(QStringLiteral("result")))));
    messageLabel->setText(SpringMeetingRequest::message(*reply));
    addShowOff();
}

void SpringCaseResultView::tapAction()
{
    // The picture helper is made on the first tap and used again on later ones, so its alert title
    // is set once.
    if (!sharePicture) {
        sharePicture = new SharePicture(SharePictureRules::Kind::GrabResult, this);
        // Without WeChat the question carries the edition's name; no edition, no question.
        sharePicture->setAlertTitle(Kit::Bundle::editionName());
    }
    sharePicture->start();
}
