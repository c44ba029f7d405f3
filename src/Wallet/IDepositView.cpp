/*
 * Builds the withdrawal page and carries a withdrawal from account choice to result. TapClicked()
 * fetches the bound accounts, didClick() keeps the chosen one, CheckCode() requests a code, and
 * BtnClicked() checks the input and asks for confirmation. The answer comes back through
 * clickedButtonAtIndex(), which tells the alerts apart by tag and starts sendWithdrawal().
 * m_withdrawal holds the page to one running request, and the result alert closes the page. Each
 * request sets its completion before calling RequestData().
 */
#include "Wallet/IDepositView.h"

#include "Common/PageCover.h"

#include "Account/LoginStore.h"
#include "Account/ReplyFailureText.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Wallet/AttestationView.h"
#include "Wallet/DepositAccountView.h"
#include "Wallet/DepositRules.h"
#include "Wallet/Models/AcountsInfo.h"
#include "Wallet/WalletViews.h"
#include "Wallet/WithdrawalRules.h"

namespace {


} // namespace

IDepositView::IDepositView(const QRectF &frame, const QString &amount, bool isFirst)
    : ShareView(frame, 1)
    , mamount(amount)
    , isfirst(isFirst)
{
    build();
    // Set after build() because the callback uses withdrawButton, which build() creates.
    m_withdrawal.onRunningChanged([this](bool running) { withdrawButton->setUserInteractionEnabled(!running); });
}

void IDepositView::build()
{
    const double W = Kit::Screen::width();
    setTitleName(QStringLiteral("提现"));
    auto *backBtn = new Kit::Button(QRectF(5, 5, 30, 30));
    backBtn->setImage(QStringLiteral("ic_menu_back"));
    backBtn->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backBtn);

    const double top = topImageView->frame().bottom() + 15;
    auto *panel = new Kit::View(QRectF(0, top, W, 100));
    panel->setBackgroundColor(Qt::white);
    addSubview(panel);
    WalletViews::label(panel, QRectF(15, 5, 150, 40), QStringLiteral("可提现金额"), 20, Qt::black);
    WalletViews::label(panel, QRectF(W / 2, 5, W / 2 - 15, 40), WithdrawalRules::amountText(mamount), 14,
                  Kit::RGBColor(116, 116, 116), Qt::AlignRight | Qt::AlignVCenter);
    auto *line = new Kit::View(QRectF(0, 49, W, 1));
    line->setBackgroundColor(Kit::RGBColor(221, 221, 221));
    panel->addSubview(line);
    WalletViews::label(panel, QRectF(15, 55, 150, 40), QStringLiteral("提现账户"), 20, Qt::black);
    // The text ends at W - 45, clear of the arrow that starts at W - 25. On a width of 320 it
    // spans 120 to 275 and the arrow begins at 295.
    acountLabel = WalletViews::label(panel, QRectF(W / 2 - 40, 55, W / 2 - 5, 40), WithdrawalRules::chooseAccountText(),
                                14, Qt::black, Qt::AlignRight | Qt::AlignVCenter);
    auto *arrow = new Kit::ImageView(QRectF(W - 25, 67, 10, 16));
    arrow->setImageNamed(QStringLiteral("xx_go_h"));
    panel->addSubview(arrow);
    // Added to the panel last, so it lies over the labels and the arrow and takes a tap anywhere
    // in the lower 50 points.
    accountRowButton = new Kit::Button(QRectF(0, 50, W, 50));
    accountRowButton->addTarget(this, [this] { TapClicked(); });
    panel->addSubview(accountRowButton);

    const double lower = panel->frame().bottom() + 20;
    checkCodeTextField = new Kit::TextField(QRectF(15, lower, W - 140, 30));
    checkCodeTextField->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    checkCodeTextField->setKeyboardType(Kit::KeyboardType::NumberPad);
    checkCodeTextField->setBackgroundColor(Qt::white);
    checkCodeTextField->setPlaceholder(WithdrawalRules::codePlaceholder());
    checkCodeTextField->setDelegate(this);
    addSubview(checkCodeTextField);

    // Shares its row with the code field and leaves 10 points between them: on a width of 320 the
    // field spans 15 to 195 and the button 205 to 305.
    CodeBtn = new ShareButton(QRectF(W - 115, lower, 100, 30));
    CodeBtn->setBackgroundColor(Qt::red);
    CodeBtn->setTitleColor(Qt::white);
    CodeBtn->titleLabel()->setFont(Kit::systemFont(15));
    CodeBtn->setTitle(WithdrawalRules::codeButtonTitle(isfirst));
    CodeBtn->setCornerRadius(5);
    CodeBtn->m_touch = true;
    CodeBtn->addTarget(this, [this] { CheckCode(); });
    addSubview(CodeBtn);
    m_code.setButton(CodeBtn);

    withdrawButton = new Kit::Button(QRectF(40, lower + 60, W - 80, 40));
    withdrawButton->setTag(4201);
    withdrawButton->setTitle(QStringLiteral("立即提现"));
    withdrawButton->setTitleColor(Qt::white);
    withdrawButton->titleLabel()->setFont(Kit::boldSystemFont(20));
    withdrawButton->setBackgroundColor(WalletViews::accent());
    withdrawButton->setCornerRadius(10);
    withdrawButton->addTarget(this, [this] { BtnClicked(); });
    addSubview(withdrawButton);

    noticeLabel = WalletViews::label(this, QRectF(15, withdrawButton->frame().bottom() + 15, W - 30, 120),
                                WithdrawalRules::editionNotice(), 12, Qt::red, Qt::AlignLeft | Qt::AlignTop);
    noticeLabel->setNumberOfLines(0);
    // The notice ends with the service phone: it grows to show it whole on a narrow screen.
    const QSizeF fitted = noticeLabel->sizeThatFits(QSizeF(W - 30, 1000));
    // 120 is the least height: a text needing 90 keeps the frame at 120, one needing 150 grows it
    // to 150.
    if (fitted.height() > 120)
        noticeLabel->setFrame(QRectF(15, noticeLabel->frame().y(), W - 30, fitted.height()));
}

