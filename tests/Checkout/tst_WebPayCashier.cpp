// The card and partner payment pages as a buyer meets them: a created order, the cashier's
// channel, the sandbox's payment page in the web view, its links, and the result page telling
// what the server says.
#include "MineFixture.h"
#include "PaymentTestSupport.h"
#include "TestMain.h"

#include "Checkout/LinLinHuaPayView.h"
#include "Checkout/PayByCard.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Pasteboard.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>

// Runs card and partner payments against the sandbox, with a new fixture and order built for each
// test by init(). The object also acts as the desktop's address handler, so what the pages hand to
// QDesktopServices lands in m_opened instead of starting a browser. The first tests reach the page
// through the cashier with openWebPage(); the later ones build a page directly, to choose its
// addresses and to hear its payBack report.
class tst_WebPayCashier : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Found by its name, as init() passes the string "openUrl", so a rename must be made there
    // too. Qt Test runs private slots as tests; being public keeps this one out of the run.
    void openUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void init();
    void cleanup();
    void cardPageToItsResult_data();
    void cardPageToItsResult();
    void partnerLinksCopyAndOpen_data();
    void partnerLinksCopyAndOpen();
    void partnerAppOpensWebAddressesOnly_data();
    void partnerAppOpensWebAddressesOnly();
    void cardFailureMarkerIsTheGateway_data();
    void cardFailureMarkerIsTheGateway();
    void pageThatFailsToLoadShowsToastAndStays();
    void unreadableAddressLoadsNothing_data();
    void unreadableAddressLoadsNothing();

private:
    // Returns null when the cashier, the channel's button or the loaded payment page is not there,
    // so callers verify the pointer before using it.
    PayByCard *openWebPage(SubmitOrderView *cashier, int channel);
    std::unique_ptr<MineFixture> f;
    // The same object serves the whole run, so init() empties this list; otherwise an address
    // opened in one row would count in the next.
    QList<QUrl> m_opened;
};

