// The annual-meeting web page as a user meets it: opened from the ad, it names the day file and
// shows the server's page with its title; its links open the shake lottery and the red-packet
// rain; the back button walks the pages seen and finally closes, uploading and deleting the
// day file (under the fault matrix).
#include "SpringPartyFixture.h"
#include "TestMain.h"

#include "Activities/Lottery/SpringCaseGoldenView.h"
#include "Activities/Lottery/SpringPartyWebView.h"
#include "Activities/Lottery/SpringSharkViewController.h"
#include "Common/Models/ShareInfo.h"
#include "Common/ShopAndGoodsShareView.h"
#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"

// Named, not anonymous: the test class below holds one of these.
namespace SpringPartyWebViewTest {

// The tests share this fixture, which points the page at the sandbox server and waits for what
// that server sends back.
struct WebFixture : SpringPartyFixture
{
    // The logo address is set before a page opens because linksOpenTheGames expects the red-packet
    // page to carry exactly this value as its sellerUrl.
    WebFixture()
    {
        Singleton::shareInstance()->sellerInfo->logo_url = QStringLiteral("http://x/logo.png");
    }

    // The path is appended to the server's base address as it stands, so callers pass it with its
    // leading slash.
    QString address(const QString &path) const { return sandbox.server().baseUrl() + path; }

    // With the default null share the page gets no share button and no share panel. The caller
    // receives a plain pointer to a page that closes itself on ViewBack, so a test that looks at
    // it after leaving holds a QPointer instead.
    SpringPartyWebView *open(std::shared_ptr<ShareInfo> share = nullptr)
    {
        auto *page = new SpringPartyWebView(Kit::Screen::bounds(), 1, address(QStringLiteral("/annual_meeting.html")), share);
        page->present(root());
        return page;
    }

    // The title serves as the sign that a page has arrived, so this returns false if the title is
    // still different after 60 seconds. Two addresses with the same title can't be told apart this
    // way; backWalksThePagesSeen therefore checks UrlDataSource as well.
    static bool loaded(SpringPartyWebView *page, const QString &title)
    {
        return TestSupport::waitFor([page, title] { return page->titleName == title; }, 60000);
    }
};

} // namespace SpringPartyWebViewTest
using namespace SpringPartyWebViewTest;

class tst_SpringPartyWebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init and cleanup around each data row too, so a row starts with a new fixture
    // and sees no pages left by the row before.
    void init() { f = std::make_unique<WebFixture>(); }
    void cleanup() { f.reset(); }
    void opensFromTheAdAndNamesTheDayFile();
    void onlyAWebAddressLoads();
    void linksOpenTheGames_data();
    void linksOpenTheGames();
    void backWalksThePagesSeen();
    void leavingUploadsTheDayFile();
    void sharePanelOnlyWithAPicture_data();
    void sharePanelOnlyWithAPicture();
    void uploadSurvivesFaults_data();
    void uploadSurvivesFaults();

private:
    std::unique_ptr<WebFixture> f;
};

void tst_SpringPartyWebView::opensFromTheAdAndNamesTheDayFile()
{
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    // Yesterday's name is stored first so that the check below proves a replacement: 20261217 must
    // give way to 20261218, the day on the test clock.
    defaults.setObject(QStringLiteral("1001_20261217_OLD"), QStringLiteral("SpringFileName"));
    SpringPartyWebView *page = f->open();
    // The name is read straight after opening, with no wait, so the page must have stored it by
    // the time open() returns.
    const QString name = defaults.stringForKey(QStringLiteral("SpringFileName"));
    QVERIFY2(name.startsWith(QStringLiteral("1001_20261218_")), qPrintable(name));
    QVERIFY(WebFixture::loaded(page, QStringLiteral("年会嘉年华")));
    QCOMPARE(page->UrlDataSource, QStringList{ f->address(QStringLiteral("/annual_meeting.html")) });
    QVERIFY(!page->shareButton);
    TestSupport::screenshot(f->window->window(), QStringLiteral("spring-party-web"));
}

// An ad's link that is no web address (here a page in the link itself) is not loaded.
void tst_SpringPartyWebView::onlyAWebAddressLoads()
{
    // The page is built by hand here because open() puts the server's address in front of whatever
    // it is given.
    auto *page = new SpringPartyWebView(Kit::Screen::bounds(), 1, QStringLiteral("data:text/html,x"), nullptr);
    page->present(f->root());
    QVERIFY(page->webView->request().isEmpty());
    // Queued work gets its turn before the second check, so a load put off to the event loop would
    // be caught as well.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(page->UrlDataSource.isEmpty());
}

