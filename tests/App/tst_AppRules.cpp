/*
 * Checks rules that turn plain values into decisions: a bundle identifier into edition settings, a
 * notification into a Typeid, a URL into a route. Each _data() function fills a table, and the
 * test of the same name calls one static function per row and compares the result. Rows share no
 * state, so their order does not matter. In the Typeid tables -1 stands for an empty optional,
 * which is not the same as 0, the valid Typeid of a message.
 */
#include "App/AppEditionInfo.h"
#include "TestMain.h"
#include "App/AppURLRoute.h"
#include "App/PushPayload.h"

#include <QtTest>

// The start-up rules that touch no window: editions, Typeids of notifications, URL routes.
class tst_AppRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editionTable_data();
    void editionTable();
    void typeidValues_data();
    void typeidValues();
    void messageTypeidComesFromExtras_data();
    void messageTypeidComesFromExtras();
    void launchTypeid_data();
    void launchTypeid();
    void urlRoutes_data();
    void urlRoutes();
    void keyWordDigits_data();
    void keyWordDigits();
};

void tst_AppRules::editionTable_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("analytics");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("tovima") << "com.tvmmall.b2bappios" << "TVMSet" << true << true << "tvm://";
    QTest::newRow("tovima 2") << "com.tvmmall.b2biapp" << "TVMSet" << true << true << "tvm://";
    QTest::newRow("lunebra") << "com.corvanti.lunebra" << "LNBSet" << true << true << "lnb://";
    QTest::newRow("q7r2") << "com.q7r2.b2bappios" << "Q7R2Set" << true << true << "Q7R2://";
    QTest::newRow("q7r2 2") << "com.q7r2.b2bapp" << "Q7R2Set" << true << true << "Q7R2://";
    // The one edition here that starts the first analytics client but not the second, so the two
    // flags cannot be merged.
    QTest::newRow("velhar: no second client")
            << "com.velharbaby.b2bappios" << "VELHARSet" << true << false << "velharbaby://";
    // An unknown identifier gives empty texts and false flags, not the settings of a default
    // edition.
    QTest::newRow("no edition") << "com.example.other" << "" << false << false << "";
    // Identifiers are compared exactly; the same letters in capitals find no edition.
    QTest::newRow("case matters") << "COM.TVMMALL.B2BAPPIOS" << "" << false << false << "";
}

void tst_AppRules::editionTable()
{
    QFETCH(QString, identifier);
    QFETCH(QString, section);
    QFETCH(bool, analytics);
    QFETCH(bool, second);
    QFETCH(QString, scheme);
    const AppEditionInfo info = AppEditionInfo::forIdentifier(identifier);
    QCOMPARE(info.section, section);
    QCOMPARE(info.startsAnalytics, analytics);
    QCOMPARE(info.startsSecondAnalytics, second);
    QCOMPARE(info.goodsLinkScheme, scheme);
}

void tst_AppRules::typeidValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected"); // -1: ignored
    QTest::newRow("number") << QVariant(3) << 3;
    // JSON numbers arrive as doubles, so a whole double counts, while 3.5 below is ignored, not
    // rounded.
    QTest::newRow("json number") << QVariant(111.0) << 111;
    QTest::newRow("text") << QVariant("7") << 7;
    QTest::newRow("text with spaces") << QVariant(" 8 ") << 8;
    // A missing value gives 0, but a value that is there and cannot be read gives no Typeid at
    // all; the empty text below belongs to the second kind.
    QTest::newRow("absent counts as a message") << QVariant() << 0;
    QTest::newRow("null counts as a message") << QVariant::fromValue(nullptr) << 0;
    QTest::newRow("words") << QVariant("abc") << -1;
    QTest::newRow("digits then words") << QVariant("12abc") << -1;
    QTest::newRow("fraction") << QVariant(3.5) << -1;
    QTest::newRow("fraction text") << QVariant("3.5") << -1;
    QTest::newRow("empty text") << QVariant("") << -1;
    // 2^40 does not fit an int. Cutting it to 32 bits would leave 0 and turn a bad value into a
    // message.
    QTest::newRow("too large") << QVariant(qint64(1) << 40) << -1;
    QTest::newRow("too long text") << QVariant("99999999999") << -1;
    QTest::newRow("list") << QVariant(QVariantList{1}) << -1;
    QTest::newRow("object") << QVariant(QVariantMap{{"a", 1}}) << -1;
}

