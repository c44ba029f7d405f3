// The top-up order detail as a user meets it, against the sandbox: its lines by state, a cancel
// that gives the deductions back and reloads the page, and its load through every fault.
#include "FaultMatrix.h"
#include "LoggedInSeller.h"
#include "MineFixture.h"
#include "PhoneTopUpSeeds.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPointer>

namespace {

// Collects what a user could read on the page. isVisibleTo(page) asks whether a label would show
// if the page were shown, so labels inside a hidden container are left out even though
// findChildren() returns them.
QStringList texts(QWidget *page)
{
    QStringList out;
    for (auto *label : page->findChildren<Kit::Label *>())
        if (label->isVisibleTo(page) && !label->text().isEmpty())
            out << label->text();
    return out;
}

} // namespace

// Each test creates its own fixture, login and order, so a cancelled order or changed wallet does
// not reach the next test.
class tst_OrderDetailPhone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesByState_data();
    void linesByState();
    void cancelGivesBackAndReloads();
    void loadSurvivesFaults_data();
    void loadSurvivesFaults();
};

// An unpaid order can be paid or cancelled and has no payment method to show yet. A cancelled one
// offers only a new purchase, but still names its method.
void tst_OrderDetailPhone::linesByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("pay");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("method");
    QTest::newRow("1 unpaid") << 1 << "去支付" << true << "";
    QTest::newRow("3 cancelled") << 3 << "再次购买" << false << "付款方式:支付宝";
}

// Seeds one order in the given state, opens its page and compares the two buttons, the payment
// line and the fixed lines with that row.
void tst_OrderDetailPhone::linesByState()
{
    QFETCH(int, state);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    const QString orderNo = QStringLiteral("2026121792000%1").arg(state);
    seedTopUpOrder(f.sandbox.server().store(), orderNo, state);
    // QPointer turns null if the page is deleted, so the waiting condition below can test it
    // instead of reading a dead object.
    QPointer<OrderDetailPhoneViewV2> page = new OrderDetailPhoneViewV2(Kit::Screen::bounds(), 1, orderNo);
    page->present(f.root());
    // The pay button is read right after this, so the wait covers its creation as well as the
    // finished load.
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount == 1 && page->payButton; }));
    QTEST(page->payButton->title(), "pay");
    QTEST(!page->cancelButton->isHidden(), "cancel");
    QTEST(page->paymentMethodLabel->text(), "method");
    const QStringList shown = texts(page);
    // The amounts belong together: 29.85 less 10.00 from the balance leaves 19.85 to pay. On a
    // failure the message lists all visible texts, which shows whether a line is absent or just
    // worded differently.
    for (const QString &line : QStringList { QStringLiteral("订单号: ") + orderNo, QStringLiteral("归属地区: 广东移动"),
                                 QStringLiteral("充值面额: 30元"), QStringLiteral("手机号码: 13800138000"),
                                 QStringLiteral("余额抵扣:"), QStringLiteral("- ¥10.00"), QStringLiteral("¥19.85"),
                                 QStringLiteral("¥29.85"), QStringLiteral("下单日期: 2026-12-17 12:00:00") })
        QVERIFY2(shown.contains(line), qPrintable(line + QStringLiteral(" not in ") + shown.join(QLatin1Char('|'))));
    TestSupport::screenshot(page, QStringLiteral("topup-detail-state-%1").arg(state));
}

// Follows a cancel from the button through the confirmation to the store, then checks that the
// reloaded page agrees with it.
void tst_OrderDetailPhone::cancelGivesBackAndReloads()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    Sandbox::Store &store = f.sandbox.server().store();
    const QString orderNo = QStringLiteral("202612179200011");
    seedTopUpOrder(store, orderNo, 1);
    QPointer<OrderDetailPhoneViewV2> page = new OrderDetailPhoneViewV2(Kit::Screen::bounds(), 1, orderNo);
    page->present(f.root());
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount == 1; }));
    // Read before the cancel, so that the refund is checked as a difference and does not depend on
    // the wallet's seeded amount.
    const qint64 balance = store.value(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")).toLongLong();
    TestSupport::click(page->cancelButton);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("确定要取消订单吗？"));
    // The button at index 1 confirms; the order is cancelled only after this second click.
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(waitForToast(QStringLiteral("操作成功")));
    // "cancelOrder" reloads the page once.
    QVERIFY(TestSupport::waitFor([&] { return page && page->loadCount == 2; }));
    // Status 3 is the cancelled state that linesByState() shows.
    QCOMPARE(store.value(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), { orderNo }).toInt(), 3);
    // Wallet amounts are stored in hundredths, so the returned 10.00 appears as 1000.
    QCOMPARE(store.value(QStringLiteral("SELECT balance_amount FROM wallets WHERE seller_id = 1001")).toLongLong(), balance + 1000);
    QCOMPARE(page->payButton->title(), QStringLiteral("再次购买"));
    QVERIFY(page->cancelButton->isHidden());
}

void tst_OrderDetailPhone::loadSurvivesFaults_data()
{
    // The rows come from the shared matrix, so a fault kind added there is also run against this
    // page.
    TestSupport::FaultMatrix::addRows();
}

// Describes one load to the fault matrix: which request to disturb, how to start it and how to
// recognise success. The matrix then runs that step under the row's fault.
void tst_OrderDetailPhone::loadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 1);
    const QString orderNo = QStringLiteral("202612179200021");
    seedTopUpOrder(f.sandbox.server().store(), orderNo, 1);
    // Declared outside the lambdas because act replaces the page and succeeded looks at the
    // current one; both capture it by reference.
    QPointer<OrderDetailPhoneViewV2> page;
    TestSupport::FaultStep step;
    // Service, method and action together name the request that the fault is meant for.
    step.service = QStringLiteral("VexoRechargeService");
    step.method = QStringLiteral("VexoRechargeMain");
    step.action = QStringLiteral("get_vexorecharge_orderdetail");
    // A refused load of this page is expected to raise no notice.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Loading only reads the order, so this is the one table allowed to differ afterwards.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        // A repeated attempt starts from a new page, so nothing built by the failed one can pass
        // for success. On the first run the pointer is null and the delete does nothing.
        delete page;
        page = new OrderDetailPhoneViewV2(Kit::Screen::bounds(), 1, orderNo);
        page->present(f.root());
    };
    // Shown: the order's own state; a refusal builds only the fixed texts with an untitled button.
    step.succeeded = [&] { return page && page->payButton && page->payButton->title() == u"去支付"; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_OrderDetailPhone)
#include "tst_OrderDetailPhone.moc"