void tst_SpringPartyWebView::linksOpenTheGames_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("rain");
    QTest::addColumn<qint64>("number");
    QTest::newRow("yj=") << "/annual_meeting.html?yj=940001" << false << qint64(940001);
    // The number ends at the ampersand: "hb=940002&from=app" gives 940002.
    QTest::newRow("hb= and more") << "/annual_meeting.html?hb=940002&from=app" << true << qint64(940002);
    // When a link holds both keys, hb= decides: the rain opens with number 1 and the 2 is ignored.
    QTest::newRow("hb= before yj=") << "/annual_meeting.html?hb=1&yj=2" << true << qint64(1);
}

void tst_SpringPartyWebView::linksOpenTheGames()
{
    QFETCH(QString, link);
    QFETCH(bool, rain);
    QFETCH(qint64, number);
    SpringPartyWebView *page = f->open();
    QVERIFY(WebFixture::loaded(page, QStringLiteral("年会嘉年华")));
    const QStringList seen = page->UrlDataSource;
    // A false answer keeps the web view from following the link, since the page opens the game
    // itself. The list of seen addresses must stay as it was, or the back button would later count
    // the game link as a page.
    QVERIFY(!page->shouldStartLoadWithRequest(page->webView, QUrl(f->address(link)), Kit::NavigationType::LinkClicked));
    QCOMPARE(page->UrlDataSource, seen);
    if (rain) {
        QVERIFY(TestSupport::waitFor([this] { return !f->pages<SpringCaseGoldenView>().isEmpty(); }));
        SpringCaseGoldenView *opened = f->pages<SpringCaseGoldenView>().first();
        QCOMPARE(opened->type, number);
        QCOMPARE(opened->sellerName, QStringLiteral("测试卖家"));
        QCOMPARE(opened->sellerUrl, QStringLiteral("http://x/logo.png"));
    } else {
        QVERIFY(TestSupport::waitFor([this] { return !f->pages<SpringSharkViewController>().isEmpty(); }));
        QCOMPARE(f->pages<SpringSharkViewController>().first()->type, number);
    }
    // The activity page stays under the game.
    QVERIFY(page->isVisible());
}

void tst_SpringPartyWebView::backWalksThePagesSeen()
{
    SpringPartyWebView *page = f->open();
    QVERIFY(WebFixture::loaded(page, QStringLiteral("年会嘉年华")));
    const QString first = f->address(QStringLiteral("/annual_meeting.html"));
    const QString program = f->address(QStringLiteral("/annual_program.html"));
    page->webView->loadRequest(QUrl(program));
    QVERIFY(WebFixture::loaded(page, QStringLiteral("年会节目单")));
    // Loading the address already on top must not add a second entry; the count of 1 below checks
    // this.
    page->webView->loadRequest(QUrl(program));
    // The query makes this a different address, so it becomes a third entry although the server's
    // page has the same title as the first.
    page->webView->loadRequest(QUrl(first + QStringLiteral("?again=1")));
    QVERIFY(TestSupport::waitFor([&] { return page->UrlDataSource.size() == 3; }, 60000));
    QVERIFY(WebFixture::loaded(page, QStringLiteral("年会嘉年华")));
    QCOMPARE(page->UrlDataSource.count(program), 1);
    // Three entries: back shows the second and leaves two.
    page->ViewBack();
    // The list was first, program, first?again=1. Back drops the last two and loads program again,
    // which has rejoined the list by the time its title shows.
    QCOMPARE(page->UrlDataSource, QStringList{ first });
    QVERIFY(WebFixture::loaded(page, QStringLiteral("年会节目单")));
    QCOMPARE(page->UrlDataSource, (QStringList{ first, program }));
    // Two entries: back closes the page.
    QPointer<SpringPartyWebView> alive(page);
    page->ViewBack();
    // QPointer turns null when the page is destroyed, so this waits for the real end of the page
    // and not just for it to be hidden.
    QVERIFY(TestSupport::waitFor([&] {
        MineFixture::flush();
        return !alive;
    }));
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("SpringBtnIsShow")).toInt(), 0);
}

