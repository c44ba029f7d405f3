// The pay result page: the result table, paid only on the server's word, the view-order button
// before the summary is in, and the points amount.
#include "MineFixture.h"
#include "PaymentTestSupport.h"
#include "TestMain.h"

#include "Clocks.h"

#include "Checkout/PayDetailRules.h"
#include "Checkout/PayDetailView.h"
#include "Common/PaidCheck.h"
#include "Kit/Clock.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Orders/OrderDetailViewV2.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace {

// A paid or unpaid order of 30.50 of which 10.00 is payable in money, with no province.
void payResultOrder(MineFixture &f, const QString &orderNo, int payStatus)
{
    // The payable sum of 1000 fen differs from the total of 3050, so a test can tell which of the
    // two the page prints: 30.50 for a plain order, 10.00 once a points payment exists.
    PaymentTest::OrderSeed seed;
    seed.payableFen = 1000;
    seed.payStatus = payStatus;
    seed.acceptName = QStringLiteral("李四");
    seed.province.clear();
    PaymentTest::seedOrder(f, orderNo, 3050, seed);
}

} // namespace

// Each test seeds an order, opens the result page with the channel's answer (payType, payState),
// waits until the page holds its order, and then reads the labels and buttons.
class tst_PayResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void resultTable_data();
    void resultTable();
    void serverDecidesPaid_data();
    void serverDecidesPaid();
    void asksUntilTheServerSaysPaid_data();
    void asksUntilTheServerSaysPaid();
    void pointsOrderShowsTwoLines();
    void viewOrderBeforeTheSummaryAsksForIt();
    void backIsReachableOnEveryScreen_data();
    void backIsReachableOnEveryScreen();

private:
    // Qt Test uses one object of this class for every test, so the fixture is a pointer that
    // init() fills and cleanup() empties. A test may also rebuild it halfway, as the screen size
    // test does.
    std::unique_ptr<MineFixture> f;
};

void tst_PayResult::init()
{
    // Qt Test calls this before each data row as well, so rows that seed the same order number
    // each start from a new fixture.
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 1);
}

void tst_PayResult::cleanup()
{
    // Settling has to come before the reset, while the fixture that pending work may use still
    // exists.
    AccountPageFixture::settle();
    f.reset();
}

void tst_PayResult::resultTable_data()
{
    // A state code has a meaning only together with its kind: 0 is success for kinds 1 and 4, but
    // has no text for kind 2.
    QTest::addColumn<int>("payType");
    QTest::addColumn<int>("payState");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reportsPaid");
    QTest::newRow("WeChat 0") << 1 << 0 << QString("支付成功") << true;
    QTest::newRow("WeChat -2") << 1 << -2 << QString("用户取消支付") << false;
    QTest::newRow("WeChat -5") << 1 << -5 << QString("微信不支持") << false;
    QTest::newRow("WeChat -6") << 1 << -6 << QString() << false;
    QTest::newRow("Alipay 9000") << 2 << 9000 << QString("支付成功") << true;
    // A text does not imply a payment: 8000 has one, yet the channel does not count as having
    // reported paid.
    QTest::newRow("Alipay 8000") << 2 << 8000 << QString("正在处理中，请稍等") << false;
    QTest::newRow("Alipay 6002") << 2 << 6002 << QString("网络连接出错") << false;
    QTest::newRow("Alipay 0") << 2 << 0 << QString() << false;
    QTest::newRow("web 1") << 3 << 1 << QString("支付成功") << true;
    QTest::newRow("web 3") << 3 << 3 << QString("用户取消支付") << false;
    QTest::newRow("installment 0") << 4 << 0 << QString("支付成功") << true;
    QTest::newRow("installment 2") << 4 << 2 << QString("用户取消支付") << false;
    // State 0 means paid for two of the known kinds, so this row shows that an unknown kind does
    // not inherit that meaning.
    QTest::newRow("unknown kind") << 5 << 0 << QString() << false;
}

void tst_PayResult::resultTable()
{
    QFETCH(int, payType);
    QFETCH(int, payState);
    QFETCH(QString, text);
    QFETCH(bool, reportsPaid);
    QCOMPARE(PayDetailRules::payStateText(payType, payState), text);
    QCOMPARE(PayDetailRules::channelReportsPaid(payType, payState), reportsPaid);
}