void tst_WebPayCashier::init()
{
    f = PaymentTest::sellerWithOrder(QStringLiteral("230001"), 2500);
    m_opened.clear();
    // The schemes that must not be opened are registered as well: a "file" or "mucfc" address let
    // through by mistake is then recorded and fails a comparison, rather than starting something
    // on the machine.
    for (const char *scheme : {"http", "https", "mucfc", "javascript", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openUrl");
}

void tst_WebPayCashier::cleanup()
{
    // Keep this list equal to the one in init(): a scheme missing here would stay bound to this
    // object after the test.
    for (const char *scheme : {"http", "https", "mucfc", "javascript", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // Settling has to come before the reset, while the fixture that the pages live in still
    // exists.
    AccountPageFixture::settle();
    f.reset();
}

PayByCard *tst_WebPayCashier::openWebPage(SubmitOrderView *cashier, int channel)
{
    // A null cashier is accepted, so the result of openCashier() can be passed in unchecked and
    // its failure shows up as a null page.
    Kit::Button *button = cashier ? PaymentTest::channelButton(cashier, channel) : nullptr;
    if (!button)
        return nullptr;
    TestSupport::click(button);
    if (!TestSupport::waitFor([] { return !PaymentTest::pages<PayByCard>().isEmpty(); }))
        return nullptr;
    // Taking the first page is enough as long as no earlier payment page is still open. The
    // reopening at the end of cardPageToItsResult() relies on this, having waited for the old page
    // to be destroyed.
    PayByCard *page = PaymentTest::pages<PayByCard>().first();
    return PaymentTest::webPayShows(page->webView, QStringLiteral("pay")) ? page : nullptr;
}

void tst_WebPayCashier::cardPageToItsResult_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("link"); // tapped in the page; empty: none
    // Separates the two ways to the result: with false the page closes by itself after the link,
    // with true the test has to press the back button.
    QTest::addColumn<bool>("pageStays"); // the page stays after the link until its back button
    QTest::addColumn<QString>("result");
    // Checked twice, against the result page's IsPay() and against the order's status on the
    // server.
    QTest::addColumn<bool>("paid");
    QTest::newRow("card paid") << 16 << QString("pay") << false << QString("支付成功") << true;
    // A failure does not close the page: the buyer stays on it, and the result appears after the
    // back button.
    QTest::newRow("card failed") << 16 << QString("fail") << true << QString("支付失败") << false;
    QTest::newRow("card: back link first") << 16 << QString("back") << false << QString("用户取消支付") << false;
    // With no link, the test skips the tapping block and goes straight to the back button, so the
    // page closes with its state still "3".
    QTest::newRow("card left by the back button") << 16 << QString() << true << QString("用户取消支付") << false;
    QTest::newRow("partner 17 paid") << 17 << QString("pay") << false << QString("支付成功") << true;
    QTest::newRow("partner 24 failed") << 24 << QString("fail") << true << QString("支付失败") << false;
}

// Follows one payment from the cashier to its result page. The result text and the server's pay
// status are compared separately, so a page that announces success for an unpaid order fails here.
void tst_WebPayCashier::cardPageToItsResult()
{
    QFETCH(int, channel);
    QFETCH(QString, link);
    QFETCH(bool, pageStays);
    QFETCH(QString, result);
    QFETCH(bool, paid);
    SubmitOrderView *cashier = PaymentTest::openCashier(QStringLiteral("230001"));
    PayByCard *page = openWebPage(cashier, channel);
    QVERIFY(page);
    QCOMPARE(page->titleName, QStringLiteral("订单支付"));
    // Channel 16 opens a plain PayByCard; the partner channels 17 and 24 must open the
    // LinLinHuaPayView subclass, which is still found as a PayByCard.
    QCOMPARE(qobject_cast<LinLinHuaPayView *>(page) != nullptr, channel != 16);
    // "3" is the state of a page with no outcome yet, and also what it reports when the buyer
    // leaves it unfinished.
    QCOMPARE(page->paystate, QStringLiteral("3"));
    if (channel == 16 && link == u"pay")
        TestSupport::screenshot(f->window->window(), QStringLiteral("webpay-card-page"));

    // A second tap on the channel while its page is open opens nothing more.
    TestSupport::click(PaymentTest::channelButton(cashier, channel));
    // These turns let whatever the second tap may have started come through before the link is
    // tapped.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());

    // The page is destroyed once it closes, so its end is watched through a QPointer; the raw
    // pointer is used just while the page is known to be open.
    QPointer<PayByCard> alive(page);
    if (!link.isEmpty()) {
        PaymentTest::webPayTap(page->webView, link);
        if (pageStays) {
            // The change of paystate shows that the page has recognised the failure. The checks
            // after it prove that this alone opens no result page.
            QVERIFY(TestSupport::waitFor([page] { return page->paystate != u"3"; }));
            QVERIFY(PaymentTest::webPayShows(page->webView, QStringLiteral("back")));
            QVERIFY(TestSupport::runQueued());
            QVERIFY(alive && PaymentTest::resultPage() == nullptr);
        }
    }
    // Guarded because in the other rows the page closes itself, and the raw pointer may already be
    // dangling here.
    if (pageStays)
        TestSupport::click(PaymentTest::backButton(page));
    QVERIFY(PaymentTest::waitForResult());
    QVERIFY(TestSupport::waitFor([&alive] { return alive.isNull(); }));
    QCOMPARE(PaymentTest::pages<PayDetailView>().size(), 1);
    PayDetailView *detail = PaymentTest::resultPage();
    // Card and partner channels share pay type 3; the expected type does not vary with the row.
    QCOMPARE(detail->PayType, 3);
    QCOMPARE(detail->label1->text(), result);
    QCOMPARE(detail->IsPay(), paid);
    // Asks for the order's status itself: 1 once paid, 0 after a failure or a cancelled payment.
    QCOMPARE(PaymentTest::payStatus(*f, QStringLiteral("230001")), paid ? 1 : 0);
    QCOMPARE(detail->label6->text(), QStringLiteral("订单编号:230001"));
    QVERIFY2(Kit::Toast::lastText().isEmpty(), qPrintable(Kit::Toast::lastText()));
    if (!paid) {
        // "继续支付" uncovers the cashier, whose channel starts again.
        TestSupport::click(detail->button2);
        QVERIFY(TestSupport::waitFor([] { return PaymentTest::resultPage() == nullptr; }));
        QVERIFY(AccountPageFixture::settle());
        // A full reopening proves that the block on second taps ended with the first page; a
        // cashier still holding it would return null here.
        QVERIFY(openWebPage(cashier, channel));
    }
}

void tst_WebPayCashier::partnerLinksCopyAndOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("copied");
    // Has to hold one address for "app" and none for "copy", so that an address opened by mistake
    // while copying is noticed.
    QTest::addColumn<QList<QUrl>>("opened");
    QTest::newRow("copy") << "copy" << "复制成功" << "马上分期" << QList<QUrl>{};
    QTest::newRow("app") << "app" << "" << "" << QList<QUrl>{QUrl("https://m.mucfc.com/")};
}

// Taps a partner link in the loaded page and checks its effect outside the page, then that the
// payment itself is untouched.
void tst_WebPayCashier::partnerLinksCopyAndOpen()
{
    QFETCH(QString, link);
    QFETCH(QString, toast);
    QFETCH(QString, copied);
    QFETCH(QList<QUrl>, opened);
    // Clears the text left by the "copy" row, which would otherwise fail the "app" row, where an
    // empty pasteboard is expected.
    Kit::Pasteboard::setString(QString());
    PayByCard *page = openWebPage(PaymentTest::openCashier(QStringLiteral("230001")), 17);
    QVERIFY(page);
    const QUrl before = page->webView->url();
    PaymentTest::webPayTap(page->webView, link);
    // Waits for the effect the row promises: a toast for "copy", a recorded address for "app",
    // whose toast column is empty.
    if (!toast.isEmpty())
        QVERIFY(TestSupport::waitFor([&toast] { return Kit::Toast::lastText() == toast; }));
    else
        QVERIFY(TestSupport::waitFor([this] { return !m_opened.isEmpty(); }));
    // The link never loads: the payment page stays as it was.
    PaymentTest::webPayTap(page->webView, QStringLiteral("nothing")); // a marker: a script turn after the link
    QVERIFY(PaymentTest::webPayShows(page->webView, QStringLiteral("pay")));
    QVERIFY(TestSupport::runQueued());
    // An unchanged address together with state "3" shows that the link was taken as a command and
    // not as an outcome of the payment.
    QCOMPARE(page->webView->url(), before);
    QCOMPARE(page->paystate, QStringLiteral("3"));
    QCOMPARE(Kit::Pasteboard::string(), copied);
    QCOMPARE(m_opened, opened);
    QCOMPARE(Kit::Toast::lastText(), toast);
    QVERIFY(PaymentTest::resultPage() == nullptr);
}

// The first five rows use the same link and differ in the configured address, so its scheme alone
// decides whether it opens. The last row keeps a good https address and changes the link instead.
void tst_WebPayCashier::partnerAppOpensWebAddressesOnly_data()
{
    QTest::addColumn<QString>("mucfcUrl");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://m.mucfc.com/app" << "http://p.example/x?param_type=app" << true;
    QTest::newRow("http") << "http://m.mucfc.com/app" << "http://p.example/x?param_type=app" << true;
    QTest::newRow("an application's command") << "mucfc://pay?id=1" << "http://p.example/x?param_type=app" << false;
    QTest::newRow("a script") << "javascript:alert(1)" << "http://p.example/x?param_type=app" << false;
    QTest::newRow("a local file") << "file:///etc/passwd" << "http://p.example/x?param_type=app" << false;
    QTest::newRow("app with further parameters does nothing") << "https://m.mucfc.com/app"
                                                              << "http://p.example/x?param_type=app&y=1" << false;
}

void tst_WebPayCashier::partnerAppOpensWebAddressesOnly()
{
    QFETCH(QString, mucfcUrl);
    QFETCH(QString, link);
    QFETCH(bool, opens);
    // Built on the heap and handed to the fixture's root by present(); the test does not delete
    // it.
    auto *page = new LinLinHuaPayView(Kit::Screen::bounds(), QString(), QString(), QString(), QString(),
                                      QStringLiteral("订单支付"), mucfcUrl, QStringLiteral("马上分期"), false);
    page->present(f->root());
    // Asks the page directly, without loading anything, so m_opened can be compared at once. The
    // load is refused in each row, including those where nothing is opened.
    QVERIFY(!page->shouldStartLoadWithRequest(page->webView, QUrl(link), Kit::NavigationType::LinkClicked));
    QCOMPARE(m_opened, opens ? QList<QUrl>{QUrl(mucfcUrl)} : QList<QUrl>{});
    // Other links load.
    QVERIFY(page->shouldStartLoadWithRequest(page->webView, QUrl(QStringLiteral("http://p.example/next")),
                                             Kit::NavigationType::LinkClicked));
}

void tst_WebPayCashier::cardFailureMarkerIsTheGateway_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("isPayByCard");
    QTest::addColumn<QString>("marker"); // "<base>" stands for the services host
    // The host is known just at run time; the test swaps "<base>" for the sandbox's address,
    // giving that address followed by /pay/web/error.
    QTest::newRow("card, setting empty: the services host") << "" << true << "<base>/pay/web/error";
    QTest::newRow("card, the setting") << "https://gw.example/error" << true << "https://gw.example/error";
    QTest::newRow("partner: the given marker") << "https://gw.example/error" << false << "http://given/fail";
}

void tst_WebPayCashier::cardFailureMarkerIsTheGateway()
{
    QFETCH(QString, setting);
    QFETCH(bool, isPayByCard);
    QFETCH(QString, marker);
    // Set before the page is built, because urlFail is compared straight after construction.
    Kit::Settings::instance().setValue(QStringLiteral("cardPayErrorUrl"), setting);
    marker.replace(QStringLiteral("<base>"), f->sandbox.server().baseUrl());
    // The given failure address differs from both card markers, so a card page that used it by
    // mistake would be caught.
    PayByCard page(Kit::Screen::bounds(), QStringLiteral("http://given/pay"), QStringLiteral("http://given/back"),
                   QStringLiteral("http://given/success"), QStringLiteral("http://given/fail"),
                   QStringLiteral("订单支付"), isPayByCard);
    QCOMPARE(page.urlFail, marker);
    QCOMPARE(page.paystate, QStringLiteral("3"));
}

void tst_WebPayCashier::pageThatFailsToLoadShowsToastAndStays()
{
    TestSupport::ClosedPort closed;
    auto *page = new PayByCard(Kit::Screen::bounds(), closed.url() + QStringLiteral("pay/web"),
                               closed.url() + QStringLiteral("pay/web/back"),
                               closed.url() + QStringLiteral("pay/web/success"), QString(),
                               QStringLiteral("订单支付"), true);
    QStringList reported;
    // Takes the place of the cashier's callback and keeps each reported state, so a repeated
    // report would show as a second entry.
    page->payBack = [&reported](const QString &state) { reported << state; };
    page->present(f->root());
    page->loadAndRefreshData();
    QVERIFY(TestSupport::waitFor([] { return !Kit::Toast::lastText().isEmpty(); }));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f->root()->subviews().contains(page));
    QCOMPARE(page->paystate, QStringLiteral("3"));
    QVERIFY(reported.isEmpty());
    // Its back button still reports, once.
    QPointer<PayByCard> alive(page);
    TestSupport::click(PaymentTest::backButton(page));
    // The click may already have destroyed the page, hence the check before calling it again.
    if (alive)
        alive->back(); // a second close reports nothing more
    QVERIFY(TestSupport::waitFor([&alive] { return alive.isNull(); }));
    QCOMPARE(reported, QStringList{QStringLiteral("3")});
}

