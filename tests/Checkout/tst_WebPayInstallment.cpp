// The installment payment page as a buyer meets it: the mall's installment page under the
// services address, its pay and failure links, its back button and the result page laid over it.
#include "MineFixture.h"
#include "PaymentTestSupport.h"
#include "TestMain.h"

#include "Checkout/FenQiPayWebVeiw.h"
#include "Checkout/PayDetailView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"

#include <QSignalSpy>
#include <QTest>

// Opens the installment page on a sandbox order and follows its links and back button to the
// result page. Unlike the card page, it stays open beneath the result, so these tests also check
// what the buyer finds on returning to it.
class tst_WebPayInstallment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void linkOpensItsResult_data();
    void linkOpensItsResult();
    void backButtonLeavesThePageBeneath();
    void payAgainAfterFailureShowsThePaymentPage();
    void refreshReloads();
    void pageThatFailsToLoadStaysQuiet();

private:
    // Opens the page and waits for the payment page to show; null means it did not, though the
    // page itself remains open.
    FenQiPayWebVeiw *openPage();
    std::unique_ptr<MineFixture> f;
};

void tst_WebPayInstallment::init()
{
    f = PaymentTest::sellerWithOrder(QStringLiteral("230001"), 2500);
}

void tst_WebPayInstallment::cleanup()
{
    // Comes before the reset so that settling happens while the fixture still exists.
    AccountPageFixture::settle();
    f.reset();
}

FenQiPayWebVeiw *tst_WebPayInstallment::openPage()
{
    // The first number ends up in the page's address as orderpayid, the second is the order number
    // passed on to the result page.
    auto *page = ShareView::open<FenQiPayWebVeiw>(Kit::Screen::bounds(), QStringLiteral("P230001"),
                                                  QStringLiteral("230001"));
    return PaymentTest::webPayShows(page->WebView, QStringLiteral("pay")) ? page : nullptr;
}

void tst_WebPayInstallment::linkOpensItsResult_data()
{
    QTest::addColumn<QString>("link");
    // 0 stands for paid and 1 for failed; backButtonLeavesThePageBeneath() covers 2, leaving
    // without an outcome.
    QTest::addColumn<int>("payState");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("paid");
    QTest::newRow("paid") << "pay" << 0 << "支付成功" << true;
    QTest::newRow("failed") << "fail" << 1 << "支付失败" << false;
}

void tst_WebPayInstallment::linkOpensItsResult()
{
    QFETCH(QString, link);
    QFETCH(int, payState);
    QFETCH(QString, result);
    QFETCH(bool, paid);
    // The indicator shows while each load runs.
    auto *page = new FenQiPayWebVeiw(Kit::Screen::bounds(), QStringLiteral("P230001"), QStringLiteral("230001"));
    QList<quint64> countsAtStart;
    QObject::connect(page->WebView, &Kit::WebView::loadStarted, page,
                     [&countsAtStart] { countsAtStart << Singleton::shareInstance()->loadingCount(); });
    page->present(f->root());
    QCOMPARE(page->titleName, QStringLiteral("分期支付"));
    QCOMPARE(page->backgroundColor(), QColor(240, 240, 240));
    QVERIFY(PaymentTest::webPayShows(page->WebView, QStringLiteral("pay")));
    QCOMPARE(page->WebView->url().toString(),
             QString(f->sandbox.server().baseUrl() + QStringLiteral("/fundshare/FundShareOrderPay.aspx?orderpayid=P230001")));
    QVERIFY(AccountPageFixture::settle());
    // One entry with the value 1 means one load so far, with the indicator already counted when it
    // began.
    QCOMPARE(countsAtStart, QList<quint64>{1});
    QVERIFY(!page->isLoadingIndicatorShown());
    if (link == u"pay")
        TestSupport::screenshot(f->window->window(), QStringLiteral("webpay-installment-page"));

    PaymentTest::webPayTap(page->WebView, link);
    QVERIFY(PaymentTest::waitForResult());
    PayDetailView *detail = PaymentTest::resultPage();
    // Type 4 marks the installment payment, where the card and partner pages give 3.
    QCOMPARE(detail->PayType, 4);
    QCOMPARE(detail->PayState, payState);
    QCOMPARE(detail->type, 2);
    QCOMPARE(detail->orderNo, QStringLiteral("230001"));
    QCOMPARE(detail->label1->text(), result);
    QCOMPARE(detail->IsPay(), paid);
    // The order's own status is compared too, so the result text cannot pass on the strength of
    // the tapped link alone.
    QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("230001")), paid ? 1 : 0);
    // The installment page stays beneath, and the result address opened one result page.
    QVERIFY(PaymentTest::webPayShows(page->WebView, QStringLiteral("result")));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f->root()->subviews().contains(page));
    // Checked after the result address has loaded and queued work has run, when a second result
    // page would have appeared.
    QCOMPARE(PaymentTest::pages<PayDetailView>().size(), 1);
    QVERIFY(AccountPageFixture::settle());
    // The first load is included: "pay" leads to two more starts, making 3, and "fail" to one
    // more, making 2.
    QCOMPARE(countsAtStart.size(), link == u"pay" ? 3 : 2); // each load showed the indicator
    QVERIFY(!page->isLoadingIndicatorShown());
}