void tst_PayResult::serverDecidesPaid_data()
{
    QTest::addColumn<int>("payType");
    QTest::addColumn<int>("payState");
    QTest::addColumn<int>("serverPaid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("payAgainShown");
    QTest::newRow("channel paid, server paid") << 2 << 9000 << 1 << QString("支付成功") << false;
    // The server outranks the channel in both directions: here a cancelled payment still shows
    // success.
    QTest::newRow("channel cancel, server paid") << 2 << 6001 << 1 << QString("支付成功") << false;
    // When the channel says paid and the server does not yet, the page shows processing and hides
    // the pay-again button, so the buyer is not led to pay twice.
    QTest::newRow("channel paid, server not yet") << 1 << 0 << 0 << QString("正在处理中，请稍等") << false;
    QTest::newRow("channel processing, server not yet") << 2 << 8000 << 0 << QString("正在处理中，请稍等") << false;
    QTest::newRow("channel failed, server unpaid") << 3 << 2 << 0 << QString("支付失败") << true;
}

void tst_PayResult::serverDecidesPaid()
{
    QFETCH(int, payType);
    QFETCH(int, payState);
    QFETCH(int, serverPaid);
    QFETCH(QString, text);
    QFETCH(bool, payAgainShown);
    // The server's answer is seeded before the page opens, so the first load already decides the
    // text.
    payResultOrder(*f, QStringLiteral("220010"), serverPaid);
    PayDetailView *page = PaymentTest::openResult(*f, QStringLiteral("220010"), payType, payState);
    // The second half runs only once the order has arrived, because && stops at a null OrderMine.
    // The labels are read after that.
    QVERIFY(TestSupport::waitFor([page] { return page->OrderMine && AccountPageFixture::settle(1); }));
    QCOMPARE(page->label1->text(), text);
    QCOMPARE(page->IsPay(), serverPaid == 1);
    // isHidden() looks at the button's own flag, so the result does not depend on whether its
    // parents are on screen.
    QCOMPARE(!page->button2->isHidden(), payAgainShown);
    QCOMPARE(page->label3->text(), QStringLiteral("收货人:李四"));
    QCOMPARE(page->label5->text(), QStringLiteral("杭州市西湖区文三路 90 号")); // no province: nothing in front
    QCOMPARE(page->label2->text(), QStringLiteral("人民币：30.50元"));
}

void tst_PayResult::asksUntilTheServerSaysPaid_data()
{
    QTest::addColumn<int>("payType");
    QTest::addColumn<int>("payState");
    QTest::addColumn<int>("paidAt");    // the server says paid from this question on; 0: never
    QTest::addColumn<int>("goneAfter"); // "返回" once this many questions were answered; 0: never
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("shown"); // the result text at the end (the page still open)
    QTest::newRow("channel paid, server never: now and five more") << 2 << 9000 << 0 << 0 << 6 << "正在处理中，请稍等";
    // With paidAt 3 the order is marked paid once two questions are answered; the third brings the
    // paid answer and ends the asking.
    QTest::newRow("channel processing, paid at the third") << 2 << 8000 << 3 << 0 << 3 << "支付成功";
    QTest::newRow("channel failed: asked once") << 3 << 2 << 0 << 0 << 1 << "支付失败";
    // The text stays empty because it is not compared: the page no longer exists at the end.
    QTest::newRow("page left after the second: nothing more") << 1 << 0 << 0 << 2 << 2 << QString();
}

void tst_PayResult::asksUntilTheServerSaysPaid()
{
    QFETCH(int, payType);
    QFETCH(int, payState);
    QFETCH(int, paidAt);
    QFETCH(int, goneAfter);
    QFETCH(int, asked);
    QFETCH(QString, shown);
    TestSupport::setClocks(QDateTime::currentDateTimeUtc());
    // A paidAt of 1 must be seeded, since the loop below starts only after the first question has
    // been answered.
    payResultOrder(*f, QStringLiteral("220014"), paidAt == 1 ? 1 : 0);
    // The order's own reloads (the summary is one request of the same method, asked once).
    const auto questions = [this] {
        // The log counts every GetOrderInfo request, and the one for the summary is taken off:
        // seven entries mean six questions.
        return int(f->sandbox.server().recentLog().filter(QStringLiteral(" GetOrderInfo ")).size()) - 1;
    };
    // QPointer turns null when the page is destroyed, which is how the test notices that the page
    // has gone.
    QPointer<PayDetailView> page = PaymentTest::openResult(*f, QStringLiteral("220014"), payType, payState);
    QVERIFY(TestSupport::waitFor([&] { return page->OrderMine && AccountPageFixture::settle(1); }));
    // Ten ticks exceed the five repeats allowed, so a page that kept asking would push the count
    // above the expected number.
    for (int tick = 0; tick < 10; ++tick) {
        if (paidAt > 0 && questions() == paidAt - 1)
            f->sandbox.server().store().exec(
                QStringLiteral("UPDATE orders SET status = 2, pay_status = 1 WHERE order_no = '220014'"));
        // The test of page keeps later ticks from clicking a button of a page that is already
        // gone.
        if (page && goneAfter > 0 && questions() >= goneAfter) {
            TestSupport::click(page->button3);
            QVERIFY(TestSupport::waitFor([&page] { return page.isNull(); }));
        }
        // One interval makes at most the next question due. The round trip and settling then let
        // its answer arrive before the next tick counts.
        Kit::Clock::advance(PaidCheck::intervalMs);
        QVERIFY(TestSupport::roundTrip() && AccountPageFixture::settle());
    }
    QCOMPARE(questions(), asked);
    if (goneAfter == 0)
        QCOMPARE(page->label1->text(), shown);
}

void tst_PayResult::pointsOrderShowsTwoLines()
{
    payResultOrder(*f, QStringLiteral("220011"), 1);
    // The amount is in hundredths, so 20000 shows as 200 points. The money line then shows the
    // payable 10.00 instead of the total 30.50.
    f->sandbox.server().store().exec(QStringLiteral("INSERT INTO order_pays (order_no, payment_id, name, amount, is_show)"
                                                    " VALUES ('220011', 15, '积分', 20000, 0)"));
    PayDetailView *page = PaymentTest::openResult(*f, QStringLiteral("220011"), 2, 9000);
    QVERIFY(TestSupport::waitFor([page] { return page->OrderMine && AccountPageFixture::settle(1); }));
    QCOMPARE(page->label2->text(), QStringLiteral("人民币：10.00元\n积    分：200"));
}

void tst_PayResult::viewOrderBeforeTheSummaryAsksForIt()
{
    payResultOrder(*f, QStringLiteral("220012"), 0);
    // Opened without its loads: "查看订单详情" first asks for the order by the page's own number.
    PayDetailView *page = PaymentTest::openResult(*f, QStringLiteral("220012"), 2, 6001, false);
    // This proves that the loads were skipped; otherwise the click would find the summary ready
    // and the test would show nothing.
    QVERIFY(!page->orderInfo);
    TestSupport::click(page->button1);
    QVERIFY(TestSupport::waitFor([this] { return !f->root()->findChildren<OrderDetailViewV2 *>().isEmpty(); }));
    QVERIFY(page->orderInfo);
    QCOMPARE(page->orderInfo->order_no, QStringLiteral("220012"));
}

void tst_PayResult::backIsReachableOnEveryScreen_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375x667") << QSizeF(375, 667);
    QTest::newRow("320x480") << QSizeF(320, 480);
}

