// The plaza tab's rules over the addresses its web page navigates to: which links are held
// back, the page type and share id they carry, and where each page type leads.
#include "TestMain.h"

#include "Plaza/PlayGroundRules.h"

#include <QTest>

using PlayGroundRules::Route;

// Follows an address through plain functions: intercept() takes it apart, route() turns its page
// type into a destination, and goodsListAction() with goodsListPid() choose the request for the
// goods lists. The data tables hold the rules, so a new rule usually means a new row.
class tst_PlayGroundRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void interception_data();
    void interception();
    void shareIdStaysUntilAnotherLink();
    void routeByPageType_data();
    void routeByPageType();
    void goodsListPid_data();
    void goodsListPid();
};

void tst_PlayGroundRules::interception_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("pageType");
    // The -1 stands for an empty optional and differs from 0, which is a share id that was present
    // but had no digits.
    QTest::addColumn<int>("shareId"); // -1: none
    const QString base = QStringLiteral("http://127.0.0.1:8080/plaza?");
    QTest::newRow("plain link loads") << base + "id=3" << false << 0 << -1;
    QTest::newRow("plaza page itself loads") << QStringLiteral("http://h/brand_gathering.html") << false << 0 << -1;
    // A link that is not held back reports no share id, even though this one carries 12.
    QTest::newRow("share id alone loads") << base + "share_id=12" << false << 0 << -1;
    QTest::newRow("page type 1") << base + "page_type=1" << true << 1 << -1;
    // Digits are read up to the first other character, so "7a" gives 7.
    QTest::newRow("7 then a letter") << base + "page_type=7a" << true << 7 << -1;
    // The presence of page_type alone holds the link back. Without digits the type is 0, which
    // routes to nothing, so such a link neither loads nor opens a page.
    QTest::newRow("no digits") << base + "page_type=x" << true << 0 << -1;
    QTest::newRow("empty value at the end") << base + "page_type=" << true << 0 << -1;
    QTest::newRow("0") << base + "page_type=0" << true << 0 << -1;
    QTest::newRow("15") << base + "page_type=15" << true << 15 << -1;
    QTest::newRow("20") << base + "page_type=20" << true << 20 << -1;
    // A number too large for an int must give 0, not a wrapped or cut-off value that might match a
    // real page type.
    QTest::newRow("30 digits is no page type") << base + "page_type=123456789012345678901234567890" << true << 0 << -1;
    QTest::newRow("share id and page type") << base + "share_id=12&page_type=9" << true << 9 << 12;
    QTest::newRow("page type before share id") << base + "page_type=19&share_id=702" << true << 19 << 702;
    // The value is present and 0, so it would replace a remembered id, whereas a missing share_id
    // leaves that id alone.
    QTest::newRow("share id without digits") << base + "share_id=&page_type=9" << true << 9 << 0;
    QTest::newRow("first occurrence counts") << base + "page_type=4&page_type=6" << true << 4 << -1;
    // The minus sign is not a digit and ends the reading at once, giving 0 and not 3.
    QTest::newRow("negative reads no digits") << base + "page_type=-3" << true << 0 << -1;
}

void tst_PlayGroundRules::interception()
{
    QFETCH(QString, address);
    QFETCH(bool, cancel);
    QFETCH(int, pageType);
    QFETCH(int, shareId);
    const auto link = PlayGroundRules::intercept(address);
    QCOMPARE(link.cancel, cancel);
    QCOMPARE(link.pageType, pageType);
    // Presence is compared first, so the optional is read only when it is known to hold a value.
    QCOMPARE(link.shareId.has_value(), shareId >= 0);
    if (shareId >= 0)
        QCOMPARE(*link.shareId, shareId);
}