void tst_AppRules::typeidValues()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    const std::optional<int> typeId = PushPayload::typeidFromValue(value);
    // An empty optional has no value to compare, so the ignored rows are checked for emptiness.
    if (expected < 0)
        QVERIFY(!typeId);
    else
        QCOMPARE(typeId, std::optional<int>(expected));
}

void tst_AppRules::messageTypeidComesFromExtras_data()
{
    QTest::addColumn<QVariantMap>("message");
    QTest::addColumn<int>("expected");
    // The outer Typeid 9 is passed over; the one inside extras decides, here as text.
    QTest::newRow("extras") << QVariantMap{{"Typeid", 9}, {"extras", QVariantMap{{"Typeid", "2"}}}}
                            << 2;
    // Without extras the Typeid counts as absent and gives 0, whereas extras of the wrong type, in
    // the next row, make the message ignored.
    QTest::newRow("no extras") << QVariantMap{{"title", "t"}} << 0;
    QTest::newRow("extras not an object") << QVariantMap{{"extras", "Typeid=3"}} << -1;
    QTest::newRow("text in extras") << QVariantMap{{"extras", QVariantMap{{"Typeid", "x"}}}} << -1;
}

void tst_AppRules::messageTypeidComesFromExtras()
{
    QFETCH(QVariantMap, message);
    QFETCH(int, expected);
    const std::optional<int> typeId = PushPayload::messageTypeidOf(message);
    if (expected < 0)
        QVERIFY(!typeId);
    else
        QCOMPARE(typeId, std::optional<int>(expected));
}

void tst_AppRules::launchTypeid_data()
{
    QTest::addColumn<QVariantMap>("remote");
    QTest::addColumn<QVariantMap>("local");
    QTest::addColumn<int>("typeId");
    QTest::addColumn<bool>("fetch");
    // With no notification the result is 6 and nothing is fetched; unreadable values below fall
    // back to the same pair.
    QTest::newRow("none") << QVariantMap() << QVariantMap() << 6 << false;
    QTest::newRow("local 7") << QVariantMap() << QVariantMap{{"Typeid", 7}} << 7 << false;
    QTest::newRow("local 8") << QVariantMap() << QVariantMap{{"Typeid", "8"}} << 8 << false;
    QTest::newRow("remote 3") << QVariantMap{{"Typeid", "3"}, {"aps", QVariantMap()}}
                              << QVariantMap() << 3 << true;
    // A remote 111 is turned into 6 and, like a remote 6, asks for no fetch.
    QTest::newRow("remote 111 becomes home")
            << QVariantMap{{"Typeid", 111}, {"sn", "X"}} << QVariantMap() << 6 << false;
    QTest::newRow("remote 6") << QVariantMap{{"Typeid", 6}} << QVariantMap() << 6 << false;
    // The local notification replaces the Typeid only: 8 wins over 2, but fetch stays true because
    // of the remote one.
    QTest::newRow("local replaces remote")
            << QVariantMap{{"Typeid", 2}} << QVariantMap{{"Typeid", 8}} << 8 << true;
    QTest::newRow("remote without Typeid is a message")
            << QVariantMap{{"aps", QVariantMap()}} << QVariantMap() << 0 << true;
    QTest::newRow("remote with text Typeid is ignored")
            << QVariantMap{{"Typeid", "soon"}} << QVariantMap() << 6 << false;
    // An unreadable local Typeid does not replace anything, so the remote 3 and its fetch stand.
    QTest::newRow("local with text Typeid is ignored")
            << QVariantMap{{"Typeid", 3}} << QVariantMap{{"Typeid", "x"}} << 3 << true;
}

void tst_AppRules::launchTypeid()
{
    QFETCH(QVariantMap, remote);
    QFETCH(QVariantMap, local);
    QFETCH(int, typeId);
    QFETCH(bool, fetch);
    // Starts as the opposite of the expected value, so the row fails if launchTypeid() leaves it
    // unwritten.
    bool fetched = !fetch;
    QCOMPARE(PushPayload::launchTypeid(remote, local, &fetched), typeId);
    QCOMPARE(fetched, fetch);
}

