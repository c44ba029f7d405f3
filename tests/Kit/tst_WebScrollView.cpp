/*
 * Checks pull-to-refresh on a web view and its switch for scripts and local files. The page
 * scrolls itself, while the host given by scrollView() moves only when a finger pulls down from
 * the page's top, and that movement drives the refresh header. WebPullPage is the web view's
 * delegate and counts finished loads; webPullLoad() waits for that count, so the delegate has to
 * be set before a page is loaded. Fingers are put on contentWidget(), which the same wait makes
 * sure of.
 */
#include "TestMain.h"

#include "Kit/Bundle.h"
#include "Kit/RefreshHeader.h"
#include "Kit/ScrollView.h"
#include "Kit/WebScrollView.h"
#include "Kit/WebView.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Kit;

namespace {

class WebPullPage : public QObject, public WebViewDelegate
{
public:
    QList<QUrl> asked;
    int finished = 0;

    bool shouldStartLoadWithRequest(WebView *, const QUrl &url, NavigationType) override
    {
        // Noted before any loading, so the list tells which addresses the web view asked about,
        // not which ones were shown.
        asked << url;
        return true;
    }
    void webViewDidFinishLoad(WebView *) override { ++finished; }
};

QString webPullTallPage()
{
    // At 3000 pixels the page is far taller than the 607 of the view, which leaves room for
    // scrolling to 800 later on.
    return QStringLiteral("<html><head><meta charset='utf-8'><title>详情</title></head>"
                          "<body style='margin:0'><div style='height:3000px;background:#eef'>图文</div>"
                          "</body></html>");
}

bool webPullLoad(WebView *web, WebPullPage &page, const QString &html, const QUrl &base = QUrl())
{
    // Taken before the load begins, so loads finished earlier do not count. The answer is false if
    // the wait runs out, as it does when the page object is not the web view's delegate.
    const int before = page.finished;
    web->loadHTMLString(html, base);
    return TestSupport::waitFor([&] { return page.finished > before && web->contentWidget() != nullptr; });
}

} // namespace

class tst_WebScrollView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerHangsOverThePageTop();
    void pullDownOnThePageRefreshes();
    void pullOnlyFromThePageTop();
    void scriptsAndLocalFilesSwitch_data();
    void scriptsAndLocalFilesSwitch();
};

void tst_WebScrollView::headerHangsOverThePageTop()
{
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    auto *header = RefreshHeader::headerWithRefreshingBlock([] { });
    ScrollView *host = web->scrollView();
    QVERIFY(qobject_cast<WebScrollView *>(host));
    // Asking twice must give the same host, or a header set on one would be missing from the
    // other.
    QCOMPARE(web->scrollView(), host);
    host->setRefreshHeader(header);
    // The host fills the web view and is placed in its coordinates, so the web view's own offset
    // of 60 does not appear.
    QCOMPARE(host->frame(), QRectF(0, 0, 375, 607));
    // Content as large as the host leaves it nothing to scroll by itself; scrolling stays with the
    // page.
    QCOMPARE(host->contentSize(), QSizeF(375, 607));
    // Out of sight above the page until pulled.
    QCOMPARE(header->frame().bottom(), 0.0);
    // With its bottom edge at 0 the header lies entirely at negative y, and it takes its width
    // from the host.
    QCOMPARE(header->frame().width(), 375.0);
    // A new size carries the page and the host along.
    web->setFrame(QRectF(0, 60, 320, 420));
    QCOMPARE(host->frame(), QRectF(0, 0, 320, 420));
    QCOMPARE(host->contentSize(), QSizeF(320, 420));
}

void tst_WebScrollView::pullDownOnThePageRefreshes()
{
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebPullPage page;
    web->setDelegate(&page);
    int calls = 0;
    auto *header = RefreshHeader::headerWithRefreshingBlock([&calls] { ++calls; });
    web->scrollView()->setRefreshHeader(header);
    QVERIFY(webPullLoad(web, page, webPullTallPage()));
    // A finger on the page at its top drags down past the header's height.
    TestSupport::Finger finger(web->contentWidget(), QPoint(180, 100));
    // A short move of 10 pixels comes first, then the long one, 160 below the starting point in
    // all.
    finger.moveTo(QPoint(180, 110));
    finger.moveTo(QPoint(180, 260), 6);
    // Far enough, but the finger is still down: the header only announces the refresh, which has
    // to wait for the release.
    QCOMPARE(header->state(), RefreshState::Pulling);
    // A negative offset means the content has been drawn down below its resting place.
    QVERIFY(web->scrollView()->contentOffset().y() < 0);
    TestSupport::screenshot(window.window(), QStringLiteral("kit-webview-pull"));
    finger.release(80);
    QCOMPARE(header->state(), RefreshState::Refreshing);
    // One pull must run the block exactly once.
    QCOMPARE(calls, 1);
    header->endRefreshing();
    // The header returns to rest over time, so its state and the host's offset are both waited for
    // and not read at once.
    QVERIFY(TestSupport::waitFor([header] { return header->state() == RefreshState::Idle; }));
    QVERIFY(TestSupport::waitFor([web] { return web->scrollView()->contentOffset().y() == 0; }));
}

