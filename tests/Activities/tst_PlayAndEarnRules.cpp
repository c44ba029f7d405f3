// The play-and-earn tab's links: which page type leads where, who must log in first, and the
// digits read from a link.
#include "TestMain.h"

#include "Activities/PlayEarn/PlayAndEarnRules.h"
#include "Plaza/PlayGroundRules.h"

#include <QTest>

using PlayGroundRules::Route;
// Lets Route travel through QVariant, which the table columns and QFETCH rely on. The macro has to
// stand at global scope, so it names the type in full.
Q_DECLARE_METATYPE(PlayGroundRules::Route)

class tst_PlayAndEarnRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageTypes_data();
    void pageTypes();
    void digitsOfALink_data();
    void digitsOfALink();
    void itemOpening();
    void pageAddress_data();
    void pageAddress();
};

// Each row gives one page type with its play-and-earn route, whether a guest must log in first,
// and the plaza's route for the same number. Both routes sit in one row so that a change meant for
// one table shows up if it leaks into the other.
void tst_PlayAndEarnRules::pageTypes_data()
{
    QTest::addColumn<int>("pageType");
    QTest::addColumn<Route>("route");
    QTest::addColumn<bool>("guestLogsIn");
    QTest::addColumn<Route>("plazaRoute");
    QTest::newRow("0") << 0 << Route::Nothing << true << Route::Nothing;
    QTest::newRow("1 own shop") << 1 << Route::MyShop << true << Route::MyShop;
    QTest::newRow("2 shake") << 2 << Route::Shake << true << Route::Shake;
    QTest::newRow("3 pocket money") << 3 << Route::PocketMoney << true << Route::PocketMoney;
    QTest::newRow("4 wheel") << 4 << Route::Rotary << true << Route::Rotary;
    QTest::newRow("5 novice task") << 5 << Route::NoviceTask << true << Route::NoviceTask;
    QTest::newRow("6 points mall") << 6 << Route::ScoreMall << true << Route::ScoreMall;
    // Types 7, 9, 10 and 11 are the ones a guest may follow without login. Type 8 shares their
    // Activity route but still asks for one, so the login rule cannot be derived from the route.
    QTest::newRow("7 goods, open to guests") << 7 << Route::Activity << false << Route::Activity;
    QTest::newRow("8 points goods") << 8 << Route::Activity << true << Route::Activity;
    QTest::newRow("9 topic, open to guests") << 9 << Route::Activity << false << Route::Activity;
    QTest::newRow("10 web page, open to guests") << 10 << Route::Activity << false << Route::Activity;
    QTest::newRow("11 topic, open to guests") << 11 << Route::Activity << false << Route::Activity;
    QTest::newRow("12 level challenge") << 12 << Route::LevelChallenge << true << Route::LevelChallenge;
    QTest::newRow("13 share tasks") << 13 << Route::ShareTasks << true << Route::ShareTasks;
    QTest::newRow("14 partner") << 14 << Route::Partner << true << Route::Partner;
    // Types 15 to 18 are where the two tables part: 15 is Nothing for the plaza, 16 is
    // CrossBorder, and 17 and 18 are GoodsList.
    QTest::newRow("15 bounty hall") << 15 << Route::BountyHall << true << Route::Nothing;
    QTest::newRow("16 red-packet hand-out") << 16 << Route::RedPacketHandOut << true << Route::CrossBorder;
    QTest::newRow("17 bounty publishing") << 17 << Route::BountyPublish << true << Route::GoodsList;
    QTest::newRow("18 item") << 18 << Route::Activity << true << Route::GoodsList;
    QTest::newRow("19 brand") << 19 << Route::GoodsList << true << Route::GoodsList;
    // Numbers past either end of the table, 20 and -1, route to Nothing, yet guestLogsIn stays
    // true for them: login is the default and the open types are the exceptions.
    QTest::newRow("20") << 20 << Route::Nothing << true << Route::Nothing;
    QTest::newRow("-1") << -1 << Route::Nothing << true << Route::Nothing;
}

void tst_PlayAndEarnRules::pageTypes()
{
    QFETCH(int, pageType);
    QFETCH(Route, route);
    QFETCH(bool, guestLogsIn);
    QFETCH(Route, plazaRoute);
    const PlayGroundRules::Routing playEarn = PlayAndEarnRules::routing();
    QCOMPARE(PlayGroundRules::route(playEarn, pageType), route);
    QCOMPARE(PlayGroundRules::guestLogsIn(playEarn, pageType), guestLogsIn);
    // The plaza shares the router: its own table is untouched and it asks no login.
    QCOMPARE(PlayGroundRules::route(pageType), plazaRoute);
    QVERIFY(!PlayGroundRules::guestLogsIn(PlayGroundRules::plazaRouting(), pageType));
}