void tst_AppRules::urlRoutes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("goodsNo");
    // The alipay scheme alone does not decide: the host safepay means a payment, another host an
    // authorization.
    QTest::newRow("alipay pay") << "tvmalipay://safepay/?resultStatus=9000" << int(AppURLRoute::AlipayPayment) << qint64(0);
    QTest::newRow("alipay auth") << "tvmalipay://platformapi/x" << int(AppURLRoute::AlipayAuth) << qint64(0);
    QTest::newRow("wechat pay") << "wxsandbox0000001://pay/?ret=0" << int(AppURLRoute::WeChat) << qint64(0);
    // The pay host is looked at before the edition's scheme, so pid=12 is not read and goodsNo
    // stays 0.
    QTest::newRow("host before scheme: pay wins")
            << "tvm://pay/?pid=12" << int(AppURLRoute::WeChat) << qint64(0);
    QTest::newRow("goods link") << "tvm://goods?pid=123" << int(AppURLRoute::GoodsLink) << qint64(123);
    // Reading starts at the first pid= and stops at the a, giving 123; the later pid=9 plays no
    // part.
    QTest::newRow("digits end at the first other character")
            << "tvm://goods?pid=123abc&pid=9" << int(AppURLRoute::GoodsLink) << qint64(123);
    // The key is searched in the whole text, not just in the query, so it is found in the host as
    // well.
    QTest::newRow("host holding pid") << "tvm://pid=4567" << int(AppURLRoute::GoodsLink) << qint64(4567);
    QTest::newRow("no digits: goods 0") << "tvm://x?pid=abc" << int(AppURLRoute::GoodsLink) << qint64(0);
    QTest::newRow("sign is no digit") << "lnb://x?pid=-5" << int(AppURLRoute::GoodsLink) << qint64(0);
    // These 24 digits exceed what a qint64 can hold, and the result is 0, not a cut or wrapped
    // number.
    QTest::newRow("too long a number") << "tvm://x?pid=123456789012345678901234"
                                       << int(AppURLRoute::GoodsLink) << qint64(0);
    QTest::newRow("edition link without pid") << "tvm://home" << int(AppURLRoute::EditionLink) << qint64(0);
    QTest::newRow("other edition's scheme") << "velharbaby://g?pid=77" << int(AppURLRoute::GoodsLink) << qint64(77);
    QTest::newRow("Q7R2 in its case") << "Q7R2://g?pid=8" << int(AppURLRoute::GoodsLink) << qint64(8);
    QTest::newRow("scheme anywhere in the text")
            << "https://m.example.com/share?to=tvm://g&pid=31" << int(AppURLRoute::GoodsLink) << qint64(31);
    // Scheme matching keeps case. What no other rule claims goes to ShareClient, even text that is
    // no URL.
    QTest::newRow("q7r2 in lower case is no edition")
            << "q7r2://g?pid=8" << int(AppURLRoute::ShareClient) << qint64(0);
    QTest::newRow("scheme of no edition") << "abc://goods?pid=5" << int(AppURLRoute::ShareClient) << qint64(0);
    QTest::newRow("not a url") << "hello" << int(AppURLRoute::ShareClient) << qint64(0);
}

void tst_AppRules::urlRoutes()
{
    QFETCH(QString, url);
    QFETCH(int, kind);
    QFETCH(qint64, goodsNo);
    const AppURLRoute route = AppURLRoute::decide(url);
    QCOMPARE(int(route.kind), kind);
    QCOMPARE(route.goodsNo, goodsNo);
}

void tst_AppRules::keyWordDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    QTest::newRow("to the end") << "a?pid=42" << "42";
    // The p of the second key ends the digits, so only 12 is returned.
    QTest::newRow("up to the second key") << "pid=12pid=34" << "12";
    QTest::newRow("none after the key") << "pid=" << "";
    QTest::newRow("no key") << "id=5" << "";
    // Unicode classes these characters as digits, so the check has to be for 0 to 9 and not for
    // digits in general.
    QTest::newRow("full-width digits are no digits") << "pid=１２" << "";
}

void tst_AppRules::keyWordDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, digits);
    QCOMPARE(AppURLRoute::GetKeyWorkInStr(text, QStringLiteral("pid=")), digits);
}

// No test here makes a window or other GUI object; one that does needs MALL_TEST_MAIN instead.
MALL_TEST_GUILESS_MAIN(tst_AppRules)
#include "tst_AppRules.moc"
