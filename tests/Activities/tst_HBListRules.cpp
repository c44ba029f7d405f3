// The red-packet lists' rules: the start tab and the badge, the tab of a resting offset, the
// row height, the counted titles, the next page's key and a row's texts on the clock's day.
#include "TestMain.h"

#include "Activities/PlayEarn/HBDetailRules.h"
#include "Activities/PlayEarn/HBListRules.h"
#include "Common/Models/HBCountModel.h"
#include "DeviceZone.h"

#include <QTest>

namespace {

// Calls the list rules, the month statement and the load epoch directly on values built in the
// test, so each expectation depends on the arguments alone. Qt Test runs a slot's _data function
// first and then the slot once per row; QFETCH and QTEST find the row's values by column name, so
// those names must match on both sides. hbServerDate and hbLine shape the input: a moment becomes
// its milliseconds since 1970 inside the server's date text, and a month key becomes a statement
// line.
QString hbServerDate(const QDateTime &moment)
{
    return QStringLiteral("/Date(%1)/").arg(moment.toMSecsSinceEpoch());
}

// The key is four digits of year followed by the month, so "201612" yields the DateStr "2016年12月".
// Grouping later compares that text with the section titles, so both must be spelled alike.
std::shared_ptr<RedDetailInfo> hbLine(int id, const QString &key)
{
    auto info = std::make_shared<RedDetailInfo>();
    info->Id = id;
    info->DateInt = key;
    info->DateStr = key.left(4) + QStringLiteral("年") + key.mid(4) + QStringLiteral("月");
    return info;
}

} // namespace

class tst_HBListRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startTabAndBadge_data();
    void startTabAndBadge();
    void tabFromOffset_data();
    void tabFromOffset();
    void rowHeight_data();
    void rowHeight();
    void titlesAndRequests();
    void rows_data();
    void rows();
    void grouping_data();
    void grouping();
    void statementNextId();
    void staleLoads();
};

void tst_HBListRules::startTabAndBadge_data()
{
    QTest::addColumn<bool>("fromDetail");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<bool>("animated");
    // The two rows cover both values of the flag: opening from the records button starts on tab 0,
    // anything else on tab 1.
    QTest::newRow("records button: opened tab") << true << 0 << false << true;
    QTest::newRow("unopened button, notice: unopened tab") << false << 1 << true << true;
}

void tst_HBListRules::startTabAndBadge()
{
    QFETCH(bool, fromDetail);
    const int tab = HBListRules::startTab(fromDetail);
    QTEST(tab, "tab");
    QTEST(HBListRules::postsHideBadge(tab), "badge");
    QTEST(HBListRules::scrollsAnimated(tab), "animated");
    // No start flag leads to tab 2, so its two answers are checked here rather than by a row. It
    // neither hides the badge nor scrolls animated.
    QVERIFY(!HBListRules::postsHideBadge(2));
    QVERIFY(!HBListRules::scrollsAnimated(2));
}

void tst_HBListRules::tabFromOffset_data()
{
    // Offsets are given in page widths, and the test multiplies them by a width of 375.
    QTest::addColumn<double>("pages");
    QTest::addColumn<int>("tab");
    QTest::newRow("rest") << 0.0 << 0;
    // The switch lies at half a page: 0.49 × 375 = 183.75 still belongs to tab 0, while 0.5 × 375
    // = 187.5 already belongs to tab 1.
    QTest::newRow("0.49 w") << 0.49 << 0;
    QTest::newRow("0.5 w") << 0.5 << 1;
    QTest::newRow("1.4 w") << 1.4 << 1;
    QTest::newRow("1.5 w") << 1.5 << 2;
    QTest::newRow("2 w") << 2.0 << 2;
    // Rounding alone would give tab 3 for 2.8 widths and tab -1 for -0.8. The result has to stay
    // within 0 to 2, because a bouncing scroll view can report offsets outside its pages.
    QTest::newRow("bounced past the end") << 2.8 << 2;
    QTest::newRow("bounced before the start") << -0.8 << 0;
}

void tst_HBListRules::tabFromOffset()
{
    QFETCH(double, pages);
    // 187.5 and 562.5, the two halfway offsets, are exact in binary, so the ties do not hang on a
    // rounding error.
    QTEST(HBListRules::tabFromOffset(pages * 375, 375), "tab");
}