// Asks the server for the seller's account data on each tap, and the reply decides what opens: the
// account list when setid is not 0, otherwise the real-name box. Nothing opens when the reply has
// no data.
void IDepositView::TapClicked()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (!DepositRules::hasData(data))
            return;
        const QVariant d = data.toMap().value(QStringLiteral("Data"));
        const auto info = AcountsInfo::fromData(d);
        if (DepositRules::setid(d) != 0) {
            // The page passes itself as the delegate, so the choice made in the list returns
            // through didClick().
            DepositAccountView::openWith(info, this);
            return;
        }
        // Two quick taps send two requests; the second reply finds the box already up and adds no
        // second one.
        if (realNameBox())
            return;
        // The real-name box: a dimming layer over this page, the box on the root view.
        auto *dimming = new Kit::Button(bounds());
        dimming->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.5));
        dimming->addTarget(this, [this] { closeRealNameBox(); });
        addSubview(dimming);
        // Kept so that closeRealNameBox() can remove the layer together with the box; the two have
        // different parents, so removing one does not remove the other.
        m_dimming = dimming;
        const double W = Kit::Screen::width();
        auto *box = new Kit::View(QRectF(20, (Kit::Screen::height() - 80) / 2, W - 40, 80));
        box->setTag(RealNameBoxTag);
        box->setBackgroundColor(Qt::white);
        WalletViews::label(box, QRectF(0, 0, W - 40, 40), QStringLiteral("请进行实名认证"), 20, Qt::black, Qt::AlignCenter);
        auto *line = new Kit::View(QRectF(0, 40, W - 40, 0.5));
        line->setBackgroundColor(Kit::RGBColor(200, 200, 200));
        box->addSubview(line);
        WalletViews::label(box, QRectF(0, 40, W - 40, 40), QStringLiteral("去进行实名认证"), 16, WalletViews::accent(),
                      Qt::AlignCenter);
        auto *link = new Kit::Button(QRectF(0, 40, W - 40, 40));
        link->addTarget(this, [this] { TapClicked2(); });
        box->addSubview(link);
        PageCover::lay(this, box);
    };
    net->RequestData(69, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("sellerAction"), QStringLiteral("get_seller_accountbase") } });
}

