/*
 * Runs the contact page once against a working host and once against a closed port, chosen by the
 * webHost setting before the page opens. The end of the load decides the path: success must leave
 * no alert, failure must lead through the alert's button to a tel: address. A replaced URL opener
 * collects the calls in a list, so no call leaves the test.
 */
#include "App/ViewController.h"
#include "Kit/AlertView.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/WebView.h"
#include "Messages/KFVIew.h"
#include "MessagesFixture.h"
#include "LoggedInSeller.h"
#include "TestMain.h"
#include "Waiting.h"

#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

// 客服 as the mall's contact web page: it loads from the web host; a load that fails after it
// started offers the call to the customer-service number, which goes out only when confirmed.
class tst_KFVIew : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theContactPage_data();
    void theContactPage();
};

void tst_KFVIew::theContactPage_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::newRow("the contact page loads") << true;
    QTest::newRow("a failed load offers the call") << false;
}

void tst_KFVIew::theContactPage()
{
    QFETCH(bool, reachable);
    MessagesFixture f;
    TestSupport::ClosedPort closed;
    if (!reachable)
        Kit::Settings::instance().setValue("webHost", QVariantMap { { "TVMSet", closed.url().chopped(1) } });
    QList<QUrl> calls;
    ViewController::systemURLOpener() = [&](const QUrl &url) {
        calls << url;
        return true;
    };
    auto *page = ShareView::open<KFVIew>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(page->url.endsWith(QStringLiteral("/functions/qrcode/contact.html")));
    // Sees only a load that ends after this line, while waitFor runs the event loop.
    QSignalSpy finished(page->webView, &Kit::WebView::loadFinished);
    QVERIFY(TestSupport::waitFor([&] { return finished.count() > 0; }));
    QVERIFY(page->loadTimes >= 1);
    QCOMPARE(finished.first().first().toBool(), reachable);
    // An alert raised just after the load ended gets its turn before either branch looks.
    QVERIFY(TestSupport::runQueued());
    if (reachable) {
        QVERIFY(Kit::AlertView::visibleAlerts().isEmpty());
        TestSupport::screenshot(f.window->window(), "kefu-contact-page");
        return;
    }
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QVERIFY(alert->message().contains(Kit::Settings::instance().text("kfCallNumber")));
    QVERIFY(calls.isEmpty());
    TestSupport::click(alert->buttonAtIndex(1));
    // Comparing the whole list also rules out a second call.
    QCOMPARE(calls, QList<QUrl> { QUrl(QStringLiteral("tel:") + Kit::Settings::instance().text("kfCallNumber")) });
}

MALL_TEST_MAIN(tst_KFVIew)
#include "tst_KFVIew.moc"
