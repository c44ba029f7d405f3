// A seller's first withdrawal, as a new seller goes it against the sandbox, the card payment
// page and the local WeChat client: the withdrawal page, the real-name page, 0.01 paid on the
// card page, WeChat bound, a code, the withdrawal; the money stays withdrawing until the back
// office pays it. Refusals show the server's message and move no money.
#include "TestMain.h"
#include "WalletFixture.h"

#include "../Checkout/PaymentTestSupport.h"
#include "Checkout/PayByCard.h"
#include "Common/ShareButton.h"
#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Wallet/AttestationView.h"
#include "Wallet/DepositAccountView.h"
#include "Wallet/DepositView.h"
#include "Wallet/IDepositView.h"
#include "Wallet/WithdrawalRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// The back office's settlement of a withdrawal.
int roadSettle(WalletFixture &f, qint64 id, const QString &state)
{
    // The request advances only while events are processed, which the wait below does. If no
    // answer comes, the status attribute is missing and toInt() gives 0, so a caller comparing
    // with 200 fails.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(f.sandbox.server().baseUrl() + QStringLiteral("/sandbox/wallet/withdrawal")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = manager.post(
        request, QJsonDocument(QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("state"), state } }).toJson());
    TestSupport::waitFor([reply] { return reply->isFinished(); });
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

} // namespace

// Walks the withdrawal pages by taps and typed text, then checks the outcome both on screen and in
// the sandbox's database. The first test takes one seller through every stage on a single fixture,
// so each step depends on the state the one before it left. The second opens the withdrawal page
// directly with a chosen amount and expects the server to refuse it. Each test builds its own
// fixture, since the two start from different seeds, and cleanup() drops it.
class tst_WithdrawalRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { f.reset(); }
    void firstWithdrawalOfANewSeller();
    void refusalsShowTheServersMessage_data();
    void refusalsShowTheServersMessage();

private:
    std::unique_ptr<WalletFixture> f;
};

