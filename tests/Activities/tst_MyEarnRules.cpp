// The prize list's row rules, the delivery page's rules and the swipe's direction, without a
// window.
#include "TestMain.h"

#include "Activities/Lottery/Models/MyPrizeModel.h"
#include "Activities/Lottery/MyEarnRules.h"
#include "Activities/Lottery/MyEarnWLRules.h"
#include "Kit/SwipeRecognizer.h"
#include "Kit/View.h"
#include "Orders/OrderTrackAddress.h"

#include <QTest>
#include <QUrlQuery>

// Checks the plain rule functions behind the prize list and its delivery page against tables of
// inputs and expected results. Qt Test pairs each test slot with the slot of the same name ending
// in _data: that one fills a table, then the test runs once per row, reads the inputs with QFETCH
// and compares results through QTEST with the column it names. Column names and types must
// therefore agree within a pair. The tests share no state, so a row or a test can be added, moved
// or run alone without touching the others.
class tst_MyEarnRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowByKindAndState_data();
    void rowByKindAndState();
    void winDate_data();
    void winDate();
    void shareTexts_data();
    void shareTexts();
    void swipeBetweenTabs_data();
    void swipeBetweenTabs();
    void stripes_data();
    void stripes();
    void stripTapsByState_data();
    void stripTapsByState();
    void deliveryAddressReply_data();
    void deliveryAddressReply();
    void trackingAddress_data();
    void trackingAddress();
};

void tst_MyEarnRules::rowByKindAndState_data()
{
    // Kind, value and state are QVariant columns because the rules must take a number, the same
    // number as text, or nothing at all; the rows below feed in all three forms.
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("delivery");
    QTest::addColumn<QString>("deliveryTitle");
    QTest::addColumn<QColor>("deliveryColor");
    QTest::addColumn<double>("border");
    QTest::addColumn<QColor>("stateColor");
    const QColor orange = Kit::RGBColor(255, 61, 0), green = Kit::RGBColor(0, 178, 84),
                 blue = Kit::RGBColor(0, 154, 233);
    const QString track = QStringLiteral("查看物流信息"), choose = QStringLiteral("选择收货地址");
    QTest::newRow("goods shipped") << QVariant(1) << QVariant(2) << QVariant(0) << "x 2" << true << track << blue << 2.0 << orange;
    QTest::newRow("goods waiting for address") << QVariant(1) << QVariant(1) << QVariant(1) << "x 1" << true << choose << green << 2.0 << green;
    QTest::newRow("goods waiting to ship") << QVariant(1) << QVariant(3) << QVariant(2) << "x 3" << true << track << blue << 2.0 << blue;
    // A state outside 0, 1 and 2 still gets the tracking button, but in plain blue, with no border
    // and with black state text.
    QTest::newRow("goods other state") << QVariant(1) << QVariant(1) << QVariant(7) << "x 1" << true << track << QColor(0, 0, 255) << 0.0 << QColor(Qt::black);
    QTest::newRow("goods, quantity as text") << QVariant(1) << QVariant("4") << QVariant("1") << "x 4" << true << choose << green << 2.0 << green;
    // The quantity is cut, not rounded: 2.9 gives "x 2".
    QTest::newRow("goods, quantity with fraction") << QVariant(1) << QVariant(2.9) << QVariant(0) << "x 2" << true << track << blue << 2.0 << orange;
    // For cash the state does not matter to the look: the rows with states 0, 1 and 2 all expect
    // the orange colour and a border of 2. The amount has two decimals and no thousands
    // separators, so 0.5 becomes "￥ 0.50".
    QTest::newRow("cash 0.5") << QVariant(2) << QVariant(0.5) << QVariant(0) << "￥ 0.50" << false << QString() << QColor() << 2.0 << orange;
    QTest::newRow("cash 12.5") << QVariant(2) << QVariant(12.5) << QVariant(1) << "￥ 12.50" << false << QString() << QColor() << 2.0 << orange;
    QTest::newRow("cash 1234567.89") << QVariant(2) << QVariant(1234567.89) << QVariant(2) << "￥ 1234567.89" << false << QString() << QColor() << 2.0 << orange;
    QTest::newRow("cash as text") << QVariant("2") << QVariant("12.5") << QVariant(0) << "￥ 12.50" << false << QString() << QColor() << 2.0 << orange;
    // A value that is no number leaves the amount empty instead of showing "￥ 0.00"; the rest of
    // the row looks like any other cash prize.
    QTest::newRow("cash, junk value") << QVariant(2) << QVariant("十元") << QVariant(0) << "" << false << QString() << QColor() << 2.0 << orange;
    QTest::newRow("other kind") << QVariant(3) << QVariant(5) << QVariant(1) << "" << false << QString() << QColor() << 2.0 << orange;
    QTest::newRow("no kind") << QVariant() << QVariant(5) << QVariant() << "" << false << QString() << QColor() << 2.0 << orange;
}

