/*
 * Drives ShareMethod::GoGoodsInfoWithGoodsNo against an in-process sandbox and checks what it
 * requested, stored and opened. Each test builds its own root window and sandbox, logs in the
 * seeded seller, alters the configuration, the goods or the faults if its row asks for it, calls
 * the opener and then waits in openerFinished before looking at the result. Requests are read back
 * from the server log, the recorded goods view from the store, and the opened page from the root
 * view's children. The login singleton, the last toast and the animation setting outlive a test,
 * so init and cleanup put them back around each data row.
 */
#include "Common/Community/ShareMethod.h"
#include "TestMain.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Points/ScoreGoodsInfo.h"
#include "SandboxFixture.h"
#include "SeededLogin.h"
#include "TestSupport.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QtTest>

// Opening a goods by its number as a goods link or the start-up login does: the goods-page
// address from the configuration, the goods summary from the sandbox mall service, and the
// goods page or points goods page that opens on the root view.
class tst_ShareMethodGoods : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row, not just once per function, so a row
    // never starts with the toast or kept goods number of the row before it.
    void init();
    void cleanup();

    void opensThePageOfTheGoodsType_data();
    void opensThePageOfTheGoodsType();
    void addressTemplateIsFilledIn_data();
    void addressTemplateIsFilledIn();
    void noAddressSendsNothingMore_data();
    void noAddressSendsNothingMore();
    void refusedOrBrokenSummaryOpensNothing_data();
    void refusedOrBrokenSummaryOpensNothing();

private:
    // Runs until the opener's requests are all done: none of them left on the root view and
    // the loading indicator gone.
    static bool openerFinished(Kit::View *root);
    // The services the sandbox answered since `from`, in order ("LoginService GetConfigKey").
    static QStringList servicesCalled(const Sandbox::Server &server, qsizetype from);
    // Gathers both page classes under their common QWidget type, so a test can check that exactly
    // one page, or none, was opened without knowing which kind to expect.
    static QList<QWidget *> goodsPages(Kit::View *root);
};

void tst_ShareMethodGoods::init()
{
    Singleton::shareInstance()->reset();
    // The tests read a page's frame as soon as the requests are done and don't wait for an
    // animation, so this has to be set before the opener runs.
    Kit::setAnimationsFinishAtOnce(true);
    // The tests compare the last toast text with an empty string to show that nothing was
    // reported, which only means something if it starts out empty.
    Kit::Toast::clearLastText();
}

void tst_ShareMethodGoods::cleanup()
{
    Kit::setAnimationsFinishAtOnce(false);
    Singleton::shareInstance()->reset();
}

bool tst_ShareMethodGoods::openerFinished(Kit::View *root)
{
    // The opener reports no completion to its caller, so the end is recognised from outside by
    // polling two conditions together. findChildren searches the whole tree below the root, so a
    // request parented to an opened page holds the wait as well. The result is false if the wait
    // gives up, which is why callers wrap it in QVERIFY.
    return TestSupport::waitFor(
        [root] {
            return root->findChildren<X_Net *>().isEmpty()
                && Singleton::shareInstance()->loadingCount() == 0;
        });
}

QStringList tst_ShareMethodGoods::servicesCalled(const Sandbox::Server &server, qsizetype from)
{
    QStringList out;
    const QStringList log = server.recentLog();
    // `from` is the log size taken before the call under test, so entries made by the login are
    // left out. If nothing was logged since, the loop does not run and the list is empty.
    for (qsizetype i = from; i < log.size(); ++i) {
        // "HH:mm:ss.zzz Service Method action=... code=..."
        const QStringList words = log.at(i).split(u' ');
        // Index 3 is read below, so shorter lines are skipped. A line "12:00:00.000 LoginService
        // GetConfigKey action=- code=0" becomes "LoginService GetConfigKey action=-": the time and
        // the code are dropped, so the expected strings don't depend on them.
        if (words.size() >= 4)
            out << words.at(1) + u' ' + words.at(2) + u' ' + words.at(3);
    }
    return out;
}

QList<QWidget *> tst_ShareMethodGoods::goodsPages(Kit::View *root)
{
    QList<QWidget *> pages;
    for (auto *page : root->findChildren<GoodsDetailView *>())
        pages << page;
    for (auto *page : root->findChildren<ScoreGoodsInfo *>())
        pages << page;
    return pages;
}

void tst_ShareMethodGoods::opensThePageOfTheGoodsType_data()
{
    // The column is a QVariant so that one row can pass a number and another the same number as
    // text.
    QTest::addColumn<QVariant>("goodsNo");
    QTest::addColumn<bool>("points");
    QTest::addColumn<QString>("name");
    // A goods link's number is a whole number; the start-up login passes what it kept.
    QTest::newRow("mall goods") << QVariant(100100) << false << "有机高山绿茶 250g";
    QTest::newRow("points goods") << QVariant(100200) << true << "积分兑换保温杯";
    QTest::newRow("points goods, number as text") << QVariant(QStringLiteral("100200")) << true
                                                  << "积分兑换保温杯";
}