void tst_PlayGroundRules::shareIdStaysUntilAnotherLink()
{
    // The page keeps the last share id: a later link without one asks for the same item, and
    // page types 17 and 18 ask for their own kind whatever it holds.
    int selectPid = 0;
    const QStringList links { QStringLiteral("/p?share_id=12&page_type=9"), QStringLiteral("/p?page_type=19"),
                              QStringLiteral("/p?page_type=17"), QStringLiteral("/p?page_type=18"),
                              QStringLiteral("/p?share_id=40&page_type=19") };
    // Collects the id each link would ask for. The first link stores 12, the second has no id and
    // reuses 12, types 17 and 18 give 17 and 18 without touching the stored 12, and the last one
    // replaces it with 40.
    QList<int> pids;
    for (const QString &address : links) {
        const auto link = PlayGroundRules::intercept(address);
        // Only a present id overwrites the stored one. Writing 0 for a missing id would break the
        // second link, which relies on the 12 before it.
        if (link.shareId)
            selectPid = *link.shareId;
        if (PlayGroundRules::route(link.pageType) == Route::GoodsList)
            pids << PlayGroundRules::goodsListPid(link.pageType, selectPid);
        else
            pids << selectPid;
    }
    QCOMPARE(pids, (QList<int> { 12, 12, 17, 18, 40 }));
}

void tst_PlayGroundRules::routeByPageType_data()
{
    QTest::addColumn<int>("pageType");
    QTest::addColumn<Route>("route");
    // The position in the list is the page type, from 0 to 20: types 7 to 11 share Activity and 17
    // to 19 share GoodsList. An entry inserted in the middle would shift the expectation of every
    // later type.
    const QList<Route> routes { Route::Nothing,        Route::MyShop,     Route::Shake,       Route::PocketMoney,
                                Route::Rotary,         Route::NoviceTask, Route::ScoreMall,   Route::Activity,
                                Route::Activity,       Route::Activity,   Route::Activity,    Route::Activity,
                                Route::LevelChallenge, Route::ShareTasks, Route::Partner,     Route::Nothing,
                                Route::CrossBorder,    Route::GoodsList,  Route::GoodsList,   Route::GoodsList,
                                Route::Nothing };
    for (int type = 0; type < routes.size(); ++type)
        QTest::newRow(qPrintable(QString::number(type))) << type << routes.at(type);
    // Values on either side of the table must fall through to Nothing as well.
    QTest::newRow("-1") << -1 << Route::Nothing;
    QTest::newRow("99") << 99 << Route::Nothing;
}

void tst_PlayGroundRules::routeByPageType()
{
    QFETCH(int, pageType);
    QFETCH(Route, route);
    QCOMPARE(int(PlayGroundRules::route(pageType)), int(route));
}

void tst_PlayGroundRules::goodsListPid_data()
{
    QTest::addColumn<int>("pageType");
    QTest::addColumn<int>("selectPid");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("pid");
    QTest::newRow("17 ignores the share id") << 17 << 12 << "get_play_earn_info_type" << 17;
    QTest::newRow("18 ignores the share id") << 18 << 12 << "get_play_earn_info_type" << 18;
    // Type 19 differs in both respects: it uses the action for a single item and passes the
    // remembered share id on.
    QTest::newRow("19 takes it") << 19 << 12 << "get_play_earn_info" << 12;
    // With no share id seen yet, the 0 is passed on as it is and not replaced by the page type.
    QTest::newRow("19 before any share id") << 19 << 0 << "get_play_earn_info" << 0;
}

void tst_PlayGroundRules::goodsListPid()
{
    QFETCH(int, pageType);
    QFETCH(int, selectPid);
    QFETCH(QString, action);
    QFETCH(int, pid);
    QCOMPARE(PlayGroundRules::goodsListAction(pageType), action);
    QCOMPARE(PlayGroundRules::goodsListPid(pageType, selectPid), pid);
}

// The rules work on strings and numbers and touch no widget, so this test needs no GUI
// application, unlike the page tests.
MALL_TEST_GUILESS_MAIN(tst_PlayGroundRules)
#include "tst_PlayGroundRules.moc"