void tst_WithdrawalRoad::firstWithdrawalOfANewSeller()
{
    // The old fixture has to go first. Assignment alone would build the new one before destroying
    // the old, and a destructor that clears process-wide clients, as AccountPageFixture's does,
    // would undo the new set-up.
    f.reset();
    f = std::make_unique<WalletFixture>();
    int centreReloads = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("RefreshMineView"),
                                                         [&](const Kit::Notification &) { ++centreReloads; });
    auto *deposit = new DepositView(Kit::Screen::bounds(), 1);
    deposit->present(f->root());
    // The button is tapped only once the rules hold the overview. For this seller the tap then
    // leads to the real-name page, while the same button opens the withdrawal page later on.
    QVERIFY(TestSupport::waitFor([deposit] { return deposit->rules.hasOverview(); }));
    TestSupport::click(deposit->TXBtn);

    // The real-name page; 0.01 on the card page.
    AttestationView *attestation = f->waitForPage<AttestationView>();
    QVERIFY(attestation);
    AccountPageFixture::typeInto(attestation->nameTextField, QStringLiteral("李四"));
    // The number ends in the check character X, typed here in lower case, and must still be
    // accepted.
    AccountPageFixture::typeInto(attestation->numberTextField, QStringLiteral("11010519491231002x"));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("withdrawal-real-name-page"));
    TestSupport::click(attestation->nextButton);
    PayByCard *card = f->waitForPage<PayByCard>();
    QVERIFY(card);
    QVERIFY2(card->url.contains(QStringLiteral("&amount=")), qPrintable(card->url));
    // The separators must be plain ampersands. With an HTML-escaped one, the parameter would reach
    // the payment page as "amp;amount".
    QVERIFY(!card->url.contains(QStringLiteral("&amp;")));
    QVERIFY(PaymentTest::webPayShows(card->webView, QStringLiteral("pay")));
    PaymentTest::webPayTap(card->webView, QStringLiteral("pay"));

    // The payment page closes by itself; the accounts page takes the real-name page's place.
    DepositAccountView *accounts = f->waitForPage<DepositAccountView>();
    QVERIFY(accounts);
    QVERIFY(TestSupport::waitFor([&] { return f->newest<AttestationView>() == nullptr; }));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"实名认证成功"; }));
    QCOMPARE(WalletFixture::cellText(accounts->DATableView, 0, 0, DepositAccountView::NameTag), QStringLiteral("未绑定"));
    f->settle();
    TestSupport::screenshot(f->window->window(), QStringLiteral("withdrawal-accounts-unbound"));
    // Tapping an unbound row starts the WeChat binding. Further down, the same tap on a bound row
    // chooses the account instead.
    TestSupport::click(accounts->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"绑定成功"; }));
    QCOMPARE(WalletFixture::cellText(accounts->DATableView, 0, 0, DepositAccountView::NameTag), QStringLiteral("测试用户"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("withdrawal-accounts-bound"));
    accounts->ViewBack();
    // Runs the queued deletion of the accounts page just closed. Without it, the later search for
    // a DepositAccountView could find this old page instead of the newly opened one.
    f->flush();

    // The code withdrawal: account, voice code, confirmation.
    TestSupport::click(deposit->TXBtn);
    IDepositView *page = f->waitForPage<IDepositView>();
    QVERIFY(page);
    // Withdrawable: revenue 84.70, subsidy 30.00, pocket money 11.34 and red packets 8.80.
    QCOMPARE(page->mamount, QStringLiteral("134.84"));
    QCOMPARE(page->CodeBtn->currentTitle(), QStringLiteral("语音验证码"));
    TestSupport::click(page->accountRowButton);
    DepositAccountView *pick = f->waitForPage<DepositAccountView>();
    QVERIFY(pick);
    QCOMPARE(WalletFixture::cellText(pick->DATableView, 0, 0, DepositAccountView::NameTag), QStringLiteral("测试用户"));
    TestSupport::click(pick->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    // The label is the account's name with the WeChat prefix, the form accountLabel() gives to
    // accounts of type 3.
    QVERIFY(TestSupport::waitFor([page] { return page->acountLabel->text() == u"微信测试用户"; }));
    TestSupport::click(page->CodeBtn);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == WithdrawalRules::voiceCodeText(); }));
    // The code is read from the server only after the toast and the button's state both show that
    // the request is done; asked earlier, the server might have none yet.
    QVERIFY(TestSupport::waitFor([page] { return !page->CodeBtn->m_touch; }));
    const QString code = f->sandbox.server().lastSentCode(QStringLiteral("13800000001"));
    QVERIFY(!code.isEmpty());
    AccountPageFixture::typeInto(page->checkCodeTextField, code);
    TestSupport::click(page->withdrawButton);
    // 134.84 is below 200, so the small confirmation is the one to expect.
    Kit::AlertView *confirm = WalletFixture::alertTagged(WithdrawalRules::smallAlertTag);
    QVERIFY(confirm);
    const int reloadsBefore = centreReloads;
    TestSupport::click(confirm->buttonAtIndex(1));
    // Checked without a wait: the notice goes out with the confirmation itself, while the
    // withdrawal is still running.
    QVERIFY(centreReloads > reloadsBefore);
    // A second confirmation and a second tap while the first runs send nothing.
    QVERIFY(page->withdrawing());
    // The handler is called directly, standing in for a second answer to an alert that has already
    // been answered.
    page->clickedButtonAtIndex(confirm, 1);
    TestSupport::click(page->withdrawButton);
    Kit::AlertView *result = WalletFixture::alertTagged(WithdrawalRules::resultAlertTag);
    QVERIFY(result);
    QCOMPARE(result->message(), QStringLiteral("提现申请已提交，请耐心等待到账"));
    // A duplicate request would need time to be answered, so the counts below are taken only after
    // the traffic has stopped.
    QVERIFY(f->quiet());
    // One request, one answer: a single result and a single withdrawal.
    int results = 0;
    for (Kit::AlertView *alert : Kit::AlertView::visibleAlerts())
        results += alert->tag() == WithdrawalRules::resultAlertTag ? 1 : 0;
    QCOMPARE(results, 1);
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM withdrawals WHERE seller_id = 1001")).toInt(), 1);
    // Wallet amounts are compared in whole fen: 134.84 yuan is 13484.
    QCOMPARE(f->walletFen(QStringLiteral("withdrawal_amount")), 13484);
    // The refresh block reloaded the withdrawal page.
    QVERIFY(TestSupport::waitFor([deposit] { return deposit->TXBtn->currentTitle() == u"提现中..."; }));
    TestSupport::click(result->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([&] { return f->newest<IDepositView>() == nullptr; }));
    // The page went without a slide and the rate-the-app sheet is up.
    QVERIFY(TestSupport::waitFor([] { return !Kit::ActionSheet::visibleSheets().isEmpty(); }));

    // Paid by the back office.
    const qint64 id = f->sandbox.server().store().value(QStringLiteral("SELECT id FROM withdrawals WHERE seller_id = 1001")).toLongLong();
    QCOMPARE(roadSettle(*f, id, QStringLiteral("paid")), 200);
    // The payment was made outside the client, so the page is told to load again before its
    // figures are read.
    deposit->GetDataFromNet();
    QVERIFY(TestSupport::waitFor([deposit] {
        // The whole 134.84 has moved from withdrawing, now 0.00, to the total withdrawn.
        return deposit->l4->text() == u"        提现中(元):￥0.00        已提现总额(元):￥134.84";
    }));
    QCOMPARE(deposit->TXBtn->currentTitle(), QStringLiteral("立刻提现"));
}