void tst_ShareMethodGoods::opensThePageOfTheGoodsType()
{
    QFETCH(QVariant, goodsNo);
    QFETCH(bool, points);
    QFETCH(QString, name);
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    QVERIFY(logInSeededSeller());
    // Filled before the call so that the null check after it shows the opener cleared the number,
    // rather than that it was never set.
    Singleton::shareInstance()->GoodsNo = goodsNo;
    const qsizetype logFrom = sandbox.server().recentLog().size();

    ShareMethod::GoGoodsInfoWithGoodsNo(goodsNo);
    // The kept number is used up at once; the configuration request runs under the indicator.
    QVERIFY(Singleton::shareInstance()->GoodsNo.isNull());
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(1));
    QVERIFY(openerFinished(window.root()));

    // The opener's two requests; a goods page then loads its own goods.
    QCOMPARE(servicesCalled(sandbox.server(), logFrom).mid(0, 2),
             QStringList({ "LoginService GetConfigKey action=-",
                           "GoodsWebService getMainShowGoods action=get_good_showmodel" }));
    // The seller id goes out as the summary holds it (a number), the goods number as text.
    const QVariantMap view = sandbox.server().store().one(QStringLiteral(
        "SELECT seller_id, typeof(seller_id) AS seller_type, good_id, typeof(good_id) AS goods_type"
        " FROM goods_views"));
    // typeof() is SQLite's storage class of the value, so these checks tell the number 1001 from
    // the text "1001", which a comparison of the converted values alone would not.
    QCOMPARE(view.value("seller_id").toLongLong(), 1001);
    QCOMPARE(view.value("seller_type").toString(), QStringLiteral("integer"));
    QCOMPARE(view.value("good_id").toString(), goodsNo.toString());
    QCOMPARE(view.value("goods_type").toString(), QStringLiteral("text"));

    const QList<QWidget *> pages = goodsPages(window.root());
    QCOMPARE(pages.size(), 1);
    // Both page classes are handled through ShareView here for the checks they share; the branches
    // below then cast to the exact class, which proves that the goods type chose the right one.
    auto *page = qobject_cast<ShareView *>(pages.first());
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), window.root());
    QCOMPARE(page->frame(), Kit::Screen::bounds());
    if (points) {
        auto *scores = qobject_cast<ScoreGoodsInfo *>(page);
        QVERIFY(scores);
        QVERIFY(scores->info);
        // The points page's model holds the goods number as text, while the mall page's model
        // below holds it as a number.
        QCOMPARE(scores->info->good_id, QStringLiteral("100200"));
        QCOMPARE(scores->info->good_name, name);
        // "{base}/goods.html?pid={pid}#from=app" of the configuration, filled in.
        QCOMPARE(scores->url,
                 sandbox.server().baseUrl() + QStringLiteral("/goods.html?pid=100200&from=app"));
    } else {
        auto *goods = qobject_cast<GoodsDetailView *>(page);
        QVERIFY(goods);
        QVERIFY(goods->info);
        QCOMPARE(goods->info->good_id, 100100);
        QCOMPARE(goods->info->good_name, name);
    }
    QVERIFY(Kit::Toast::lastText().isEmpty());
    TestSupport::screenshot(window.window(), points ? QStringLiteral("GoodsOpener_points")
                                                    : QStringLiteral("GoodsOpener_goods"));
}

void tst_ShareMethodGoods::addressTemplateIsFilledIn_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("address");
    // Covers repeated marks: both {pid} become 100200, in the path as well as in the query, and
    // both # become &, so "#a=1#b=2" ends as "&a=1&b=2".
    QTest::newRow("every # and every {pid}")
        << "https://m.example/{pid}/g.html?id={pid}#a=1#b=2"
        << "https://m.example/100200/g.html?id=100200&a=1&b=2";
    QTest::newRow("no placeholder") << "https://m.example/points.html#x=1"
                                    << "https://m.example/points.html&x=1";
    QTest::newRow("placeholder only") << "{pid}"
                                      << "100200";
}

void tst_ShareMethodGoods::addressTemplateIsFilledIn()
{
    QFETCH(QString, configured);
    QFETCH(QString, address);
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    QVERIFY(logInSeededSeller());
    sandbox.server().store().exec(
        QStringLiteral("UPDATE config SET value = ? WHERE key = 'produbasecturl'"), { configured });

    // 100200 is the points goods, whose page keeps the filled-in address in `url`, where the test
    // can read it.
    ShareMethod::GoGoodsInfoWithGoodsNo(100200);
    QVERIFY(openerFinished(window.root()));
    auto *page = window.root()->findChild<ScoreGoodsInfo *>();
    QVERIFY(page);
    QCOMPARE(page->url, address);
}

void tst_ShareMethodGoods::noAddressSendsNothingMore_data()
{
    QTest::addColumn<QString>("configured"); // null: the configuration request fails
    QTest::addColumn<int>("fault");          // -1: none
    // QString("") is empty but not null, so this row does overwrite the configured address; the
    // null QString() of the rows below leaves the seeded one in place and relies on the fault.
    QTest::newRow("empty address") << QString("") << -1;
    QTest::newRow("server error") << QString() << int(Sandbox::Fault::Mode::Http500);
    QTest::newRow("connection closed") << QString() << int(Sandbox::Fault::Mode::Close);
}

