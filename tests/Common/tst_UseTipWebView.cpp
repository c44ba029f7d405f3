#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Kit/Animation.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QtTest>

// The titled web page as a user meets it: a sandbox page loading under the shared loading
// indicator, pages that cannot be loaded, and the share panel of an item page.
class tst_UseTipWebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadsUnderTheIndicator();
    void failureShowsNoticeAndStopsIndicator_data();
    void failureShowsNoticeAndStopsIndicator();
    void sharePanelOfAnItem();
    void backStopsTheIndicator();

private:
    static QString closedPortUrl();
    static QStringList labelTexts(QWidget *root);
};

void tst_UseTipWebView::init()
{
    Singleton::shareInstance()->reset();
    Kit::setAnimationsFinishAtOnce(true);
}

void tst_UseTipWebView::cleanup()
{
    Kit::setAnimationsFinishAtOnce(false);
    Singleton::shareInstance()->reset();
}

// An address on this machine where nothing listens: the load is refused at once. The port
// stays closed for the whole program, since the address is made before its test runs.
QString tst_UseTipWebView::closedPortUrl()
{
    static TestSupport::ClosedPort closed;
    return closed.url() + QStringLiteral("rules.html");
}

QStringList tst_UseTipWebView::labelTexts(QWidget *root)
{
    QStringList texts;
    for (auto *label : root->findChildren<Kit::Label *>())
        if (label->isVisibleTo(root))
            texts << label->text();
    return texts;
}

void tst_UseTipWebView::loadsUnderTheIndicator()
{
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    auto *page = ShareView::open<UseTipWebView>(Kit::Screen::bounds(),
                                                sandbox.servicesUrl() + QStringLiteral("rules.html"),
                                                QStringLiteral("活动规则"));
    QVERIFY(TestSupport::waitFor([&] { return page->isLoadingIndicatorShown(); }));
    QCOMPARE(Singleton::shareInstance()->loadingCount(), 1);
    QVERIFY(TestSupport::waitFor([&] { return !page->isLoadingIndicatorShown(); }, 15000));
    QCOMPARE(Singleton::shareInstance()->loadingCount(), 0);
    QVERIFY(!page->failureView());
    QVERIFY(labelTexts(page).contains(QStringLiteral("活动规则")));
    QTest::qWait(300); // the first paint of the page
    TestSupport::screenshot(window.window(), QStringLiteral("UseTipWebView_loaded"));
}

void tst_UseTipWebView::failureShowsNoticeAndStopsIndicator_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("refused") << closedPortUrl();
    QTest::newRow("not an address") << QStringLiteral("http://帮助 页面/rules.html");
    QTest::newRow("empty") << QString();
}

void tst_UseTipWebView::failureShowsNoticeAndStopsIndicator()
{
    QFETCH(QString, address);
    TestSupport::RootWindow window;
    auto *page = ShareView::open<UseTipWebView>(Kit::Screen::bounds(), address, QStringLiteral("帮助"));
    QVERIFY(TestSupport::waitFor([&] { return page->failureView() != nullptr; }, 15000));
    QVERIFY(!page->isLoadingIndicatorShown());
    QCOMPARE(Singleton::shareInstance()->loadingCount(), 0);
    QVERIFY(labelTexts(page).contains(QStringLiteral("页面加载失败，请检查网络后重试")));
    TestSupport::screenshot(window.window(), QStringLiteral("UseTipWebView_failed"));

    // Loading again fails again the same way, without stacking notices or indicators.
    page->reload();
    QVERIFY(TestSupport::waitFor([&] { return page->failureView() != nullptr; }, 15000));
    QVERIFY(TestSupport::waitFor([&] { return !page->isLoadingIndicatorShown(); }, 15000));
    QCOMPARE(Singleton::shareInstance()->loadingCount(), 0);
}

void tst_UseTipWebView::sharePanelOfAnItem()
{
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    auto item = std::make_shared<PlayAndEarnModel>();
    item->title = QStringLiteral("摇一摇");
    item->share_url = sandbox.servicesUrl() + QStringLiteral("shake.html");
    item->note = QStringLiteral("摇一摇赢好礼");
    auto *page = ShareView::open<UseTipWebView>(Kit::Screen::bounds(),
                                                sandbox.servicesUrl() + QStringLiteral("shake.html"),
                                                item->title, item);
    QVERIFY(page->ShareView);
    QCOMPARE(page->ShareView->url, item->share_url);
    QCOMPARE(page->ShareView->title, item->title);
    const double h = Kit::Screen::height();
    QVERIFY(page->ShareView->frame().top() >= h); // hidden below the screen

    page->ShareShow();
    QVERIFY(page->ShareView->frame().bottom() <= h + 0.5);
    QVERIFY(page->MaskView);
    // A tap beside the panel closes it again.
    TestSupport::clickAt(page->MaskView, QPoint(20, 100));
    QVERIFY(TestSupport::waitFor([&] { return !page->MaskView; }));
    QVERIFY(page->ShareView->frame().top() >= h);
}

void tst_UseTipWebView::backStopsTheIndicator()
{
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    QPointer<UseTipWebView> page = ShareView::open<UseTipWebView>(
        Kit::Screen::bounds(), sandbox.servicesUrl() + QStringLiteral("rules.html"), QStringLiteral("规则"));
    QVERIFY(TestSupport::waitFor([&] { return page->isLoadingIndicatorShown(); }));
    page->ViewBack();
    QCOMPARE(Singleton::shareInstance()->loadingCount(), 0);
    QVERIFY(TestSupport::waitFor([&] { return page.isNull(); }));
}

QTEST_MAIN(tst_UseTipWebView)
#include "tst_UseTipWebView.moc"