void tst_WebPayCashier::unreadableAddressLoadsNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("missing from the pay fields") << "";
    QTest::newRow("no address") << "支付 页面";
    // QUrl accepts this as a relative address, so a check of validity alone would not stop it.
    QTest::newRow("no scheme") << "pay/web/16";
}

void tst_WebPayCashier::unreadableAddressLoadsNothing()
{
    QFETCH(QString, address);
    auto *page = new PayByCard(Kit::Screen::bounds(), address, QString(), QString(), QString(),
                               QStringLiteral("订单支付"), true);
    QStringList reported;
    page->payBack = [&reported](const QString &state) { reported << state; };
    // Attached before the page is presented, so a load begun by either call below is counted.
    QSignalSpy starts(page->webView, &Kit::WebView::loadStarted);
    page->present(f->root());
    page->loadAndRefreshData();
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(starts.size(), 0);
    QVERIFY(page->webView->url().isEmpty());
    QVERIFY(Kit::Toast::lastText().isEmpty());
    // The page stays empty until its back button, which reports it left unfinished.
    TestSupport::click(PaymentTest::backButton(page));
    // Compared without waiting: the report has to be made during the click itself.
    QCOMPARE(reported, QStringList{QStringLiteral("3")});
}

MALL_TEST_MAIN(tst_WebPayCashier)
#include "tst_WebPayCashier.moc"
