/*
 * Takes a seller through the real-name check as a chain of requests, each started from the outcome
 * of the one before. BtnClicked tests the number, realNameApprove registers name and number and
 * opens the payment page, payByCardBack asks the server for the result, and openAccounts loads the
 * accounts and replaces this page. A reply that fails its test stops the chain and leaves this
 * page with the typed texts, so the seller can try again. Requests share type numbers, and
 * "sellerAction" tells them apart.
 */
#include "Wallet/AttestationView.h"

#include "Checkout/PayByCard.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Wallet/DepositAccountView.h"
#include "Wallet/DepositRules.h"
#include "Wallet/IdentityCardRules.h"
#include "Wallet/WalletViews.h"
#include "Wallet/WithdrawalRules.h"

namespace {

Kit::TextField *attestationField(Kit::View *parent, const QRectF &frame, const QString &placeholder,
                                 Kit::TextFieldDelegate *delegate)
{
    auto *field = new Kit::TextField(frame);
    field->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    field->setFont(Kit::systemFont(15));
    field->setPlaceholder(placeholder);
    // The page is the delegate, which is how the return key gets to textFieldShouldReturn.
    field->setDelegate(delegate);
    parent->addSubview(field);
    return field;
}

} // namespace

AttestationView::AttestationView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    build();
}

void AttestationView::build()
{
    const double W = Kit::Screen::width();
    setTitleName(QStringLiteral("实名认证"));
    auto *backBtn = new Kit::Button(QRectF(0, 0, 44, 40));
    backBtn->setImage(QStringLiteral("ic_menu_back"));
    backBtn->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backBtn);

    // Everything below hangs from the bar's bottom edge: the panel covers top + 40 to top + 140,
    // the notice top + 150 to top + 380, and the button starts at top + 390. A change to one
    // height moves what follows.
    const double top = topImageView->frame().bottom();
    WalletViews::label(this, QRectF(15, top + 10, W - 30, 20), QStringLiteral("*请确认填写的信息真实有效，提交后无法修改"), 13, Qt::red);
    auto *panel = new Kit::View(QRectF(0, top + 40, W, 100));
    panel->setBackgroundColor(Qt::white);
    addSubview(panel);
    WalletViews::label(panel, QRectF(15, 10, 70, 30), QStringLiteral("真实姓名"), 15, Qt::black);
    nameTextField = attestationField(panel, QRectF(90, 10, W - 105, 30), QStringLiteral("填入您的身份证上的姓名"), this);
    WalletViews::label(panel, QRectF(15, 60, 70, 30), QStringLiteral("身份证号"), 15, Qt::black);
    numberTextField = attestationField(panel, QRectF(90, 60, W - 105, 30),
                                       QStringLiteral("中国大陆的15位或18位身份证号码"), this);

    noticeLabel = WalletViews::label(this, QRectF(15, panel->frame().bottom() + 10, W - 30, 230),
                                   WithdrawalRules::editionRealNameNotice(), 11, Kit::RGBColor(116, 116, 116));
    noticeLabel->setNumberOfLines(0);
    // The label has a fixed height of 230, so top alignment keeps a shorter notice directly under
    // the panel.
    noticeLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);

    nextButton = new Kit::Button(QRectF(40, noticeLabel->frame().bottom() + 10, W - 80, 40));
    nextButton->setTag(4201);
    nextButton->setTitle(QStringLiteral("下一步"));
    nextButton->setTitleColor(Qt::white);
    nextButton->titleLabel()->setFont(Kit::boldSystemFont(20));
    nextButton->setBackgroundColor(WalletViews::accent());
    nextButton->setCornerRadius(10);
    nextButton->addTarget(this, [this] { BtnClicked(); });
    addSubview(nextButton);
}

// The button does not go through here: BtnClicked calls isValidNumber, so a change to this
// function leaves the button's test as it was.
bool AttestationView::checkIdentityCardNo(const QString &text)
{
    return IdentityCardRules::checkIdentityCardNo(text);
}

