// The tracking page against the sandbox: the address built from the server's template reaches
// the carrier's page with every value as it was given, and a page that fails says so.
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/Toast.h"
#include "Kit/WebView.h"
#include "Orders/OrderTrackView.h"

// Drives the tracking page against the sandbox server, whose expressUrl config row holds the
// address template. Tests that need another template rewrite that row before the page is created,
// then give the page its values, start the load and present it. The address is ready only some
// time later, so the tests poll loadedAddress or wait for a toast instead of checking straight
// after the load call. One fixture, built in init and dropped in cleanup, carries the server and
// the root that pages are presented on.
class tst_OrderTrackView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void carrierPageGetsTheValues();
    void failingPageSaysSo();
    void prizeFormFillsItsPlaceholders();
    void unusableTemplateLoadsNothing_data();
    void unusableTemplateLoadsNothing();

private:
    OrderTrackView *openTrack(const QString &code, const QString &name, const QString &waybill);
    std::unique_ptr<OrdersFixture> f;
};

void tst_OrderTrackView::init()
{
    // Qt Test calls init before every test function and again for each data row, so each run gets
    // a fixture of its own.
    f = std::make_unique<OrdersFixture>();
}

void tst_OrderTrackView::cleanup()
{
    // Settling comes before the reset because the fixture owns the sandbox that outstanding
    // requests still talk to.
    AccountPageFixture::settle();
    f.reset();
}

// Sets the parcel's values before starting the load and presents the page last. The returned page
// may still be loading, so callers wait before checking it.
OrderTrackView *tst_OrderTrackView::openTrack(const QString &code, const QString &name,
                                              const QString &waybill)
{
    auto info = std::make_shared<OrderLogisticsInfo>();
    info->freight_code = code;
    info->freight_name = name;
    info->delivery_code = waybill;
    auto *track = new OrderTrackView(Kit::Screen::bounds(), 1);
    track->setOrderLogisticsInfo(info);
    track->loadAndRefreshData();
    track->present(f->root());
    return track;
}

void tst_OrderTrackView::carrierPageGetsTheValues()
{
    // A parcel the carrier knows by that waybill; its name is the one the page was given.
    f->sandbox.server().store().exec(QStringLiteral("INSERT INTO parcel_events (freight_code, delivery_code, at, text)"
                                                    " VALUES ('shunfeng', 'SF 1', '2026-12-20 09:30:00', '快件已揽收')"));
    // Left unescaped, the "&" would end the name at 顺丰 and turn type=x into a parameter of its
    // own.
    auto *track = openTrack(QStringLiteral("shunfeng"), QStringLiteral("顺丰&type=x"),
                            QStringLiteral("SF 1"));
    QCOMPARE(track->titleName, QStringLiteral("订单跟踪"));
    QVERIFY(TestSupport::waitFor([track] { return !track->loadedAddress.isEmpty(); }));
    // Answers may come after this function: they write into shared state, one question at a time.
    auto shown = std::make_shared<QString>();
    auto asking = std::make_shared<bool>(false);
    QVERIFY(TestSupport::waitFor([&] {
        if (!track->webView->isLoading() && !*asking) {
            *asking = true;
            track->webView->evaluateJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                               [shown, asking](const QVariant &value) {
                                                   *shown = value.toString();
                                                   *asking = false;
                                               });
        }
        return shown->contains(u"快件已揽收");
    }));
    // The poll above can send a new question in the same pass that finds the text, so the last
    // answer is awaited before the checks read the string.
    QVERIFY(TestSupport::waitFor([asking] { return !*asking; }));
    // The name with its "&" and the waybill with its space arrived whole, each as one value.
    QVERIFY2(shown->contains(QStringLiteral("物流公司：顺丰&type=x")), qPrintable(*shown));
    QVERIFY2(shown->contains(QStringLiteral("运单号：SF 1")), qPrintable(*shown));
    QVERIFY(shown->contains(QStringLiteral("2026-12-20 09:30:00")));
    TestSupport::screenshot(f->window->window(), QStringLiteral("order-track-page"));
}

void tst_OrderTrackView::failingPageSaysSo()
{
    TestSupport::ClosedPort closed;
    f->sandbox.server().store().exec(
        QStringLiteral("UPDATE config SET value = ? WHERE key = 'expressUrl'"),
        QVariantList { QString(closed.url() + QStringLiteral("express.html?n={dCode}")) });
    auto *track = openTrack(QString(), QString(), QStringLiteral("1"));
    QVERIFY(waitForToast(QStringLiteral("数据获取失败!")));
    QVERIFY(!track->isHidden());
    // The address is kept although its load failed: {dCode} became 1 and type=b2b was appended.
    QCOMPARE(track->loadedAddress, closed.url() + QStringLiteral("express.html?n=1&type=b2b"));
}

void tst_OrderTrackView::prizeFormFillsItsPlaceholders()
{
    // This template separates its pairs with "#". The expected address joins them with "&" instead
    // and has no fname, as no company name is set here.
    f->sandbox.server().store().exec(QStringLiteral(
        "UPDATE config SET value = '{base}/express.html?fname={kdname}#com={kdcode}#nu={postid}'"
        " WHERE key = 'expressUrl'"));
    auto *track = new OrderTrackView(Kit::Screen::bounds(), 1);
    track->company_code = QStringLiteral("yunda");
    track->delivery_code = QStringLiteral("YD 42");
    track->LoadFromMyPrize();
    track->present(f->root());
    QVERIFY(TestSupport::waitFor([track] { return !track->loadedAddress.isEmpty(); }));
    // Only the ending is compared, since what replaces {base} depends on the running server.
    QVERIFY2(track->loadedAddress.endsWith(
                 QStringLiteral("/express.html?com=yunda&nu=YD%2042&type=b2b")),
             qPrintable(track->loadedAddress));
}

void tst_OrderTrackView::unusableTemplateLoadsNothing_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::newRow("empty") << QString();
    QTest::newRow("no address") << QStringLiteral("express {fcode}");
    // Has a scheme and a placeholder, so only the kind of scheme can rule it out.
    QTest::newRow("other scheme") << QStringLiteral("file:///etc/passwd?{fcode}");
}

void tst_OrderTrackView::unusableTemplateLoadsNothing()
{
    QFETCH(QString, templateText);
    f->sandbox.server().store().exec(
        QStringLiteral("UPDATE config SET value = ? WHERE key = 'expressUrl'"), { templateText });
    auto *track = openTrack(QStringLiteral("sf"), QString(), QString());
    // A load that must not happen cannot be waited for. Pending work is finished first, or the
    // empty addresses would only show that nothing had happened yet.
    QVERIFY(AccountPageFixture::settle());
    TestSupport::runQueued();
    QVERIFY(track->loadedAddress.isEmpty());
    QVERIFY(track->webView->url().isEmpty());
}

MALL_TEST_MAIN(tst_OrderTrackView)
#include "tst_OrderTrackView.moc"
