#include "Common/ShopAndGoodsShareView.h"
#include "TestMain.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "Activities/PlayEarn/Models/PlayAndEarnModel.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QtTest>

// The titled web page as a user meets it: a sandbox page loading under the shared loading
// indicator, pages that cannot be loaded (the page stays blank), and the share panel of an item
// page.
class tst_UseTipWebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadsUnderTheIndicator();
    void failedPageStaysBlank_data();
    void failedPageStaysBlank();
    void sharePanelOfAnItem();
    void backStopsTheIndicator();

private:
    static QString closedPortUrl();
    static QStringList labelTexts(QWidget *root);
    // The text the web page shows (its body's text), read from the page.
    static QString pageText(UseTipWebView *page);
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
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

QString tst_UseTipWebView::pageText(UseTipWebView *page)
{
    bool answered = false;
    QString text;
    page->webView()->evaluateJavaScript(
        QStringLiteral("document.body ? document.body.innerText : ''"),
        [&](const QVariant &value) {
            text = value.toString();
            answered = true;
        });
    if (!TestSupport::waitFor([&] { return answered; }))
        return QStringLiteral("(no answer)");
    return text;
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
    QVERIFY(TestSupport::waitFor([&] { return !page->isLoadingIndicatorShown(); }));
    QCOMPARE(Singleton::shareInstance()->loadingCount(), 0);
    QVERIFY(labelTexts(page).contains(QStringLiteral("活动规则")));
    QTest::qWait(300); // the first paint of the page
    TestSupport::screenshot(window.window(), QStringLiteral("UseTipWebView_loaded"));
}

void tst_UseTipWebView::failedPageStaysBlank_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loads"); // whether a load is tried at all
    QTest::newRow("refused") << closedPortUrl() << true;
    QTest::newRow("not an address") << QStringLiteral("http://帮助 页面/rules.html") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_UseTipWebView::failedPageStaysBlank()
{
    QFETCH(QString, address);
    QFETCH(bool, loads);
    TestSupport::RootWindow window;
    auto *page = ShareView::open<UseTipWebView>(Kit::Screen::bounds(), address, QStringLiteral("帮助"));
    QSignalSpy finished(page->webView(), &Kit::WebView::loadFinished);
    if (loads) {
        QVERIFY(finished.wait(TestSupport::waitLimitMs));
        QCOMPARE(finished.first().first().toBool(), false);
    } else {
        // An address that is no valid web address is not loaded at all.
        QVERIFY(page->webView()->url().isEmpty());
        QVERIFY(!page->webView()->isLoading());
    }
    QVERIFY(!page->isLoadingIndicatorShown());
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
    // Nothing tells of the failure: the bar's title (once the indicator has gone) and an empty
    // page.
    const QStringList titleOnly { QStringLiteral("帮助") };
    QVERIFY2(TestSupport::waitFor([&] { return labelTexts(page) == titleOnly; }),
             qPrintable(labelTexts(page).join(u'|')));
    for (auto *button : page->findChildren<Kit::Button *>())
        QVERIFY(button->title().isEmpty());
    QCOMPARE(pageText(page), QString());
    TestSupport::screenshot(window.window(), QStringLiteral("UseTipWebView_failed"));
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

MALL_TEST_MAIN(tst_UseTipWebView)
#include "tst_UseTipWebView.moc"