void tst_PlayAndEarnRules::digitsOfALink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("pageType");
    // A QVariant so that a row can tell "no share id" (invalid) from "share id 0" (valid and
    // zero).
    QTest::addColumn<QVariant>("shareId");
    QTest::newRow("type and share id") << "http://h/w?page_type=12&share_id=40" << true << 12 << QVariant(40);
    QTest::newRow("share id first") << "http://h/w?share_id=890701&page_type=7" << true << 7 << QVariant(890701);
    // Reading stops at the first character that is not a digit, so "12abc" gives 12 instead of
    // being rejected.
    QTest::newRow("digits then letters") << "http://h/w?page_type=12abc" << true << 12 << QVariant();
    QTest::newRow("no digits") << "http://h/w?page_type=x" << true << 0 << QVariant();
    QTest::newRow("empty") << "http://h/w?page_type=" << true << 0 << QVariant();
    // The key is there without digits, so the share id is present with value 0; the rows without
    // the key expect no value at all.
    QTest::newRow("share id without digits") << "http://h/w?page_type=9&share_id=" << true << 9 << QVariant(0);
    // The first page_type wins: 8 is read and the later 12 is ignored.
    QTest::newRow("two occurrences: the first") << "http://h/w?page_type=8&x=1&page_type=12" << true << 8 << QVariant();
    // Thirty digits do not fit an int. The result is 0, not a wrapped or clipped number, and the
    // link is still cancelled.
    QTest::newRow("thirty digits") << "http://h/w?page_type=123456789012345678901234567890" << true << 0 << QVariant();
    // "type=12" is not "page_type=12", so the link is left to load as an ordinary page and no
    // digits are taken from it.
    QTest::newRow("plain link") << "http://h/rules.html?type=12" << false << 0 << QVariant();
}

void tst_PlayAndEarnRules::digitsOfALink()
{
    QFETCH(QString, address);
    QFETCH(bool, cancel);
    QFETCH(int, pageType);
    QFETCH(QVariant, shareId);
    const PlayGroundRules::Interception link = PlayGroundRules::intercept(address);
    QCOMPARE(link.cancel, cancel);
    QCOMPARE(link.pageType, pageType);
    // Presence is compared before the value, so a missing id cannot pass for 0.
    QCOMPARE(link.shareId.has_value(), shareId.isValid());
    // Dereferencing an empty optional is undefined, so the value is read only in rows that expect
    // one; the check above has already made sure the link has it.
    if (shareId.isValid())
        QCOMPARE(*link.shareId, shareId.toInt());
}

void tst_PlayAndEarnRules::itemOpening()
{
    // Goods open at once behind the merchant gate; bounty tasks and the one-yuan draw open.
    const ItemRouter::ActivityOptions items = PlayAndEarnRules::routing().activity;
    QVERIFY(!items.goodsAfterAddress);
    QVERIFY(items.goodsGate);
    QVERIFY(items.bountyTasks);
    // The id that marks the one-yuan draw among the activity items, compared with an item's id and
    // not with its page type.
    QCOMPARE(items.oneIndianaPid, 17);
    QVERIFY(!items.topicNeedsAddress);
    // The plaza keeps its own: goods after the address, no bounty tasks.
    const ItemRouter::ActivityOptions plaza = PlayGroundRules::plazaRouting().activity;
    QVERIFY(plaza.goodsAfterAddress);
    QVERIFY(!plaza.bountyTasks);
}

// The page name is joined to the root with exactly one slash, whether or not the root already ends
// in one.
void tst_PlayAndEarnRules::pageAddress_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("address");
    QTest::newRow("root with slash") << "http://act.example/m/" << "http://act.example/m/wanzhuan.html";
    QTest::newRow("root without slash") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/wanzhuan.html";
}

void tst_PlayAndEarnRules::pageAddress()
{
    QFETCH(QString, root);
    QFETCH(QString, address);
    QCOMPARE(PlayAndEarnRules::pageAddress(root), address);
}

MALL_TEST_GUILESS_MAIN(tst_PlayAndEarnRules)
#include "tst_PlayAndEarnRules.moc"