void tst_WebScrollView::pullOnlyFromThePageTop()
{
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebPullPage page;
    web->setDelegate(&page);
    auto *header = RefreshHeader::headerWithRefreshingBlock([] { });
    web->scrollView()->setRefreshHeader(header);
    QVERIFY(webPullLoad(web, page, webPullTallPage()));
    // Only the derived class knows where the page itself stands, hence the cast.
    auto *host = qobject_cast<WebScrollView *>(web->scrollView());
    QVERIFY(host->isPageAtTop());
    // An upward drag at the top is the page's own: the host does not move.
    {
        TestSupport::Finger up(web->contentWidget(), QPoint(180, 400));
        up.moveTo(QPoint(180, 390));
        up.moveTo(QPoint(180, 250), 6);
        // Looked at before the release, because a host that had moved could have sprung back by
        // then.
        QCOMPARE(host->contentOffset().y(), 0.0);
        QVERIFY(!host->isDragging());
        up.release(80);
    }
    // Scrolled into the page, a downward drag scrolls the page, not the host.
    web->evaluateJavaScript(QStringLiteral("window.scrollTo(0, 800)"));
    // The script runs in the page and its result reaches the host later; a drag begun sooner would
    // still count as one from the top.
    QVERIFY(TestSupport::waitFor([host] { return !host->isPageAtTop(); }));
    // The same path as in the refreshing test, so the page's scroll position is all that makes the
    // difference.
    TestSupport::Finger down(web->contentWidget(), QPoint(180, 100));
    down.moveTo(QPoint(180, 110));
    down.moveTo(QPoint(180, 260), 6);
    QCOMPARE(host->contentOffset().y(), 0.0);
    QCOMPARE(header->state(), RefreshState::Idle);
    down.release(80);
    // Letting go must not start a refresh either.
    QCOMPARE(header->state(), RefreshState::Idle);
}

void tst_WebScrollView::scriptsAndLocalFilesSwitch_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("on, as made") << true;
    QTest::newRow("off") << false;
}

void tst_WebScrollView::scriptsAndLocalFilesSwitch()
{
    QFETCH(bool, enabled);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file stands for one of the application's own pages, the only files a web view shows.
    Kit::Bundle::setResourcesFolder(dir.path());
    // The resources folder is shared by the whole process, so it is set again on every way out,
    // including the early return of a failed QVERIFY.
    auto restore = qScopeGuard([] { Kit::Bundle::setResourcesFolder(QString()); });
    const QString local = dir.filePath(QStringLiteral("local.html"));
    {
        // The block closes the file, which writes its contents out before the web view opens it.
        QFile f(local);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>local</title></head><body>file</body></html>");
    }
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebPullPage page;
    web->setDelegate(&page);
    // A new web view starts with the switch on, in the "off" row as well.
    QVERIFY(web->scriptsAndLocalFilesEnabled());
    web->setScriptsAndLocalFilesEnabled(enabled);
    QCOMPARE(web->scriptsAndLocalFilesEnabled(), enabled);

    // The page's own script renames it only while scripts are on.
    QVERIFY(webPullLoad(web, page,
                        QStringLiteral("<html><head><title>plain</title>"
                                       "<script>document.title = 'ran';</script></head><body></body></html>"),
                        QUrl(QStringLiteral("http://127.0.0.1:9/"))));
    // The title is the visible trace of the script: "ran" if it was executed, "plain" if the
    // markup was left alone.
    QCOMPARE(web->title(), enabled ? QStringLiteral("ran") : QStringLiteral("plain"));

    // A local file is reached only while local files are on; the load that follows shows the
    // first one has been dealt with.
    page.asked.clear();
    // With the switch off nothing is expected to happen, and there is no event to wait for; the
    // page loaded afterwards therefore marks the end.
    web->loadRequest(QUrl::fromLocalFile(local));
    // With the switch on, the file has to be seen first, or the following load could replace it
    // before it appears.
    if (enabled)
        QVERIFY(TestSupport::waitFor([web] { return web->title() == u"local"; }));
    QVERIFY(webPullLoad(web, page, QStringLiteral("<html><head><title>after</title></head></html>")));
    QCOMPARE(web->title(), QStringLiteral("after"));
    // With the switch off the delegate is not even asked about the file, so the refusal comes
    // before its say.
    QCOMPARE(page.asked.contains(QUrl::fromLocalFile(local)), enabled);
}

MALL_TEST_MAIN(tst_WebScrollView)
#include "tst_WebScrollView.moc"