void tst_HBListRules::rowHeight_data()
{
    QTest::addColumn<double>("screen");
    QTest::addColumn<double>("height");
    // The three heights lie on one line, a tenth of the screen height plus 18.6: 56.8 + 18.6 =
    // 75.4 for a 568 screen.
    QTest::newRow("568") << 568.0 << 75.4;
    QTest::newRow("667") << 667.0 << 85.3;
    QTest::newRow("480") << 480.0 << 66.6;
}

void tst_HBListRules::rowHeight()
{
    QFETCH(double, screen);
    QFETCH(double, height);
    // Tenths have no exact binary form, so the heights are compared within a tolerance instead of
    // for equality.
    QVERIFY(qAbs(HBListRules::rowHeight(screen) - height) < 1e-9);
}

void tst_HBListRules::titlesAndRequests()
{
    HBCountModel counts;
    counts.open_num = 3;
    counts.no_open = 1;
    counts.overdue_num = 0;
    QCOMPARE(HBListRules::countedTitles(counts), QStringList({ "已拆红包(3)", "未拆红包(1)", "已过期红包(0)" }));
    QCOMPARE(HBListRules::plainTitles(), QStringList({ "已拆红包", "未拆红包", "已过期红包" }));
    // The request value is not the tab index: tab 0 (opened) sends "1" and tab 1 (unopened) sends
    // "0". Only the expired tab keeps its own number.
    QCOMPARE(QStringList({ HBListRules::isUse(0), HBListRules::isUse(1), HBListRules::isUse(2) }),
             QStringList({ "1", "0", "2" }));
    HBModelList list;
    // With no packet held there is no last Id to continue from, and the key is 0.
    QCOMPARE(HBListRules::nextRid(list), 0);
    auto a = std::make_shared<HBModel>();
    a->Id = 950021;
    auto b = std::make_shared<HBModel>();
    b->Id = 950017;
    list = { a, b };
    // The key comes from the last packet in the list, not the first.
    QCOMPARE(HBListRules::nextRid(list), 950017);
}

void tst_HBListRules::rows_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("isOpen");
    QTest::addColumn<bool>("openDate");
    // The day is passed in as a column, so expiry does not depend on when the test runs.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("openTime");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("showsPeriod");
    QTest::addColumn<bool>("showsOpen");
    // The period runs to 2016-12-31 23:30 New York time, New Year's day 13:30 in Tokyo and 12:30
    // in Beijing: the end day is Beijing's, New Year's day, in every zone.
    QTest::newRow("NY: the end day") << QByteArray("America/New_York") << 12 << 0 << false << QDate(2017, 1, 1)
                                     << "HB128" << "红包编码 : 12" << "限定领取时间: 2016.12.01至2017.01.01" << ""
                                     << true << true << false;
    // One day past the end turns the icon gray and removes the hint, but the period stays visible.
    QTest::newRow("NY: expired the day after") << QByteArray("America/New_York") << 12 << 0 << false << QDate(2017, 1, 2)
                                               << "HB128_Gray" << "红包编码 : 12" << "限定领取时间: 2016.12.01至2017.01.01"
                                               << "" << false << true << false;
    QTest::newRow("Tokyo: New Year's day is the end day") << QByteArray("Asia/Tokyo") << 12 << 0 << false << QDate(2017, 1, 1)
                                                          << "HB128" << "红包编码 : 12" << "限定领取时间: 2016.12.01至2017.01.01"
                                                          << "" << true << true << false;
    // Being opened outweighs being past the end: in 2030 the icon is still the coloured one. The
    // open time is written in Beijing time, so 10:00 UTC reads 18:00 although the device is in
    // Tokyo, where it is 19:00.
    QTest::newRow("opened, long ago") << QByteArray("Asia/Tokyo") << 7 << 1 << true << QDate(2030, 1, 1) << "HB128"
                                      << "红包编码 : 7" << "限定领取时间: 2016.12.01至2017.01.01" << "2016.12.05 18:00:00"
                                      << false << false << true;
    // Whether the open time is shown follows is_open, not the date: without a date the field is
    // still shown, with empty text.
    QTest::newRow("opened, null open date") << QByteArray("Asia/Tokyo") << 7 << 1 << false << QDate(2016, 12, 2) << "HB128"
                                            << "红包编码 : 7" << "限定领取时间: 2016.12.01至2017.01.01" << "" << false << false
                                            << true;
    QTest::newRow("Id 0 prints no digits") << QByteArray("Asia/Tokyo") << 0 << 0 << false << QDate(2016, 12, 2) << "HB128"
                                           << "红包编码 : " << "限定领取时间: 2016.12.01至2017.01.01" << "" << true << true
                                           << false;
}