void tst_MyEarnRules::rowByKindAndState()
{
    QFETCH(QVariant, type);
    QFETCH(QVariant, value);
    QFETCH(QVariant, state);
    MyPrizeModel prize;
    prize.type = type;
    prize.value = value;
    prize.state = state;
    const MyEarnRules::CellLook look = MyEarnRules::cellLook(prize);
    QTEST(look.amountText, "amount");
    QTEST(look.deliveryShown, "delivery");
    QFETCH(bool, delivery);
    // Without a button its title and colour are not compared, so the empty values in those rows
    // are only fillers that keep the columns complete.
    if (delivery) {
        QTEST(look.deliveryTitle, "deliveryTitle");
        QTEST(look.deliveryColor, "deliveryColor");
    }
    QTEST(look.stateBorder, "border");
    QTEST(look.stateColor, "stateColor");
}

void tst_MyEarnRules::winDate_data()
{
    QTest::addColumn<QString>("datetime");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    // 2026-12-10 12:15:00 UTC
    const QString at = QStringLiteral("/Date(1796904900000)/");
    // One instant, two zones: 12:15 UTC is 07:15 in New York, five hours behind in December, and
    // 21:15 in Tokyo, nine hours ahead. The zone is passed in, so the result does not depend on
    // the machine running the test.
    QTest::newRow("New York") << at << QByteArray("America/New_York") << "中奖日期：2026-12-10 07:15";
    QTest::newRow("Tokyo") << at << QByteArray("Asia/Tokyo") << "中奖日期：2026-12-10 21:15";
    // An offset written after the milliseconds is ignored: the text is the same as in the Tokyo
    // row above, not shifted by eight hours.
    QTest::newRow("with offset inside") << "/Date(1796904900000+0800)/" << QByteArray("Asia/Tokyo") << "中奖日期：2026-12-10 21:15";
    // A minus sign before the digits belongs to the number: -86400000 ms is exactly one day before
    // the epoch.
    QTest::newRow("before 1970") << "/Date(-86400000)/" << QByteArray("UTC") << "中奖日期：1969-12-31 00:00";
    // From here on the text cannot be read as a date. The label then stands alone, with no date
    // after it and no fallback to 1970.
    QTest::newRow("no brackets") << "2026-12-10 12:15" << QByteArray("Asia/Tokyo") << "中奖日期：";
    QTest::newRow("only an opening") << "/Date(179690" << QByteArray("Asia/Tokyo") << "中奖日期：";
    QTest::newRow("letters inside") << "/Date(abc)/" << QByteArray("Asia/Tokyo") << "中奖日期：";
    QTest::newRow("empty") << "" << QByteArray("Asia/Tokyo") << "中奖日期：";
}

void tst_MyEarnRules::winDate()
{
    QFETCH(QString, datetime);
    QFETCH(QByteArray, zone);
    QTEST(MyEarnRules::dateText(datetime, QTimeZone(zone)), "text");
}

void tst_MyEarnRules::shareTexts_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("txt");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    // Each # in the link becomes & and each @ in the text becomes the prize name, not just the
    // first one found.
    QTest::newRow("two @ and # separators")
        << "http://s.example/share?a=1#from=prize#id=9" << "我抽中了@，快来一起抽@吧" << "蓝牙音箱"
        << "http://s.example/share?a=1&from=prize&id=9" << "我抽中了蓝牙音箱，快来一起抽蓝牙音箱吧";
    QTest::newRow("no marks") << "http://s.example/s" << "来抽奖" << "杯子" << "http://s.example/s" << "来抽奖";
    QTest::newRow("prize without a name") << "" << "抽中@了" << "" << "" << "抽中了";
    // The inserted name is not searched again: "@!" with the name "a@b" gives "a@b!", where a
    // repeated replacement would keep expanding the @ it had just put in.
    QTest::newRow("name holding @") << "#" << "@!" << "a@b" << "&" << "a@b!";
}