// Finds the box by its tag on the root view instead of holding a pointer, so the tag must stay
// unique there. Returns null when there is no root view or no box.
Kit::View *IDepositView::realNameBox() const
{
    Kit::View *root = Kit::View::rootView();
    return root ? root->viewWithTag(RealNameBoxTag) : nullptr;
}

// Removes the box and the dimming layer, whichever of them exists, so it may be called when
// nothing is shown, as each press on the page does.
void IDepositView::closeRealNameBox()
{
    if (Kit::View *box = realNameBox()) {
        box->hide();
        box->deleteLater();
        // deleteLater() leaves the box in the view tree until control returns to the event loop.
        // Clearing the tag makes realNameBox() return null at once, so a new box can be opened and
        // this one is not closed twice.
        box->setTag(0);
    }
    if (m_dimming)
        m_dimming->deleteLater();
    m_dimming = nullptr;
}

void IDepositView::mousePressEvent(QMouseEvent *event)
{
    closeRealNameBox();
    KeyBoardHide();
    ShareView::mousePressEvent(event);
}

// The box goes first: it sits on the root view, not inside this page, and does not go away by
// opening another page.
void IDepositView::TapClicked2()
{
    closeRealNameBox();
    open<AttestationView>(Kit::Screen::bounds(), qint64(1));
}

// Called by the account list with the seller's choice. A null account leaves the earlier choice in
// place; otherwise the stored account and the label change together, so the row shows the account
// that sendWithdrawal() will use.
void IDepositView::didClick(const std::shared_ptr<acountInfo> &account)
{
    if (!account)
        return;
    choseAcountInfo = account;
    acountLabel->setText(WithdrawalRules::accountLabel(*account));
}

void IDepositView::CheckCode()
{
    // m_code runs the request when it accepts the tap, and learns through sent() whether a code
    // was issued.
    m_code.tap([this](CodeButtonAction::Sent sent) {
        auto *net = new X_Net(this);
        net->completion = [this, sent](const QVariant &data, bool, bool) {
            const QVariantMap reply = data.toMap();
            const bool issued = !ShareMethod::isEmpty(data) && reply.value(QStringLiteral("Code")).toString() == u"0000";
            // Reported before any return, so m_code hears the outcome for an empty reply and a
            // refusal as well as for success.
            sent(issued);
            if (ShareMethod::isEmpty(data))
                return;
            if (!issued) {
                Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
                return;
            }
            // Data "1" brings up the voice-call text. codeStr is only kept: the withdrawal sends
            // what the user typed in the field.
            codeStr = reply.value(QStringLiteral("Data")).toString();
            if (codeStr == u"1")
                Kit::Toast::show(WithdrawalRules::voiceCodeText());
        };
        net->RequestData(75, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("sellerAction"), QStringLiteral("getcode_seller_withdrawal") },
                               { QStringLiteral("mobile"), LoginStore::text(QStringLiteral("mall_phone")) },
                               { QStringLiteral("type"), 3 },
                               { QStringLiteral("bankid"), QString() },
                               { QStringLiteral("accountno"), QString() },
                               { QStringLiteral("checkcode"), QString() },
                               { QStringLiteral("amount"), QString() } });
    });
}