void tst_HBListRules::rows()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, id);
    QFETCH(int, isOpen);
    QFETCH(bool, openDate);
    QFETCH(QDate, today);
    // The zone must be set before the row is built, or the row would be worked out in the zone of
    // the machine running the test.
    DeviceZone device(zone);
    HBModel packet;
    packet.Id = id;
    packet.is_open = isOpen;
    packet.amount = 8.88;
    // Noon UTC is 1 December in New York, Beijing and Tokyo alike, so only the end date can reveal
    // a day taken from the wrong zone.
    packet.begin_date = hbServerDate(QDateTime(QDate(2016, 12, 1), QTime(12, 0), QTimeZone::utc()));
    packet.end_date = hbServerDate(QDateTime(QDate(2017, 1, 1), QTime(4, 30), QTimeZone::utc()));
    if (openDate)
        packet.open_date = hbServerDate(QDateTime(QDate(2016, 12, 5), QTime(10, 0), QTimeZone::utc()));
    const HBListRules::Row row = HBListRules::row(packet, today);
    QTEST(row.icon, "icon");
    QTEST(row.code, "code");
    QCOMPARE(row.amount, QStringLiteral("￥8.88"));
    QTEST(row.period, "period");
    QTEST(row.openTime, "openTime");
    QTEST(row.showsHint, "hint");
    QTEST(row.showsPeriod, "showsPeriod");
    QTEST(row.showsOpenTime, "showsOpen");
}

void tst_HBListRules::grouping_data()
{
    QTest::addColumn<QStringList>("page1");
    QTest::addColumn<QStringList>("page2");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("interleaved months, across a year end")
        << QStringList({ "201612", "201701", "201612", "201701" }) << QStringList()
        << QStringList({ "2017年01月:2,4", "2016年12月:1,3" });
    QTest::newRow("a later page extends the oldest month")
        << QStringList({ "201702", "201701" }) << QStringList({ "201701", "201612" })
        << QStringList({ "2017年02月:1", "2017年01月:2,3", "2016年12月:4" });
    QTest::newRow("none") << QStringList() << QStringList() << QStringList();
}

void tst_HBListRules::grouping()
{
    QFETCH(QStringList, page1);
    QFETCH(QStringList, page2);
    MonthStatement<RedDetailInfo> statement = HBDetailRules::statement();
    // The counter runs on across both pages, which gives every line a distinct Id and shows where
    // it ended up.
    int id = 0;
    for (const QStringList &page : { page1, page2 }) {
        RedDetailInfoList lines;
        for (const QString &key : page)
            lines.append(hbLine(++id, key));
        statement.pageArrived(lines);
    }
    QStringList sections;
    for (qsizetype s = 0; s < statement.sectionCount(); ++s) {
        QStringList ids;
        for (const auto &entry : statement.sections().groups.at(s)) {
            // Each line must sit under the title of its own month, which the joined Ids below
            // would not show by themselves.
            QCOMPARE(entry->DateStr, statement.sections().titles.at(s));
            ids.append(QString::number(entry->Id));
        }
        sections.append(statement.sections().titles.at(s) + u':' + ids.join(u','));
    }
    QTEST(sections, "sections");
}

void tst_HBListRules::statementNextId()
{
    // Without lines there is no key at all, unlike nextRid, which answers 0 for an empty list.
    QVERIFY(!HBDetailRules::nextId({}));
    // The last line received, not the last one shown: the oldest month comes last on screen.
    QCOMPARE(HBDetailRules::nextId({ hbLine(30, "201612"), hbLine(29, "201701") }), std::optional<int>(29));
}

// A number read before refresh() stops being current, and the one refresh() returns takes its
// place. A load that keeps its number can therefore tell, when its reply comes, whether a refresh
// has overtaken it.
void tst_HBListRules::staleLoads()
{
    HBListRules::LoadEpoch epoch;
    const int first = epoch.current();
    QVERIFY(epoch.isCurrent(first));
    const int refreshed = epoch.refresh();
    QVERIFY(!epoch.isCurrent(first));
    QVERIFY(epoch.isCurrent(refreshed));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output is included below, after the
// class definition it needs.
MALL_TEST_MAIN(tst_HBListRules)
#include "tst_HBListRules.moc"