void tst_MyEarnRules::shareTexts()
{
    QFETCH(QString, url);
    QFETCH(QString, txt);
    QFETCH(QString, name);
    QTEST(MyEarnRules::shareLink(url), "link");
    QTEST(MyEarnRules::shareText(txt, name), "text");
}

void tst_MyEarnRules::swipeBetweenTabs_data()
{
    QTest::addColumn<QPointF>("travel");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("next");
    // Travel is where the finger ended minus where it began, so a negative x is a move to the
    // left, which leads to the next higher tab. The tabs run from 0 to 2 and do not wrap; -1 means
    // that no change follows.
    QTest::newRow("left from 0") << QPointF(-80, 5) << 0 << 1;
    QTest::newRow("left from 1") << QPointF(-80, 5) << 1 << 2;
    QTest::newRow("left from 2: none") << QPointF(-80, 5) << 2 << -1;
    QTest::newRow("right from 2") << QPointF(80, -5) << 2 << 1;
    QTest::newRow("right from 1") << QPointF(80, -5) << 1 << 0;
    QTest::newRow("right from 0: none") << QPointF(80, 0) << 0 << -1;
    QTest::newRow("too short") << QPointF(-40, 0) << 0 << -1;
    // 80 points sideways would be long enough, but 60 points down make it too slanted to count,
    // even though the sideways part is the larger one.
    QTest::newRow("a scroll, not a swipe") << QPointF(-80, 60) << 0 << -1;
}

void tst_MyEarnRules::swipeBetweenTabs()
{
    QFETCH(QPointF, travel);
    QFETCH(int, tab);
    const int way = Kit::SwipeRecognizer::direction(travel, 50);
    // direction() gives 0 for no swipe and a negative number for a swipe to the left. The 0 has to
    // be caught here, since tabAfterSwipe() only knows left or not left and would take it for a
    // swipe to the right.
    const int next = way == 0 ? -1 : MyEarnRules::tabAfterSwipe(tab, way < 0);
    QTEST(next, "next");
}

void tst_MyEarnRules::stripes_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("count");
    // The counts fit one stripe per 30 points with the last one allowed to be cut off: 320 / 30 is
    // 10.7, so 11 stripes, while 300 divides evenly and needs exactly 10. Width 0 gives none.
    QTest::newRow("320: 0 to 10") << 320.0 << 11;
    QTest::newRow("375: 0 to 12") << 375.0 << 13;
    QTest::newRow("414") << 414.0 << 14;
    QTest::newRow("exact multiple 300: 0 to 9") << 300.0 << 10;
    QTest::newRow("none") << 0.0 << 0;
}

void tst_MyEarnRules::stripes()
{
    QFETCH(double, width);
    QTEST(MyEarnWLRules::stripeCount(width), "count");
    // Stripes alternate by index, even blue and odd red. Index 12 shows that the pattern goes on
    // beyond the first pair.
    QCOMPARE(MyEarnWLRules::stripeImage(0), QStringLiteral("bg_adress_blue"));
    QCOMPARE(MyEarnWLRules::stripeImage(1), QStringLiteral("bg_adress_red"));
    QCOMPARE(MyEarnWLRules::stripeImage(12), QStringLiteral("bg_adress_blue"));
}

void tst_MyEarnRules::stripTapsByState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("taps");
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("1") << QVariant(1) << true;
    // State 1 is the one that still waits for an address, so it alone makes the strip tappable,
    // whether it comes as a number or as text.
    QTest::newRow("1 as text") << QVariant("1") << true;
    QTest::newRow("2") << QVariant(2) << false;
    QTest::newRow("none") << QVariant() << false;
    QTest::newRow("junk") << QVariant("x") << false;
}