// Sends nothing itself: it refuses while a withdrawal runs, shows the first reason from
// WithdrawalRules if the input is not ready, and otherwise puts up the confirmation.
void IDepositView::BtnClicked()
{
    if (withdrawing())
        return;
    if (const auto refusal = WithdrawalRules::refusalBeforeConfirm(choseAcountInfo != nullptr,
                                                                   checkCodeTextField->text())) {
        Kit::Toast::show(*refusal);
        return;
    }
    const WithdrawalRules::Confirmation confirm = WithdrawalRules::confirmationFor(mamount);
    auto *alert = new Kit::AlertView(QStringLiteral("提示"), confirm.message, this, QStringLiteral("取消"),
                                     { confirm.button });
    // The tag is all that clickedButtonAtIndex() has to recognise this alert by, so it must be one
    // of the two confirmation tags tested there.
    alert->setTag(confirm.tag);
    alert->show();
}

// Receives the buttons of both the confirmation and the result alert. Index 1 is the confirming
// button, so cancelling sends nothing; the result alert has one button and closes the page
// whatever the index.
void IDepositView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    const int tag = alertView->tag();
    if ((tag == WithdrawalRules::smallAlertTag || tag == WithdrawalRules::largeAlertTag) && buttonIndex == 1)
        sendWithdrawal();
    else if (tag == WithdrawalRules::resultAlertTag) {
        hide();
        // Deletion waits for the event loop, so the calls after it still run on a living page.
        deleteLater();
        GoAppstore();
    }
    // Posted after every alert button, a cancelled confirmation included.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
}

void IDepositView::sendWithdrawal()
{
    // One withdrawal per confirmation: a second confirmation while one runs sends nothing.
    if (!choseAcountInfo)
        return;
    // run() supplies the done callback that the overload below must call once the reply is in;
    // until then withdrawing() stays true and the button is off.
    m_withdrawal.run([this](OneAction::Done done) { sendWithdrawal(std::move(done)); });
}

void IDepositView::sendWithdrawal(OneAction::Done done)
{
    // Not the page's child: a withdrawal the mall made counts after the user left, and the page
    // beneath is refreshed whichever of the two is still there.
    auto *net = new X_Net;
    // The request can outlive the page, so the completion holds a guarded pointer that turns null
    // when the page is destroyed, and never captures this.
    QPointer<IDepositView> self(this);
    // Copied out of the page now, because the member is gone if the page has been destroyed when
    // the reply arrives.
    const auto refresh = RefreshBlock;
    net->completion = [self, refresh, done](const QVariant &data, bool, bool networkError) {
        // Called ahead of the early return, so a request without a reply also ends the run and the
        // user can try again.
        done();
        // Without a readable reply nothing is known to have happened: the page stays.
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        // The alert needs the page as its delegate, so it is shown only while the page exists and
        // still has a parent. The refresh below does not depend on it.
        if (self && self->parentWidget()) {
            auto *result = new Kit::AlertView(QStringLiteral("提示"),
                                              data.toMap().value(QStringLiteral("Message")).toString(), self,
                                              QString(), { QStringLiteral("确定") });
            result->setTag(WithdrawalRules::resultAlertTag);
            result->show();
        }
        if (refresh)
            refresh();
    };
    net->RequestData(69, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("sellerAction"), QStringLiteral("set_seller_withdrawal") },
                           { QStringLiteral("mobile"), LoginStore::text(QStringLiteral("mall_phone")) },
                           { QStringLiteral("type"), 3 },
                           { QStringLiteral("bankid"), QString() },
                           { QStringLiteral("accountno"), choseAcountInfo->keyid },
                           { QStringLiteral("checkcode"), checkCodeTextField->text() },
                           { QStringLiteral("amount"), mamount } });
}

void IDepositView::KeyBoardHide()
{
    checkCodeTextField->resignFirstResponder();
}

bool IDepositView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void IDepositView::ViewBack()
{
    back();
}

void IDepositView::back()
{
    ShareView::back();
    // A running countdown would go on ticking for a closed page. The pointer is cleared because
    // the timer is deleted later, and a second back() must not touch it.
    if (CodeBtn->timer) {
        CodeBtn->timer->stop();
        CodeBtn->timer->deleteLater();
        CodeBtn->timer = nullptr;
    }
}