void tst_PayResult::backIsReachableOnEveryScreen()
{
    // An unpaid result shows all three buttons, the longest form of the page.
    QFETCH(QSizeF, screen);
    // The fixture from init() was built for the previous screen size, so it is dropped before the
    // size changes and built again afterwards.
    f.reset();
    // The size is shared by the whole process. The guard puts it back even when a failed check
    // returns early, so later tests keep the usual screen.
    const auto restore = qScopeGuard([] { Kit::Screen::setSize(QSizeF(375, 667)); });
    QVERIFY(Kit::Screen::setSize(screen));
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 1);
    payResultOrder(*f, QStringLiteral("220013"), 0);
    PayDetailView *page = PaymentTest::openResult(*f, QStringLiteral("220013"), 3, 2);
    QVERIFY(TestSupport::waitFor([page] { return page->OrderMine && AccountPageFixture::settle(1); }));
    QVERIFY(!page->button2->isHidden());
    Kit::ScrollView *scroll = page->MainScrollView;
    QVERIFY(scroll->frame().bottom() <= screen.height());
    // The content must reach 20 beyond the last button, or the scroll range would end too close to
    // it.
    QVERIFY(scroll->contentSize().height() >= page->button3->frame().bottom() + 20);
    // Scrolled to the end, "返回" lies wholly on the screen.
    scroll->setContentOffset(QPointF(0, std::max(0.0, scroll->contentSize().height() - scroll->frame().height())));
    QVERIFY(TestSupport::runQueued());
    // mapTo() gives the position within the page with the scroll offset applied, so the check
    // covers what is seen, not the place in the content.
    const QRect shown(page->button3->mapTo(page, QPoint(0, 0)), page->button3->size());
    QVERIFY2(page->rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    TestSupport::screenshot(f->window->window(), QStringLiteral("pay-result-unpaid-%1x%2").arg(screen.width()).arg(screen.height()));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it.
MALL_TEST_MAIN(tst_PayResult)
#include "tst_PayResult.moc"
