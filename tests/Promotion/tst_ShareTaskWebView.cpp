// A share task's web page as a seller meets it: a tapped task opens it with plain "&" in its
// addresses, a timeline share lowers the sandbox's remaining count and pays the reward once,
// a cancelled share and the tap above the panel change nothing, the refresh button reloads
// (also mid-load) and a page that fails to load still shares.
#include "TestMain.h"
#include "Clocks.h"
#include "ShareTaskFixture.h"

#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/WebView.h"
#include "Promotion/Models/ShareTaskModel.h"
#include "Promotion/ShareTaskView.h"
#include "Promotion/ShareTaskWebView.h"
#include "Waiting.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <QTimeZone>

using Target = SharePanelRules::Target;

class tst_ShareTaskWebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<ShareTaskFixture>();
        // Inside the seeded share tasks' running time (to the end of 2027, Beijing time).
        TestSupport::setClocks(TestSupport::seededWindowMoment());
    }
    void cleanup() { f.reset(); }
    void tappedTaskOpensWithPlainAddresses();
    void timelineShareCountsOnce();
    void cancelledShareAndMaskChangeNothing_data();
    void cancelledShareAndMaskChangeNothing();
    void refreshReloads();
    void failedPageStillShares();
    void shareReportSurvivesFaults_data();
    void shareReportSurvivesFaults();
    void shareReportWithTheServerDown();

private:
    ShareTaskWebView *openTask(qint64 sid, const QString &address = QString())
    {
        const QString base = f->sandbox.server().baseUrl();
        auto model = std::make_shared<ShareTaskModel>();
        model->sid = sid;
        model->title = QStringLiteral("分享红包好礼");
        model->icon = base + QStringLiteral("/images/task-partner.png");
        model->link_url = address.isEmpty() ? base + QStringLiteral("/sharetask.html?sid=%1&from=app").arg(sid) : address;
        model->share_url = base + QStringLiteral("/share.html?sid=%1&seller=share").arg(sid);
        auto *page = new ShareTaskWebView(Kit::Screen::bounds(), model->link_url, model->title, model);
        page->present(f->root());
        return page;
    }
    // Raises the panel and taps a target; the share client answers as set.
    void shareTo(ShareTaskWebView *page, Target target)
    {
        TestSupport::click(page->Btn);
        QVERIFY(page->MaskView);
        TestSupport::click(page->ShareView->buttonForTarget(target));
    }
    // Until every reply the page may have had is in.
    static bool settled() { return TestSupport::runQueued() && TestSupport::roundTrip(); }
    std::unique_ptr<ShareTaskFixture> f;
};

void tst_ShareTaskWebView::tappedTaskOpensWithPlainAddresses()
{
    auto *list = new ShareTaskView(Kit::Screen::bounds(), 1);
    list->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 7; }));
    // The reply carries "&amp;"; the record keeps what the page opened.
    QVERIFY(list->DataSource.at(3).first()->link_url.contains(QStringLiteral("&amp;")));
    TestSupport::click(list->TableView->cellForRowAtIndexPath({3, 0}));
    ShareTaskWebView *page = nullptr;
    QVERIFY(TestSupport::waitFor([&] { return (page = f->root()->findChild<ShareTaskWebView *>()) != nullptr; }));
    const QString base = f->sandbox.server().baseUrl();
    QCOMPARE(page->url, base + QStringLiteral("/sharetask.html?sid=740004&from=app"));
    QCOMPARE(page->titile, QStringLiteral("私房钱大奖"));
    QCOMPARE(page->ShareView->url, base + QStringLiteral("/share.html?sid=740004&seller=share"));
    QCOMPARE(page->ShareView->Name, QStringLiteral("私房钱大奖"));
    QCOMPARE(page->ShareView->share_id.toLongLong(), 740004);
    QCOMPARE(list->DataSource.at(3).first()->link_url, page->url);
    QVERIFY(TestSupport::waitFor([&] { return page->webView->url() == QUrl(page->url); }));
    QVERIFY(!list->TableView->cellForRowAtIndexPath({3, 0})->isSelected());
}

void tst_ShareTaskWebView::timelineShareCountsOnce()
{
    const qint64 surplus = f->surplus(740001);
    const qint64 red = f->walletFen(QStringLiteral("red_amount"));
    ShareTaskWebView *page = openTask(740001);
    TestSupport::click(page->Btn);
    QCOMPARE(page->ShareView->frame(), QRectF(0, Kit::Screen::height() - 230, Kit::Screen::width(), 230));
    QVERIFY(TestSupport::waitFor([&] { return page->webView->url().isValid() && !page->webView->isLoading(); }));
    TestSupport::screenshot(page, QStringLiteral("share-task-web-panel"));
    TestSupport::click(page->ShareView->buttonForTarget(Target::WXTimeLine));
    QVERIFY(TestSupport::waitFor([&] { return f->surplus(740001) == surplus - 1; }));
    QVERIFY(settled());
    QCOMPARE(f->surplus(740001), surplus - 1);
    QCOMPARE(f->walletFen(QStringLiteral("red_amount")), red + 50);
    QCOMPARE(f->social->shares().size(), 1);
    QCOMPARE(f->social->shares().first().content.url, f->sandbox.server().baseUrl() + "/share.html?sid=740001&seller=share");
    QVERIFY(!page->MaskView);
    QCOMPARE(page->ShareView->frame().top(), Kit::Screen::height()); // parked below the screen
}