void tst_WebPayInstallment::backButtonLeavesThePageBeneath()
{
    FenQiPayWebVeiw *page = openPage();
    QVERIFY(page);
    TestSupport::click(PaymentTest::backButton(page));
    QVERIFY(PaymentTest::waitForResult());
    QCOMPARE(PaymentTest::resultPage()->PayType, 4);
    // State 2 brings the cancelled text, distinct from the failure's 1.
    QCOMPARE(PaymentTest::resultPage()->PayState, 2);
    QCOMPARE(PaymentTest::resultPage()->label1->text(), QStringLiteral("用户取消支付"));
    // A second back while the result is open lays no second result page.
    page->back();
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(PaymentTest::pages<PayDetailView>().size(), 1);
    QVERIFY(f->root()->subviews().contains(page));
    // "返回" leaves the buying path, the installment page with it.
    QPointer<FenQiPayWebVeiw> alive(page);
    TestSupport::click(PaymentTest::resultPage()->button3);
    QVERIFY(TestSupport::waitFor([&alive] { return alive.isNull(); }));
    QVERIFY(PaymentTest::pages<PayDetailView>().isEmpty());
}

// A failed payment must leave the order payable: the same page goes from failure back to payment
// and then to a paid order.
void tst_WebPayInstallment::payAgainAfterFailureShowsThePaymentPage()
{
    FenQiPayWebVeiw *page = openPage();
    QVERIFY(page);
    PaymentTest::webPayTap(page->WebView, QStringLiteral("fail"));
    QVERIFY(PaymentTest::waitForResult());
    // Makes sure the web view has left the payment page, so finding "pay" again after the button
    // proves a new load.
    QVERIFY(PaymentTest::webPayShows(page->WebView, QStringLiteral("result")));
    QVERIFY(AccountPageFixture::settle());
    // "继续支付" uncovers the page, which shows the payment page again, not the same result.
    TestSupport::click(PaymentTest::resultPage()->button2);
    QVERIFY(PaymentTest::webPayShows(page->WebView, QStringLiteral("pay")));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(PaymentTest::pages<PayDetailView>().isEmpty());
    PaymentTest::webPayTap(page->WebView, QStringLiteral("pay"));
    QVERIFY(PaymentTest::waitForResult());
    QCOMPARE(PaymentTest::resultPage()->label1->text(), QStringLiteral("支付成功"));
    QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("230001")), 1);
}

void tst_WebPayInstallment::refreshReloads()
{
    FenQiPayWebVeiw *page = openPage();
    QVERIFY(page);
    // Lets the opening load finish before the spies are attached; its signals would otherwise be
    // counted as the refresh.
    QVERIFY(AccountPageFixture::settle());
    QSignalSpy starts(page->WebView, &Kit::WebView::loadStarted);
    QSignalSpy finishes(page->WebView, &Kit::WebView::loadFinished);
    // The page is reached by the notification's name alone, so this text must match the one it
    // listens for.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshFenQiWebView"));
    QVERIFY(TestSupport::waitFor([&finishes] { return finishes.size() == 1; }));
    // One start for one finish: the notification causes a single load, not several that overlap.
    QCOMPARE(starts.size(), 1);
    QVERIFY(PaymentTest::webPayShows(page->WebView, QStringLiteral("pay")));
    QVERIFY(AccountPageFixture::settle());
}

void tst_WebPayInstallment::pageThatFailsToLoadStaysQuiet()
{
    TestSupport::ClosedPort closed;
    // Has to be set before the page is built and presented, so that its address points to the
    // closed port.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), closed.url());
    auto *page = new FenQiPayWebVeiw(Kit::Screen::bounds(), QStringLiteral("P230001"), QStringLiteral("230001"));
    QSignalSpy finishes(page->WebView, &Kit::WebView::loadFinished);
    page->present(f->root());
    QVERIFY(TestSupport::waitFor([&finishes] { return finishes.size() == 1; }));
    // The signal's argument tells whether the load succeeded; false confirms that the failure was
    // really met.
    QCOMPARE(finishes.first().first().toBool(), false);
    QVERIFY(TestSupport::runQueued());
    // The count must return to zero after a failed load as well, or the indicator would stay up.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
    // The card page shows a toast in this case; here the buyer gets none and the page remains.
    QVERIFY(Kit::Toast::lastText().isEmpty());
    QVERIFY(f->root()->subviews().contains(page));
    QVERIFY(PaymentTest::pages<PayDetailView>().isEmpty());
}

MALL_TEST_MAIN(tst_WebPayInstallment)
#include "tst_WebPayInstallment.moc"