void tst_MyEarnRules::stripTapsByState()
{
    QFETCH(QVariant, state);
    QTEST(MyEarnWLRules::stripTakesTaps(state), "taps");
}

void tst_MyEarnRules::deliveryAddressReply_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<bool>("has");
    const QVariantMap address { { "receive", "张三" }, { "mobile", "13800001001" }, { "address", "上海市" } };
    QTest::newRow("address") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", address } }) << true;
    QTest::newRow("empty text") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", "" } }) << false;
    QTest::newRow("null") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", QVariant::fromValue(nullptr) } }) << false;
    QTest::newRow("missing") << QVariant(QVariantMap { { "Code", "0000" } }) << false;
    // There is no Code in this reply: what decides is whether Data is an object with something in
    // it. A list is refused as well, even when it holds a complete address.
    QTest::newRow("empty object") << QVariant(QVariantMap { { "Data", QVariantMap() } }) << false;
    QTest::newRow("a list") << QVariant(QVariantMap { { "Data", QVariantList { address } } }) << false;
    QTest::newRow("no reply") << QVariant() << false;
}

void tst_MyEarnRules::deliveryAddressReply()
{
    QFETCH(QVariant, reply);
    QFETCH(bool, has);
    const auto address = MyEarnWLRules::addressFromReply(reply);
    QCOMPARE(address.has_value(), has);
    // Reading through an empty optional is undefined behaviour, so the fields are compared only in
    // the row that expects an address.
    if (has) {
        QCOMPARE(address->receive, QStringLiteral("张三"));
        QCOMPARE(address->mobile, QStringLiteral("13800001001"));
        QCOMPARE(address->address, QStringLiteral("上海市"));
    }
}

void tst_MyEarnRules::trackingAddress_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("delivery");
    QTest::addColumn<QString>("address");
    // The company name has no column of its own; its whole name={fname} part disappears from the
    // result together with one separator.
    QTest::newRow("both codes, # separators, name dropped")
        << "http://t.example/q?fcode={fcode}#name={fname}#dCode={dCode}" << "yuantong" << "YT1"
        << "http://t.example/q?fcode=yuantong&dCode=YT1&type=b2b";
    // Here the key in front of the placeholder is fname. Taking out "name={fname}#" leaves its f
    // standing before dCode, which is why the expected key is fdCode.
    QTest::newRow("the server's own template")
        << "http://t.example/express.html?fcode={fcode}#fname={fname}#dCode={dCode}" << "sf" << "SF9"
        << "http://t.example/express.html?fcode=sf&fdCode=SF9&type=b2b";
    // Codes are percent-encoded before they go in: & becomes %26, = becomes %3D and a blank
    // becomes %20, so a code stays one value.
    QTest::newRow("a code with & and a blank")
        << "http://t.example/q?c={fcode}#n={dCode}" << "a&b=1" << "x y"
        << "http://t.example/q?c=a%26b%3D1&n=x%20y&type=b2b";
    QTest::newRow("missing codes") << "http://t.example/q?c={fcode}#n={dCode}" << "" << ""
                                   << "http://t.example/q?c=&n=&type=b2b";
    // "&type=b2b" is appended whatever the template holds, even with no ? before it or with no
    // template at all.
    QTest::newRow("no placeholders") << "http://t.example/track" << "sf" << "1"
                                     << "http://t.example/track&type=b2b";
    QTest::newRow("empty template") << "" << "sf" << "1" << "&type=b2b";
}

void tst_MyEarnRules::trackingAddress()
{
    QFETCH(QString, templateText);
    QFETCH(QString, company);
    QFETCH(QString, delivery);
    const QString built = OrderTrackAddress::fromWonPrize(templateText, company, delivery);
    QTEST(built, "address");
    // Without a ? the address has no query to parse, so the last two rows are checked by their
    // text alone.
    if (built.contains(u'?')) {
        // A code never adds a parameter.
        const QUrlQuery query(QUrl(built, QUrl::StrictMode));
        // The complete list of values is compared, so a second type parameter would fail the test
        // just as a missing one would.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("type")), QStringList { QStringLiteral("b2b") });
    }
}

MALL_TEST_GUILESS_MAIN(tst_MyEarnRules)
#include "tst_MyEarnRules.moc"