void tst_ShareTaskWebView::cancelledShareAndMaskChangeNothing_data()
{
    QTest::addColumn<bool>("tapMask");
    QTest::newRow("share cancelled") << false;
    QTest::newRow("tap above the panel") << true;
}

void tst_ShareTaskWebView::cancelledShareAndMaskChangeNothing()
{
    QFETCH(bool, tapMask);
    const qint64 surplus = f->surplus(740001);
    const qint64 red = f->walletFen(QStringLiteral("red_amount"));
    f->social->setShareResponse(Platform::ShareLoginClient::Cancel);
    ShareTaskWebView *page = openTask(740001);
    if (tapMask) {
        TestSupport::click(page->Btn);
        QVERIFY(page->MaskView);
        TestSupport::click(page->MaskView);
        QVERIFY(f->social->shares().isEmpty());
    } else {
        shareTo(page, Target::QZone);
        QCOMPARE(f->social->shares().size(), 1);
    }
    QVERIFY(TestSupport::waitFor([&] { return !page->MaskView; }));
    QVERIFY(settled());
    QCOMPARE(f->requestsOf(QStringLiteral("change_share_state")), 0);
    QCOMPARE(f->surplus(740001), surplus);
    QCOMPARE(f->walletFen(QStringLiteral("red_amount")), red);
    QCOMPARE(page->ShareView->frame().top(), Kit::Screen::height());
}

void tst_ShareTaskWebView::refreshReloads()
{
    ShareTaskWebView *page = openTask(740003);
    QSignalSpy started(page->webView, &Kit::WebView::loadStarted);
    QSignalSpy finished(page->webView, &Kit::WebView::loadFinished);
    // Mid-load: a tap starts the page again.
    TestSupport::click(page->RefreshBtn);
    QVERIFY(TestSupport::waitFor([&] { return !finished.isEmpty() && !page->webView->isLoading(); }));
    const int before = int(started.size());
    TestSupport::click(page->RefreshBtn);
    QVERIFY(TestSupport::waitFor([&] { return started.size() > before; }));
    QVERIFY(TestSupport::waitFor([&] { return !page->webView->isLoading(); }));
    QCOMPARE(page->webView->url(), QUrl(page->url));
}

void tst_ShareTaskWebView::failedPageStillShares()
{
    const qint64 surplus = f->surplus(740002);
    ShareTaskWebView *page = openTask(740002, QStringLiteral("http://127.0.0.1:1/sharetask.html"));
    QSignalSpy finished(page->webView, &Kit::WebView::loadFinished);
    QVERIFY(TestSupport::waitFor([&] { return !finished.isEmpty(); }));
    QVERIFY(Kit::Toast::lastText().isEmpty());
    shareTo(page, Target::WXTimeLine);
    QVERIFY(TestSupport::waitFor([&] { return f->surplus(740002) == surplus - 1; }));
}

// The share panel sends its report in the background without alerts, so a refused connection
// shows nothing either: that case has a test of its own below.
void tst_ShareTaskWebView::shareReportSurvivesFaults_data()
{
    using TestSupport::FaultKind;
    QTest::addColumn<FaultKind>("fault");
    for (FaultKind kind : {FaultKind::TimeOut, FaultKind::ConnectionClosed, FaultKind::Http500, FaultKind::NoResult,
                           FaultKind::NotJson, FaultKind::NotUtf8, FaultKind::FailureCode})
        QTest::newRow(qPrintable(TestSupport::FaultMatrix::name(kind))) << kind;
}

void tst_ShareTaskWebView::shareReportWithTheServerDown()
{
    const qint64 surplus = f->surplus(740003);
    ShareTaskWebView *page = openTask(740003);
    QVERIFY(TestSupport::waitFor([&] { return !page->webView->isLoading(); }));
    // Nothing listens at the services address.
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), QStringLiteral("http://127.0.0.1:1/"));
    Kit::Toast::clearLastText();
    shareTo(page, Target::WXTimeLine);
    QVERIFY(TestSupport::waitFor([&] { return !page->MaskView && Singleton::shareInstance()->loadingCount() == 0; }));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(Kit::Toast::lastText().isEmpty());
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), f->sandbox.servicesUrl());
    QCOMPARE(f->surplus(740003), surplus);
    // Once the server is back the next share counts.
    shareTo(page, Target::WXTimeLine);
    QVERIFY(TestSupport::waitFor([&] { return f->surplus(740003) == surplus - 1; }));
}

void tst_ShareTaskWebView::shareReportSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    const qint64 surplus = f->surplus(740003);
    const qint64 pocket = f->walletFen(QStringLiteral("virtual_amount"));
    ShareTaskWebView *page = openTask(740003);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("PlayEarn");
    step.method = QStringLiteral("ActivityMain");
    step.action = QStringLiteral("change_share_state");
    // The report's answer is not read: the page shows nothing of it.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [&] { shareTo(page, Target::WXTimeLine); };
    step.succeeded = [&] { return f->surplus(740003) < surplus; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
    // Paid once, for the share that got through; the page still works.
    QCOMPARE(f->surplus(740003), surplus - 1);
    QCOMPARE(f->walletFen(QStringLiteral("virtual_amount")), pocket + 200);
    QVERIFY(!page->MaskView);
    TestSupport::click(page->Btn);
    QVERIFY(page->MaskView);
}

MALL_TEST_MAIN(tst_ShareTaskWebView)
#include "tst_ShareTaskWebView.moc"