void AttestationView::BtnClicked()
{
    // A wrong number ends here with a toast, before anything is sent.
    if (!IdentityCardRules::isValidNumber(numberTextField->text())) {
        Kit::Toast::show(IdentityCardRules::wrongNumberText());
        return;
    }
    realNameApprove();
}

void AttestationView::realNameApprove()
{
    // One registration at a time: a second tap while it runs sends nothing.
    m_sending.run([this](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool, bool) {
            // Comes before the tests so that all the returns below release the action. Placed
            // after them, an empty or refused reply would leave it running and later taps would
            // send nothing.
            done();
            if (ShareMethod::isEmpty(data))
                return;
            const QVariantMap reply = data.toMap();
            // Success is this exact word in "Message"; other text is taken as the reason for
            // refusal and shown to the seller as it came.
            if (reply.value(QStringLiteral("Message")).toString() != u"成功") {
                Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
                return;
            }
            const QVariantMap d = reply.value(QStringLiteral("Data")).toMap();
            // Addresses in replies may carry "&amp;" for "&".
            const auto address = [&d](const char *key) {
                return ShareMethod::unescapedAddress(d.value(QString::fromLatin1(key)).toString());
            };
            auto *page = new PayByCard(Kit::Screen::bounds(), address("authPayUrl"), address("authWebBack"),
                                       address("yeesuccessurl"), QString(), QStringLiteral("实名认证支付"), true);
            // The payment page may close after this view is gone. The guarded pointer is then null
            // and the callback does nothing, where a captured "this" would dangle.
            QPointer<AttestationView> self(this);
            // Set before the page is presented, so that no closing can happen without the callback
            // in place.
            page->payBack = [self](const QString &state) {
                if (self)
                    self->payByCardBack(state);
            };
            m_payPage = page;
            page->present();
            page->loadAndRefreshData();
        };
        net->RequestData(72, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("sellerAction"), QStringLiteral("set_seller_idcardpay") },
                               { QStringLiteral("real_name"), nameTextField->text() },
                               { QStringLiteral("id_card"), numberTextField->text() } });
    });
}

// The state reported by the payment page is not read. However that page closed, the server is
// asked whether the identity check passed.
void AttestationView::payByCardBack(const QString &)
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (!DepositRules::hasData(data))
            return;
        const QVariantMap d = data.toMap().value(QStringLiteral("Data")).toMap();
        bool ok = false;
        const int type = d.value(QStringLiteral("type")).toString().toInt(&ok);
        // "ok" matters because toInt gives 0 for text that is no number. A reply without "type"
        // yields an empty string, so 0 with ok false, and counts as a failure; "0" passes, and "1"
        // shows "errormsg".
        if (!ok || type != 0) {
            Kit::Toast::show(d.value(QStringLiteral("errormsg")).toString());
            return;
        }
        Kit::Toast::show(QStringLiteral("实名认证成功"));
        openAccounts();
    };
    net->RequestData(69, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("sellerAction"), QStringLiteral("check_idcard_auth") } });
}

// Without data in the reply nothing opens and this page stays where it is.
void AttestationView::openAccounts()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (!DepositRules::hasData(data))
            return;
        DepositAccountView::openWith(AcountsInfo::fromData(data.toMap().value(QStringLiteral("Data"))));
        // The accounts page takes this page's place at once, without a slide.
        hide();
        // This runs inside the completion of a request made by this page, so deletion waits for
        // the event loop instead of destroying the object under its own callback.
        deleteLater();
    };
    net->RequestData(69, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("sellerAction"), QStringLiteral("get_seller_accountbase") } });
}

// Takes the focus from both fields without asking which one has it; the return key and a press on
// the page both end up here.
void AttestationView::tapGesturedDetected()
{
    nameTextField->resignFirstResponder();
    numberTextField->resignFirstResponder();
}

bool AttestationView::textFieldShouldReturn(Kit::TextField *)
{
    tapGesturedDetected();
    return true;
}

void AttestationView::mousePressEvent(QMouseEvent *event)
{
    tapGesturedDetected();
    // Passed on so that the base class still handles the press after the keyboard is dismissed.
    ShareView::mousePressEvent(event);
}

void AttestationView::ViewBack()
{
    back();
}
