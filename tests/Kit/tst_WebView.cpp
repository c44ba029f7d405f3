#include "Kit/Bundle.h"
#include "Kit/WebContent.h"
#include "Kit/WebView.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kit;

namespace {

// A page that routes some links itself, as the plaza page routes "page_type=" links.
class WebViewPage : public QObject, public WebViewDelegate
{
public:
    QList<QPair<QUrl, NavigationType>> asked;
    QStringList events;
    QList<WebError> errors;
    std::function<bool(const QUrl &)> allow = [](const QUrl &) { return true; };

    bool shouldStartLoadWithRequest(WebView *, const QUrl &url, NavigationType type) override
    {
        asked << qMakePair(url, type);
        return allow(url);
    }
    void webViewDidStartLoad(WebView *) override { events << QStringLiteral("start"); }
    void webViewDidFinishLoad(WebView *) override { events << QStringLiteral("finish"); }
    void didFailLoadWithError(WebView *, const WebError &error) override
    {
        events << QStringLiteral("fail");
        errors << error;
    }
};

// Stands for the system's program of a scheme.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void openUrl(const QUrl &url) { opened << url; }
};

QString writePage(const QTemporaryDir &dir, const QString &name, const QString &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(body.toUtf8());
    return path;
}

QVariant runScript(WebView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->evaluateJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    TestSupport::waitFor([&] { return done; });
    return result;
}

// Clicks into the page at the element's centre, as a finger would.
bool clickElement(WebView *view, const QString &id)
{
    const QVariant rect = runScript(
        view, QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                             "return [r.left + r.width/2, r.top + r.height/2];})()")
                  .arg(id));
    const QVariantList xy = rect.toList();
    if (xy.size() != 2)
        return false;
    QWidget *target = view->contentWidget();
    const QPoint p(int(xy.at(0).toDouble()), int(xy.at(1).toDouble()));
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, p);
    return true;
}

const char *kLinkPage = "<html><head><meta charset='utf-8'><title>广场</title></head><body>"
                        "<a id='native' href='%1?page_type=3&goods_no=88' "
                        "style='display:block;width:300px;height:60px'>商品</a>"
                        "<a id='plain' href='%2' style='display:block;width:300px;height:60px'>下一页</a>"
                        "</body></html>";

} // namespace

class tst_WebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pages written here stand for the application's own bundled pages.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Kit::Bundle::setResourcesFolder(m_dir.path());
    }
    void cleanupTestCase()
    {
        m_window.reset();
        Kit::Bundle::setResourcesFolder(QString());
    }
    void browserLoadedWithFirstWebView();
    void loadsLocalPageWithTitleAndScript();
    void clickedLinkReachesHook_data();
    void clickedLinkReachesHook();
    void pageThatFailsReachesFailCallback();
    void htmlWithBaseAddressAndBack();
    void scriptAnswerOfAViewGoneIsDropped();
    void filesOutsideTheBundleAreNotShown_data();
    void filesOutsideTheBundleAreNotShown();
    void onlyWebAddressesAndOwnPagesLoad_data();
    void onlyWebAddressesAndOwnPagesLoad();
    void aPagesLinkGoesTheSameWay();

private:
    QTemporaryDir m_dir;
    // One web view for the rows of a table: a browser's first page costs seconds.
    std::unique_ptr<TestSupport::RootWindow> m_window;
    WebView *m_shared = nullptr;
};

// The browser is a module of its own: nothing loads it before a web view is made, and the first
// web view gets the real browser (not the stand-in that shows nothing).
void tst_WebView::browserLoadedWithFirstWebView()
{
    QVERIFY(!Kit::WebContent::isModuleLoaded());
    Kit::WebView view(QRectF(0, 0, 320, 200));
    QVERIFY(Kit::WebContent::isModuleLoaded());
    QVERIFY(view.contentWidget());
    QVERIFY(QByteArray(view.contentWidget()->metaObject()->className()) != "QWidget");
}

void tst_WebView::loadsLocalPageWithTitleAndScript()
{
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebViewPage page;
    web->setDelegate(&page);
    const QString path = writePage(m_dir, QStringLiteral("help.html"),
                                   QStringLiteral("<html><head><meta charset='utf-8'><title>帮助中心</title></head>"
                                                  "<body><h1>常见问题</h1><p id='n'>41</p></body></html>"));
    web->loadRequest(QUrl::fromLocalFile(path));
    QCOMPARE(web->request(), QUrl::fromLocalFile(path));
    QVERIFY(TestSupport::waitFor([&] { return page.events.contains(QStringLiteral("finish")); }));
    QCOMPARE(page.events.first(), QStringLiteral("start"));
    QCOMPARE(web->title(), QStringLiteral("帮助中心"));
    QCOMPARE(web->url(), QUrl::fromLocalFile(path));
    QCOMPARE(page.asked.first().first, QUrl::fromLocalFile(path));
    QCOMPARE(runScript(web, QStringLiteral("Number(document.getElementById('n').textContent) + 1")).toInt(), 42);
    QVERIFY(!web->canGoBack());
    TestSupport::screenshot(window.window(), QStringLiteral("kit-webview"));
}