void tst_SpringPartyWebView::leavingUploadsTheDayFile()
{
    // Set to 1 beforehand, so the final check for 0 proves that leaving resets it; an unset value
    // would also read as 0.
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("SpringBtnIsShow"));
    SpringPartyWebView *page = f->open();
    QVERIFY(TxtFileObject::shareDatabase()->CreatFileWithContents({ { "isGet", true }, { "result", "2.50" } }));
    // The path is taken before leaving because the checks need it once the file is gone.
    const QString path = TxtFileObject::shareDatabase()->path();
    page->ViewBack();
    QVERIFY(TestSupport::waitFor([&] { return !QFile::exists(path); }));
    // The row is read only after the file has vanished, so the upload must be stored by the time
    // the file is deleted.
    const QVariantMap row = f->store().one(QStringLiteral("SELECT logname, size FROM activity_logs WHERE seller_id = 1001"));
    QCOMPARE(row.value("logname").toString(), QFileInfo(path).fileName());
    QVERIFY(row.value("size").toInt() > 10);
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("SpringBtnIsShow")).toInt(), 0);
}

void tst_SpringPartyWebView::sharePanelOnlyWithAPicture_data()
{
    QTest::addColumn<bool>("model");
    QTest::addColumn<QString>("imgurl");
    QTest::addColumn<bool>("panel");
    QTest::newRow("no model") << false << QString() << false;
    // A share model alone is not enough: with an empty picture address the page behaves as if it
    // had no model.
    QTest::newRow("empty picture") << true << QString() << false;
    QTest::newRow("picture") << true << "http://x/share.png" << true;
}

void tst_SpringPartyWebView::sharePanelOnlyWithAPicture()
{
    QFETCH(bool, model);
    QFETCH(QString, imgurl);
    QFETCH(bool, panel);
    std::shared_ptr<ShareInfo> share;
    if (model) {
        share = std::make_shared<ShareInfo>();
        share->imgurl = imgurl;
        share->shareUrl = QStringLiteral("http://x/annual");
        share->title = QStringLiteral("年会");
        share->content = QStringLiteral("来抢红包");
    }
    SpringPartyWebView *page = f->open(share);
    QCOMPARE(page->shareButton != nullptr, panel);
    QCOMPARE(page->ShareView != nullptr, panel);
    if (!panel)
        return;
    QCOMPARE(page->ShareView->IMGUrl, imgurl);
    QCOMPARE(page->ShareView->url, QStringLiteral("http://x/annual"));
    // The panel's Name carries the share's content, not its title.
    QCOMPARE(page->ShareView->Name, QStringLiteral("来抢红包"));
    TestSupport::click(page->shareButton);
    // The panel is fully raised when its bottom edge meets the bottom of the screen.
    QVERIFY(TestSupport::waitFor([page] { return page->ShareView->frame().bottom() == Kit::Screen::height(); }));
    QVERIFY(page->MaskView);
    // A tap above the panel lowers it.
    TestSupport::click(page->MaskView);
    // Lowered means that even the top edge is at or below the screen's height. The mask may go
    // later than that, so it has its own wait.
    QVERIFY(TestSupport::waitFor([page] { return page->ShareView->frame().top() >= Kit::Screen::height(); }));
    QVERIFY(TestSupport::waitFor([page] { return !page->MaskView; }));
}

void tst_SpringPartyWebView::uploadSurvivesFaults_data()
{
    TestSupport::FaultMatrix::addRows();
}

void tst_SpringPartyWebView::uploadSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    SpringPartyWebView *page = f->open();
    // The record makes sure there is a file to upload when the page is left.
    QVERIFY(TxtFileObject::shareDatabase()->CreatFileWithContents({ { "RewardType", 1 } }));
    // Success is judged on this path even after a retry has opened another page, so the retry has
    // to clear the file the failed try left.
    const QString path = TxtFileObject::shareDatabase()->path();
    TestSupport::FaultStep step;
    step.service = QStringLiteral("AnnualMeetingService");
    step.action = QStringLiteral("upload_annualmeeting_log");
    step.mayChange = { QStringLiteral("SpringBtnIsShow"), QStringLiteral("SpringFileName") };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // The upload is silent: a failure keeps the file for the next time.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.act = [&] { page->ViewBack(); };
    // The first try has already closed its page, so the retry opens a new one and leaves that.
    step.retry = [&] {
        page = f->open();
        page->ViewBack();
    };
    step.succeeded = [&] { return !QFile::exists(path); };
    // The step's lambdas hold references to page and path, so the matrix has to run them before
    // this function returns.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_SpringPartyWebView)
#include "tst_SpringPartyWebView.moc"