void tst_WithdrawalRoad::refusalsShowTheServersMessage_data()
{
    QTest::addColumn<QString>("code"); // "sent", "used" or a literal
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // This amount is over the limit too, since 17.26 already is for the same seller. The expected
    // message is about the code, so the code is checked before the amount.
    QTest::newRow("wrong code") << "000000" << "2000.00" << "验证码错误或已过期";
    QTest::newRow("used code") << "used" << "1.00" << "验证码错误或已过期";
    QTest::newRow("one fen over") << "sent" << "17.26" << "提现金额超出可提现金额";
}

void tst_WithdrawalRoad::refusalsShowTheServersMessage()
{
    QFETCH(QString, code);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    // The merchant has passed the check and bound WeChat.
    f.reset();
    f = std::make_unique<WalletFixture>(Sandbox::Seed::merchant);
    // The amount is handed straight to the page, which lets a row ask for more than the wallet
    // holds.
    auto *page = new IDepositView(Kit::Screen::bounds(), amount, false);
    page->present(f->root());
    TestSupport::click(page->accountRowButton);
    DepositAccountView *pick = f->waitForPage<DepositAccountView>();
    QVERIFY(pick);
    TestSupport::click(pick->DATableView->cellForRowAtIndexPath({ 0, 0 }));
    // Without a chosen account the page's own check would stop the withdrawal before any request,
    // and the server's refusal would never be seen.
    QVERIFY(TestSupport::waitFor([page] { return page->choseAcountInfo != nullptr; }));
    TestSupport::click(page->CodeBtn);
    QVERIFY(TestSupport::waitFor([page] { return !page->CodeBtn->m_touch; }));
    // A literal is typed as it stands; "sent" and "used" are replaced by the code the server
    // really sent.
    QString typed = code;
    if (code == u"sent" || code == u"used")
        typed = f->sandbox.server().lastSentCode(QStringLiteral("13800000002"));
    if (code == u"used") {
        // The code already served one withdrawal.
        f->sandbox.server().store().exec(QStringLiteral("DELETE FROM sms_codes WHERE purpose = 'withdrawal'"));
    }
    // Read before the withdrawal, so that the comparison after the refusal shows that no money
    // moved.
    const qint64 total = f->walletFen(QStringLiteral("can_total_amount"), 1002);
    AccountPageFixture::typeInto(page->checkCodeTextField, typed);
    TestSupport::click(page->withdrawButton);
    // Of the three amounts only 2000.00 reaches the 200 limit, so the other two rows get the small
    // confirmation.
    const bool large = amount == u"2000.00";
    Kit::AlertView *confirm = WalletFixture::alertTagged(large ? WithdrawalRules::largeAlertTag : WithdrawalRules::smallAlertTag);
    QVERIFY(confirm);
    TestSupport::click(confirm->buttonAtIndex(1));
    Kit::AlertView *result = WalletFixture::alertTagged(WithdrawalRules::resultAlertTag);
    QVERIFY(result);
    QCOMPARE(result->message(), message);
    QCOMPARE(f->walletFen(QStringLiteral("can_total_amount"), 1002), total);
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM withdrawals WHERE state = 'applied'")).toInt(), 0);
    // Acknowledging a refusal closes the withdrawal page, just as acknowledging a success does.
    TestSupport::click(result->buttonAtIndex(0));
    QVERIFY(TestSupport::waitFor([&] { return f->newest<IDepositView>() == nullptr; }));
}

MALL_TEST_MAIN(tst_WithdrawalRoad)
#include "tst_WithdrawalRoad.moc"