void tst_WebView::clickedLinkReachesHook_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("refuse");
    QTest::newRow("native link refused: stays") << "native" << true;
    QTest::newRow("plain link allowed: navigates") << "plain" << false;
}

void tst_WebView::clickedLinkReachesHook()
{
    QFETCH(QString, link);
    QFETCH(bool, refuse);
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebViewPage page;
    page.allow = [](const QUrl &url) { return !url.query().contains(QLatin1String("page_type=")); };
    web->setDelegate(&page);
    const QString next = writePage(m_dir, QStringLiteral("next.html"),
                                   QStringLiteral("<html><head><title>next</title></head><body>2</body></html>"));
    const QString native = writePage(m_dir, QStringLiteral("goods.html"),
                                     QStringLiteral("<html><head><title>goods</title></head><body>g</body></html>"));
    const QString start = writePage(
        m_dir, QStringLiteral("plaza.html"),
        QString::fromUtf8(kLinkPage).arg(QUrl::fromLocalFile(native).toString(), QUrl::fromLocalFile(next).toString()));
    web->loadRequest(QUrl::fromLocalFile(start));
    QVERIFY(TestSupport::waitFor([&] { return page.events.contains(QStringLiteral("finish")); }));
    page.asked.clear();
    page.events.clear();

    QVERIFY(clickElement(web, link));
    QVERIFY(TestSupport::waitFor([&] { return !page.asked.isEmpty(); }));
    QCOMPARE(page.asked.first().second, NavigationType::LinkClicked);
    const QUrl asked = page.asked.first().first;
    QCOMPARE(asked.path(), QUrl::fromLocalFile(link == QLatin1String("native") ? native : next).path());
    if (refuse) {
        QCOMPARE(asked.query(), QStringLiteral("page_type=3&goods_no=88"));
        QCOMPARE(web->url(), QUrl::fromLocalFile(start));
        // The marker: the plain link, clicked after. Once its page is shown and left again,
        // the plaza comes back: a refused page that loaded all the same would come instead.
        QVERIFY(clickElement(web, QStringLiteral("plain")));
        QVERIFY(TestSupport::waitFor([&] { return web->title() == QLatin1String("next"); }));
        QVERIFY(TestSupport::waitFor([&] { return web->canGoBack(); }));
        web->goBack();
        QVERIFY(TestSupport::waitFor([&] {
            return web->title() == QStringLiteral("广场") && web->url() == QUrl::fromLocalFile(start);
        }));
        QVERIFY(!page.events.contains(QStringLiteral("fail")));
    } else {
        QVERIFY(TestSupport::waitFor([&] { return web->title() == QLatin1String("next"); }));
        QVERIFY(TestSupport::waitFor([&] { return web->canGoBack(); }));
        web->goBack();
        QVERIFY(TestSupport::waitFor([&] { return web->title() == QStringLiteral("广场"); }));
    }
}

void tst_WebView::pageThatFailsReachesFailCallback()
{
    // A port nobody listens on: the connection is refused.
    TestSupport::ClosedPort closed;
    const quint16 port = closed.port();
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebViewPage page;
    web->setDelegate(&page);
    web->loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/rule.html").arg(port)));
    QVERIFY(TestSupport::waitFor([&] { return !page.errors.isEmpty(); }));
    QCOMPARE(page.events, (QStringList { "start", "fail" }));
    QCOMPARE(page.errors.first().domain, QStringLiteral("network"));
    QVERIFY(page.errors.first().code != 0);
    QVERIFY(!web->isLoading());
}

void tst_WebView::htmlWithBaseAddressAndBack()
{
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebViewPage page;
    web->setDelegate(&page);
    writePage(m_dir, QStringLiteral("rel.html"),
              QStringLiteral("<html><head><title>relative</title></head><body>r</body></html>"));
    const QUrl base = QUrl::fromLocalFile(m_dir.path() + QLatin1Char('/'));
    web->loadHTMLString(QStringLiteral("<html><head><meta charset='utf-8'><title>文本</title></head><body>"
                                       "<a id='rel' href='rel.html' style='display:block;height:50px'>rel</a></body></html>"),
                        base);
    QVERIFY(TestSupport::waitFor([&] { return page.events.contains(QStringLiteral("finish")); }));
    QCOMPARE(web->title(), QStringLiteral("文本"));
    QCOMPARE(page.asked.first().first, base);
    QVERIFY(clickElement(web, QStringLiteral("rel")));
    QVERIFY(TestSupport::waitFor([&] { return web->title() == QLatin1String("relative"); }));
    QCOMPARE(web->url(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("rel.html"))));
}