void tst_ShareMethodGoods::noAddressSendsNothingMore()
{
    QFETCH(QString, configured);
    QFETCH(int, fault);
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    QVERIFY(logInSeededSeller());
    if (!configured.isNull())
        sandbox.server().store().exec(
            QStringLiteral("UPDATE config SET value = ? WHERE key = 'produbasecturl'"),
            { configured });
    if (fault >= 0) {
        Sandbox::Fault f;
        // Limited to this one method and added after the login, so the login itself runs
        // undisturbed.
        f.method = QStringLiteral("GetConfigKey");
        f.mode = Sandbox::Fault::Mode(fault);
        sandbox.server().addFault(f);
    }
    const qsizetype logFrom = sandbox.server().recentLog().size();

    ShareMethod::GoGoodsInfoWithGoodsNo(100100);
    // Once the configuration request is done, no goods request was made after it.
    QVERIFY(openerFinished(window.root()));
    // Checked from two sides: no view was recorded in the store, and the log shows that no summary
    // request arrived at all, not even one that was refused.
    QVERIFY(sandbox.server().store().all(QStringLiteral("SELECT id FROM goods_views")).isEmpty());
    for (const QString &call : servicesCalled(sandbox.server(), logFrom))
        QVERIFY2(!call.contains(QStringLiteral("getMainShowGoods")), qPrintable(call));
    QVERIFY(goodsPages(window.root()).isEmpty());
}

void tst_ShareMethodGoods::refusedOrBrokenSummaryOpensNothing_data()
{
    QTest::addColumn<QVariant>("goodsNo");
    QTest::addColumn<int>("fault"); // -1: none
    QTest::addColumn<int>("goodType"); // -1: as seeded
    QTest::addColumn<QString>("toast");
    QTest::newRow("no such goods") << QVariant(999999) << -1 << -1 << "商品不存在或已下架";
    QTest::newRow("refused") << QVariant(100100) << int(Sandbox::Fault::Mode::Code) << -1
                             << "服务繁忙，请稍后再试";
    // Type 2 arrives in a good reply but matches no page, so nothing opens.
    QTest::newRow("unknown goods type") << QVariant(100100) << -1 << 2 << QString();
    // The transport's fallback reply and its message.
    QTest::newRow("server error") << QVariant(100100) << int(Sandbox::Fault::Mode::Http500) << -1
                                  << "哟，姿势不对，再来一次！";
    QTest::newRow("not JSON") << QVariant(100100) << int(Sandbox::Fault::Mode::NotJson) << -1
                              << QString();
    QTest::newRow("connection closed")
        << QVariant(100100) << int(Sandbox::Fault::Mode::Close) << -1 << QString();
}

void tst_ShareMethodGoods::refusedOrBrokenSummaryOpensNothing()
{
    QFETCH(QVariant, goodsNo);
    QFETCH(int, fault);
    QFETCH(int, goodType);
    QFETCH(QString, toast);
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    QVERIFY(logInSeededSeller());
    if (fault >= 0) {
        Sandbox::Fault f;
        f.action = QStringLiteral("get_good_showmodel");
        f.mode = Sandbox::Fault::Mode(fault);
        sandbox.server().addFault(f);
    }
    // There is no WHERE, so the type changes for all goods in this row's sandbox; the end of the
    // test sets 100100 back.
    if (goodType >= 0)
        sandbox.server().store().exec(QStringLiteral("UPDATE goods SET good_type = ?"), { goodType });

    ShareMethod::GoGoodsInfoWithGoodsNo(goodsNo);
    QVERIFY(openerFinished(window.root()));
    QVERIFY(goodsPages(window.root()).isEmpty());
    // An empty expected text stands for rows with no message of their own: either no toast or the
    // general network one is accepted, and any other text fails.
    if (toast.isEmpty())
        QVERIFY2(Kit::Toast::lastText().isEmpty() || Kit::Toast::lastText() == u"网络异常",
                 qPrintable(Kit::Toast::lastText()));
    else
        QCOMPARE(Kit::Toast::lastText(), toast);
    // The root view is left as it was: the next goods opens.
    sandbox.server().clearFaults();
    // Needed for the row that set the type to 2, since clearing the faults does not undo a change
    // in the store. With type 0 the second call must open the mall page.
    sandbox.server().store().exec(QStringLiteral("UPDATE goods SET good_type = 0 WHERE good_no = '100100'"));
    ShareMethod::GoGoodsInfoWithGoodsNo(100100);
    QVERIFY(openerFinished(window.root()));
    // No page was there after the first call, so the one counted here comes from the second.
    QCOMPARE(goodsPages(window.root()).size(), 1);
}

// The class has Q_OBJECT and is defined in a .cpp file, so its moc output must be included below,
// after the class definition.
MALL_TEST_MAIN(tst_ShareMethodGoods)
#include "tst_ShareMethodGoods.moc"
