// The real-name page as a seller meets it: the number checked before anything is sent, the
// registration refused or leading to the card payment page (a WebView), the outcome asked when
// that page closes, and the registration, outcome and account-base requests failing in every way.
#include "TestMain.h"
#include "WalletFixture.h"

#include "Checkout/PayByCard.h"
#include "FaultMatrix.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Wallet/AttestationView.h"
#include "Wallet/DepositAccountView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

// Checks the real-name page against a sandbox server. init() gives each test and each data row its
// own fixture with the page already presented, so a test starts at the number field or, for the
// outcome, calls payByCardBack() directly instead of going through the card page. The server's
// view of the seller is prepared by inserting a real_name_checks row before the page sends its
// request. Results are read from the last toast, the pages on the root view and the server's
// request log.
class tst_AttestationView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { f.reset(); }
    void wrongNumbersSendNothing_data();
    void wrongNumbersSendNothing();
    void registrationRefused();
    void aSecondTapRegistersOnce();
    void outcomeRefusedKeepsThePage();
    void noticeByEdition();
    void registrationFaults_data() { FaultMatrix::addRows(); }
    void registrationFaults();
    // With actions named, the rows also carry a request column, which outcomeFaults fetches beside
    // the fault.
    void outcomeFaults_data() { FaultMatrix::addRows({ QStringLiteral("check_idcard_auth"), QStringLiteral("get_seller_accountbase") }); }
    void outcomeFaults();

private:
    AttestationView *page = nullptr;
    std::unique_ptr<WalletFixture> f;
};

void tst_AttestationView::init()
{
    // The fixture comes first: it stores the login and supplies the root view the page is
    // presented on.
    f = std::make_unique<WalletFixture>();
    page = new AttestationView(Kit::Screen::bounds(), 1);
    page->present(f->root());
}

void tst_AttestationView::wrongNumbersSendNothing_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("17 characters") << "11010519491231002";
    QTest::newRow("19 characters") << "11010519491231002X1";
    QTest::newRow("15 with a letter") << "11010549123100A";
    // The blank brings the text to 15 characters, so a check of the length alone would let it
    // through.
    QTest::newRow("14 digits and a blank") << "11010549123100 ";
    // The first 17 digits, weighted 7, 9, 10, 5 and so on, sum to 196; 196 mod 11 is 9, which
    // calls for the check digit 3, not 4.
    QTest::newRow("wrong check") << "440304199001011234";
    // 18 characters ending in the right check digit 3: only the sign in place of the first digit
    // spoils it.
    QTest::newRow("sign in front") << "+40304199001011233";
}

void tst_AttestationView::wrongNumbersSendNothing()
{
    QFETCH(QString, number);
    // Requests sent on opening must be over before the count is taken, or they would look like
    // ones sent by the tap.
    QVERIFY(f->quiet());
    const qint64 before = f->pageRequests();
    page->numberTextField->setText(number);
    TestSupport::click(page->nextButton);
    // Read without waiting: the notice comes from the tap itself, not from a reply.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入正确的身份证号"));
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests(), before);
}

void tst_AttestationView::registrationRefused()
{
    // A seller who passed already is refused; the entries stay.
    f->sandbox.server().store().exec(QStringLiteral("INSERT INTO real_name_checks (seller_id, state) VALUES (1001, 1)"));
    // The 15-digit form has no check character. It gets past the page's own check, so the refusal
    // below is the server's.
    AccountPageFixture::typeInto(page->numberTextField, QStringLiteral("110105491231002"));
    TestSupport::click(page->nextButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"您已完成实名认证"; }));
    QVERIFY(!page->payPage());
    QCOMPARE(page->numberTextField->text(), QStringLiteral("110105491231002"));
}

void tst_AttestationView::aSecondTapRegistersOnce()
{
    AccountPageFixture::typeInto(page->numberTextField, QStringLiteral("11010519491231002X"));
    QVERIFY(f->quiet());
    // Two taps in the same moment, before the loading indicator covers the page.
    TestSupport::tapThrough(page->nextButton);
    TestSupport::tapThrough(page->nextButton);
    QVERIFY(TestSupport::waitFor([this] { return page->payPage() != nullptr; }));
    // Lets a second registration, had one been sent, reach the log and open its page before both
    // are counted.
    QVERIFY(f->quiet());
    QCOMPARE(f->sandbox.server().recentLog().filter(QStringLiteral("set_seller_idcardpay")).size(), 1);
    QCOMPARE(f->pages<PayByCard>().size(), 1);
}

void tst_AttestationView::outcomeRefusedKeepsThePage()
{
    // The payment page closed without paying: the server's word, the page stays.
    f->sandbox.server().store().exec(
        QStringLiteral("INSERT INTO real_name_checks (seller_id, state, id_card) VALUES (1001, 2, '110105491231002')"));
    // Stands in for the payment page closing. The row above leaves paid unset, where outcomeFaults
    // sets it to 1.
    page->payByCardBack(QStringLiteral("3"));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"实名认证支付未完成，请完成支付后再试"; }));
    QVERIFY(f->quiet());
    QVERIFY(!f->newest<DepositAccountView>());
    QVERIFY(!page->isHidden());
}

void tst_AttestationView::noticeByEdition()
{
    QVERIFY(page->noticeLabel->text().contains(QStringLiteral("“Tovima”")));
    // Reset before building anew: assigning straight away would construct the second fixture while
    // the first was still alive.
    f.reset();
    f = std::make_unique<WalletFixture>();
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.example.other"));
    // The identifier outlives this test, and a failing check returns early, so a guard puts it
    // back.
    const auto restore = qScopeGuard([] { Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios")); });
    auto *other = new AttestationView(Kit::Screen::bounds(), 1);
    other->present(f->root());
    QCOMPARE(other->noticeLabel->text(), QString());
    QVERIFY(!other->nextButton->isHidden());
}

void tst_AttestationView::registrationFaults()
{
    QFETCH(FaultKind, fault);
    // Typed outside the step, so that the act is the tap alone.
    AccountPageFixture::typeInto(page->numberTextField, QStringLiteral("11010519491231002X"));
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("set_seller_idcardpay");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [this] { TestSupport::click(page->nextButton); };
    step.succeeded = [this] { return page->payPage() != nullptr; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_AttestationView::outcomeFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    // Registered and paid: the outcome passes once asked.
    f->sandbox.server().store().exec(
        QStringLiteral("INSERT INTO real_name_checks (seller_id, state, id_card, paid) VALUES (1001, 2, '110105491231002', 1)"));
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The page reads only whether reply and "Data" are there: a refusal shows nothing.
    step.refusal = RefusalNotice::Nothing;
    if (request == u"get_seller_accountbase") {
        // The check passed before the accounts were asked for, and said so.
        step.refusal = RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("实名认证成功");
        // When no reply comes, the last notice is still the one from the check that passed.
        step.noReplyNotice = step.refusalText;
    }
    step.act = [this] { page->payByCardBack(QStringLiteral("1")); };
    // The accounts page ends the chain of both requests, so it marks success whichever of them was
    // made to fail.
    step.succeeded = [this] { return f->newest<DepositAccountView>() != nullptr; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QVERIFY(TestSupport::waitFor([this] { return f->pages<AttestationView>().isEmpty(); }));
}

MALL_TEST_MAIN(tst_AttestationView)
#include "tst_AttestationView.moc"