// The page answers a script still running when its view goes, while the view's widget part tears
// the page down: the answer must not reach the caller of a view that is no longer there.
void tst_WebView::scriptAnswerOfAViewGoneIsDropped()
{
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebViewPage page;
    web->setDelegate(&page);
    web->loadHTMLString(QStringLiteral("<html><body><p id='n'>1</p></body></html>"), QUrl());
    QVERIFY(TestSupport::waitFor([&] { return page.events.contains(QStringLiteral("finish")); }, 20000));
    int answers = 0;
    // The answer comes back later from the page's process; the view goes before it does.
    web->evaluateJavaScript(QStringLiteral("new Promise(function(){})"), [&answers](const QVariant &) { ++answers; });
    delete web;
    bool marker = false;
    QTimer::singleShot(0, [&marker] { marker = true; });
    QVERIFY(TestSupport::waitFor([&] { return marker; }));
    QCOMPARE(answers, 0);
}

void tst_WebView::filesOutsideTheBundleAreNotShown_data()
{
    QTest::addColumn<bool>("clicked"); // false: loaded as an address, true: a link of a page
    QTest::newRow("an address") << false;
    QTest::newRow("a link") << true;
}

// A file of the machine is neither loaded nor followed, local files on or not: only the
// application's own pages are.
void tst_WebView::filesOutsideTheBundleAreNotShown()
{
    QFETCH(bool, clicked);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QUrl outside = QUrl::fromLocalFile(writePage(
        elsewhere, QStringLiteral("hostname.html"), QStringLiteral("<html><head><title>outside</title></head></html>")));
    const QUrl next = QUrl::fromLocalFile(writePage(
        m_dir, QStringLiteral("own.html"), QStringLiteral("<html><head><title>own</title></head></html>")));
    const QUrl start = QUrl::fromLocalFile(writePage(
        m_dir, QStringLiteral("links.html"),
        QString::fromUtf8(kLinkPage).arg(outside.toString(), next.toString()).replace(QStringLiteral("?page_type=3&goods_no=88"), QString())));
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebViewPage page;
    web->setDelegate(&page);
    QVERIFY(web->scriptsAndLocalFilesEnabled());
    if (clicked) {
        web->loadRequest(start);
        QVERIFY(TestSupport::waitFor([&] { return web->title() == u"广场" && !web->isLoading(); }));
        QVERIFY(clickElement(web, QStringLiteral("native")));
        // The marker: the page's other link, clicked after and asked after.
        QVERIFY(clickElement(web, QStringLiteral("plain")));
    } else {
        // The load fails as one that cannot be made.
        web->loadRequest(outside);
        QVERIFY(web->request().isEmpty());
        QVERIFY(TestSupport::waitFor([&] { return !page.errors.isEmpty(); }));
        QCOMPARE(page.events, QStringList { QStringLiteral("fail") });
        QCOMPARE(page.errors.first().domain, QStringLiteral("internal"));
        QVERIFY(web->url().isEmpty());
        web->loadRequest(next);
    }
    QVERIFY(TestSupport::waitFor([&] { return web->title() == u"own" && !web->isLoading(); }));
    for (const auto &asked : std::as_const(page.asked))
        QVERIFY2(asked.first != outside, qPrintable(asked.first.toString()));
}

void tst_WebView::onlyWebAddressesAndOwnPagesLoad_data()
{
    QTest::addColumn<QString>("address"); // "{port}": a port nobody listens on; "{own}": a bundled page
    QTest::addColumn<bool>("loads");
    QTest::newRow("http") << "http://127.0.0.1:{port}/rule.html" << true;
    QTest::newRow("https") << "https://127.0.0.1:{port}/rule.html" << true;
    QTest::newRow("the application's own page") << "{own}" << true;
    QTest::newRow("file of the machine") << "file:///etc/hostname" << false;
    QTest::newRow("data") << "data:text/html,<title>data</title><script>document.title='ran'</script>" << false;
    QTest::newRow("javascript") << "javascript:document.title='ran'" << false;
    QTest::newRow("about") << "about:blank" << false;
    QTest::newRow("no host") << "http:///rule.html" << false;
    QTest::newRow("relative") << "rule.html" << false;
}

// Whoever hands the web view an address, it loads a web address or one of the application's own
// pages and nothing else: any other ends as a failed load, the page before stays as it was and
// the delegate is not asked.
void tst_WebView::onlyWebAddressesAndOwnPagesLoad()
{
    QFETCH(QString, address);
    QFETCH(bool, loads);
    TestSupport::ClosedPort closed;
    const QUrl own = QUrl::fromLocalFile(writePage(
        m_dir, QStringLiteral("rule.html"), QStringLiteral("<html><head><title>rule</title></head></html>")));
    address.replace(QStringLiteral("{port}"), QString::number(closed.port()));
    address.replace(QStringLiteral("{own}"), own.toString());
    const QUrl url(address);
    const QUrl start = QUrl::fromLocalFile(writePage(
        m_dir, QStringLiteral("start.html"),
        QStringLiteral("<html><head><meta charset='utf-8'><title>起点</title></head><body>s</body></html>")));
    if (!m_window) {
        m_window = std::make_unique<TestSupport::RootWindow>();
        m_shared = new WebView(QRectF(0, 60, 375, 607));
        m_window->root()->addSubview(m_shared);
    }
    WebView *web = m_shared;
    WebViewPage page;
    web->setDelegate(&page);
    // Each row starts on the same page (a refused row leaves it there).
    if (web->url() != start || web->title() != u"起点") {
        web->loadRequest(start);
        QVERIFY(TestSupport::waitFor([&] { return page.events.contains(QStringLiteral("finish")) && !web->isLoading(); }));
    }
    page.events.clear();
    page.asked.clear();
    const int before = web->requestCount();

    web->loadRequest(url);
    if (loads) {
        QCOMPARE(web->request(), url);
        QCOMPARE(web->requestCount(), before + 1);
        QVERIFY(TestSupport::waitFor([&] {
            return page.events.contains(QStringLiteral("finish")) || page.events.contains(QStringLiteral("fail"));
        }));
        QCOMPARE(page.events.first(), QStringLiteral("start"));
        QVERIFY(!page.asked.isEmpty());
        QCOMPARE(page.asked.first().first, url);
        for (const WebError &error : std::as_const(page.errors))
            QCOMPARE(error.domain, QStringLiteral("network"));
        QVERIFY(TestSupport::waitFor([&] { return !web->isLoading(); }));
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return !page.errors.isEmpty(); }));
    QCOMPARE(page.events, QStringList { QStringLiteral("fail") });
    QCOMPARE(page.errors.first().domain, QStringLiteral("internal"));
    QVERIFY(!page.errors.first().description.isEmpty());
    QVERIFY(page.asked.isEmpty());
    QCOMPARE(web->request(), start);
    QCOMPARE(web->requestCount(), before);
    // The page before answers its script, asked after the refused load ended: still itself.
    QCOMPARE(runScript(web, QStringLiteral("document.title")).toString(), QStringLiteral("起点"));
    QCOMPARE(web->url(), start);
    QVERIFY(!web->isLoading());
}

// A link of a page is asked of the delegate first, as ever; one it lets through still goes only
// where a load would: a link of another scheme is not handed on to the system's programs.
void tst_WebView::aPagesLinkGoesTheSameWay()
{
    UrlCatcher system;
    QDesktopServices::setUrlHandler(QStringLiteral("mallx"), &system, "openUrl");
    const QUrl own = QUrl::fromLocalFile(writePage(
        m_dir, QStringLiteral("own.html"), QStringLiteral("<html><head><title>own</title></head></html>")));
    const QString links = QStringLiteral(
        "<html><head><meta charset='utf-8'><title>链接</title></head><body>"
        "<a id='other' href='mallx://open?goods=88' style='display:block;height:60px'>other</a>"
        "<a id='plain' href='%1' style='display:block;height:60px'>own</a></body></html>");
    const QUrl start = QUrl::fromLocalFile(writePage(m_dir, QStringLiteral("schemes.html"), links.arg(own.toString())));
    TestSupport::RootWindow window;
    auto *web = new WebView(QRectF(0, 60, 375, 607));
    window.root()->addSubview(web);
    WebViewPage page;
    web->setDelegate(&page);
    web->loadRequest(start);
    QVERIFY(TestSupport::waitFor([&] { return web->title() == u"链接" && !web->isLoading(); }));
    page.asked.clear();
    QVERIFY(clickElement(web, QStringLiteral("other")));
    QVERIFY(TestSupport::waitFor([&] { return !page.asked.isEmpty(); }));
    QCOMPARE(page.asked.last().first, QUrl(QStringLiteral("mallx://open?goods=88")));
    // The marker: the page's own link, clicked after.
    QVERIFY(clickElement(web, QStringLiteral("plain")));
    QVERIFY(TestSupport::waitFor([&] { return web->title() == u"own" && !web->isLoading(); }));
    QVERIFY(TestSupport::runQueued());
    QDesktopServices::unsetUrlHandler(QStringLiteral("mallx"));
    QCOMPARE(system.opened, QList<QUrl>());
}

MALL_TEST_MAIN(tst_WebView)
#include "tst_WebView.moc"
