// The annual-meeting activity's rules without a window: where links lead, the back list, the
// day file's name, the two window rules, the shake lottery's draws, results, sounds and prize
// grid, and the rain's periods.
#include "Activities/Lottery/SpringPartyRules.h"
#include "Activities/Lottery/SpringRainPeriod.h"
#include "Activities/Lottery/SpringSharkRules.h"
#include "Activities/Lottery/SpringTimetable.h"
#include "TestMain.h"

#include <QtTest>

using Route = SpringPartyRules::LinkRoute::Kind;
// Test columns travel as QVariant, so each of these types has to be declared at global scope
// before a data function uses it.
Q_DECLARE_METATYPE(SpringPartyRules::LinkRoute::Kind)
Q_DECLARE_METATYPE(SpringTimetable::ShakeAnswer)
Q_DECLARE_METATYPE(SpringTimetable::RainAnswer::Kind)
Q_DECLARE_METATYPE(std::optional<QVariantMap>)

namespace {

// The window tests compare with this fixed moment and not the clock, so rows one second apart keep
// their meaning.
const QString kNow = QStringLiteral("2026-12-18 10:00:00");

// Wraps a single list under its key, "yj" for the shake and "hb" for the rain. The optional return
// type matches the rows that have no timetable at all.
std::optional<QVariantMap> timetable(const QString &list, const QVariantList &entries)
{
    return QVariantMap{ { list, entries } };
}

// The id is a QVariant because a timetable may carry it as a number or as text, and rows use both.
QVariantMap entry(const QVariant &id, const QString &begin, const QString &end, const QString &name = QString())
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("begin"), begin }, { QStringLiteral("end"), end },
             { QStringLiteral("name"), name } };
}

} // namespace

// Most tests pair a data table with one call to a rule. The period tests instead keep one
// SpringRainPeriod and drive it through many ticks, because its counters are what they check.
class tst_SpringPartyRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void routes_data();
    void routes();
    void backList_data();
    void backList();
    void fileNames_data();
    void fileNames();
    void shakeWindow_data();
    void shakeWindow();
    void rainWindow_data();
    void rainWindow();
    void timetableText_data();
    void timetableText();
    void drawsEveryThirdShake();
    void rewardLooks_data();
    void rewardLooks();
    void resultSounds_data();
    void resultSounds();
    void prizeGrid_data();
    void prizeGrid();
    void prizeTexts_data();
    void prizeTexts();
    void disclaimerKeepsItsSpaces();
    void periods_data();
    void periods();
    void grabAfterEnoughCatches_data();
    void grabAfterEnoughCatches();
    void clickSoundAfterEvenCatches();
    void activityLog_data();
    void activityLog();
};

void tst_SpringPartyRules::routes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Route>("kind");
    QTest::addColumn<qint64>("number");
    QTest::newRow("yj=3") << "http://host/a.html?yj=3" << Route::Shake << qint64(3);
    QTest::newRow("hb=12&x") << "http://host/a.html?hb=12&x=5" << Route::Rain << qint64(12);
    // Rain wins when both markers are present, in either order, as this row and the next show
    // together.
    QTest::newRow("hb=1 then yj=2") << "http://host/a.html?hb=1&yj=2" << Route::Rain << qint64(1);
    QTest::newRow("yj=2 then hb=1") << "http://host/a.html?yj=2&hb=1" << Route::Rain << qint64(1);
    // Of a repeated marker the last one counts, so hb=4&hb=7 gives 7.
    QTest::newRow("last marker counts") << "http://host/?hb=4&hb=7" << Route::Rain << qint64(7);
    // The number is the first run of digits after the marker: "id_" is passed over, 42 is read and
    // the x ends it.
    QTest::newRow("digits after other text") << "http://host/?yj=id_42x" << Route::Shake << qint64(42);
    // Without digits the route keeps its kind and the number is 0.
    QTest::newRow("no digit") << "http://host/?hb=" << Route::Rain << qint64(0);
    QTest::newRow("no digit, text") << "http://host/?yj=abc" << Route::Shake << qint64(0);
    // The value does not fit into qint64 and becomes 0, not a cut-off or wrapped number.
    QTest::newRow("too many digits") << "http://host/?yj=99999999999999999999999" << Route::Shake << qint64(0);
    // The marker includes its equals sign, so "hbx=1" is no rain link and the page simply loads.
    QTest::newRow("plain page") << "http://host/inner.html?hbx=1" << Route::Load << qint64(0);
}

void tst_SpringPartyRules::routes()
{
    QFETCH(QString, url);
    QFETCH(Route, kind);
    QFETCH(qint64, number);
    const auto route = SpringPartyRules::route(url);
    QCOMPARE(route.kind, kind);
    QCOMPARE(route.number, number);
}

void tst_SpringPartyRules::backList_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("loads"); // empty: the page closes
    QTest::addColumn<QStringList>("after");
    QTest::newRow("empty") << QStringList() << QString() << QStringList();
    QTest::newRow("one") << QStringList{ "a" } << QString() << QStringList{ "a" };
    // Two entries are not enough to go back: the page closes and the list stays as it was. Going
    // back starts at three.
    QTest::newRow("two closes") << QStringList{ "a", "b" } << QString() << QStringList{ "a", "b" };
    // Both the current page and the one to load leave the list: a, b, c loads b and keeps only a.
    QTest::newRow("three") << QStringList{ "a", "b", "c" } << "b" << QStringList{ "a" };
    QTest::newRow("four") << QStringList{ "a", "b", "c", "d" } << "c" << QStringList{ "a", "b" };
}

void tst_SpringPartyRules::backList()
{
    QFETCH(QStringList, history);
    QFETCH(QString, loads);
    QFETCH(QStringList, after);
    // back() changes the list it is given, so history is compared with the expected rest after the
    // call.
    const auto previous = SpringPartyRules::back(history);
    QCOMPARE(previous.value_or(QString()), loads);
    // An empty expected address stands for no value, which keeps "close the page" apart from
    // loading an empty address.
    QCOMPARE(previous.has_value(), !loads.isEmpty());
    QCOMPARE(history, after);
}

void tst_SpringPartyRules::fileNames_data()
{
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "1001" << QDate(2026, 12, 18) << "AB-12" << "1001_20261218_AB-12";
    QTest::newRow("next day") << "1001" << QDate(2026, 12, 19) << "AB-12" << "1001_20261219_AB-12";
    // The calendar year, not the week-based one, on the last days of December.
    QTest::newRow("year end") << "1001" << QDate(2026, 12, 31) << "AB-12" << "1001_20261231_AB-12";
    // Characters that do not belong in a name are dropped, not replaced, so 10/01 becomes 1001.
    QTest::newRow("slash") << "10/01" << QDate(2026, 12, 18) << "a/b" << "1001_20261218_ab";
    // A seller made of dots alone leaves nothing, and the name then starts with the separator. The
    // device's "../x" shrinks to x.
    QTest::newRow("dots") << ".." << QDate(2026, 12, 18) << "../x" << "_20261218_x";
    QTest::newRow("leading dot") << ".1001" << QDate(2026, 1, 2) << "id" << "1001_20260102_id";
    QTest::newRow("backslash and space") << "10\\01 " << QDate(2026, 1, 2) << "i d" << "1001_20260102_id";
}

void tst_SpringPartyRules::fileNames()
{
    QFETCH(QString, seller);
    QFETCH(QDate, day);
    QFETCH(QString, device);
    QFETCH(QString, name);
    const QString built = SpringPartyRules::springFileName(seller, SpringPartyRules::dayKey(day), device);
    QCOMPARE(built, name);
    // Holds for each row, whatever its expected name: the result has to stay a single visible file
    // inside its folder.
    QVERIFY(!built.contains(QLatin1Char('/')) && !built.startsWith(QLatin1Char('.')));
}

void tst_SpringPartyRules::shakeWindow_data()
{
    QTest::addColumn<std::optional<QVariantMap>>("table");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<SpringTimetable::ShakeAnswer>("answer");
    using A = SpringTimetable::ShakeAnswer;
    const QString before = QStringLiteral("2026-12-18 09:59:59");
    const QString after = QStringLiteral("2026-12-18 10:00:01");
    // The shake's window includes its first second and leaves out its last: at begin it is
    // running, at end it is already over.
    QTest::newRow("begin = now") << timetable("yj", { entry(3, kNow, after) }) << qint64(3) << A::Running;
    QTest::newRow("end = now") << timetable("yj", { entry(3, before, kNow) }) << qint64(3) << A::Ended;
    QTest::newRow("begin a second later") << timetable("yj", { entry(3, after, "2026-12-18 11:00:00") }) << qint64(3) << A::NotStarted;
    QTest::newRow("end a second later") << timetable("yj", { entry(3, before, after) }) << qint64(3) << A::Running;
    QTest::newRow("end a second earlier") << timetable("yj", { entry(3, "2026-12-18 09:00:00", before) }) << qint64(3) << A::Ended;
    QTest::newRow("id as text") << timetable("yj", { entry("3", before, after) }) << qint64(3) << A::Running;
    // Without an entry for the id the answer is Ended, not NotStarted. The same goes for a missing
    // timetable and for dates that cannot be read.
    QTest::newRow("no entry") << timetable("yj", { entry(4, before, after) }) << qint64(3) << A::Ended;
    QTest::newRow("rain list only") << timetable("hb", { entry(3, before, after) }) << qint64(3) << A::Ended;
    QTest::newRow("no timetable") << std::optional<QVariantMap>() << qint64(3) << A::Ended;
    // With the id listed twice the later entry decides: the first is running at kNow, but the
    // second starts a second later, so the answer is NotStarted.
    QTest::newRow("two entries, last wins")
        << timetable("yj", { entry(3, before, after), entry(3, after, "2026-12-18 12:00:00") }) << qint64(3) << A::NotStarted;
    QTest::newRow("bad dates") << timetable("yj", { entry(3, "soon", "later") }) << qint64(3) << A::Ended;
}

void tst_SpringPartyRules::shakeWindow()
{
    QFETCH(std::optional<QVariantMap>, table);
    QFETCH(qint64, id);
    QFETCH(SpringTimetable::ShakeAnswer, answer);
    // Looking up the window and judging it are separate steps, and a failed lookup still gives a
    // window that shakeAnswer can judge.
    const auto window = SpringTimetable::window(table, QStringLiteral("yj"), id);
    QCOMPARE(SpringTimetable::shakeAnswer(window, SpringTimetable::dateFromString(kNow)), answer);
}

void tst_SpringPartyRules::rainWindow_data()
{
    QTest::addColumn<std::optional<QVariantMap>>("table");
    QTest::addColumn<SpringTimetable::RainAnswer::Kind>("kind");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<QString>("name");
    using K = SpringTimetable::RainAnswer::Kind;
    const QString before = QStringLiteral("2026-12-18 09:59:59");
    const QString after = QStringLiteral("2026-12-18 10:00:01");
    // The remaining time runs from now to the end: 10:00:00 to 10:05:00 is 300 seconds.
    QTest::newRow("begin = now") << timetable("hb", { entry(12, kNow, "2026-12-18 10:05:00", "红包雨") }) << K::Rain << qint64(300) << "红包雨";
    // Unlike the shake, the rain still counts at its very last second, with 0 seconds remaining.
    // It is over one second later.
    QTest::newRow("end = now") << timetable("hb", { entry(12, "2026-12-18 09:55:00", kNow, "n") }) << K::Rain << qint64(0) << "n";
    QTest::newRow("end a second earlier") << timetable("hb", { entry(12, "2026-12-18 09:55:00", before, "n") }) << K::Over << qint64(0) << "n";
    QTest::newRow("begin a second later") << timetable("hb", { entry(12, after, "2026-12-18 10:05:00", "n") }) << K::NotBegun << qint64(0) << "n";
    QTest::newRow("no entry") << timetable("hb", { entry(13, before, after, "n") }) << K::Over << qint64(0) << QString();
    QTest::newRow("no timetable") << std::optional<QVariantMap>() << K::Over << qint64(0) << QString();
    // The second entry matches although its id is text, and being last it wins. It ended at
    // 09:59:59, so the rain is over even though the first entry is still running.
    QTest::newRow("two entries, last wins")
        << timetable("hb", { entry(12, before, after, "first"), entry("12", "2026-12-18 09:00:00", before, "second") })
        << K::Over << qint64(0) << "second";
}

void tst_SpringPartyRules::rainWindow()
{
    QFETCH(std::optional<QVariantMap>, table);
    QFETCH(SpringTimetable::RainAnswer::Kind, kind);
    QFETCH(qint64, remaining);
    QFETCH(QString, name);
    const auto window = SpringTimetable::window(table, QStringLiteral("hb"), 12);
    // The name comes from the window itself, so it is there even when the rain is over or has not
    // begun.
    QCOMPARE(window.name, name);
    const auto answer = SpringTimetable::rainAnswer(window, SpringTimetable::dateFromString(kNow));
    QCOMPARE(answer.kind, kind);
    QCOMPARE(answer.remainingSeconds, remaining);
}

void tst_SpringPartyRules::timetableText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::newRow("object") << QByteArray(R"({"yj":[{"id":1,"begin":"2026-12-18 09:00:00","end":"2026-12-18 11:00:00"}]})") << true;
    // Valid JSON is not enough: the text has to hold an object, because the lists are found by
    // their keys.
    QTest::newRow("list") << QByteArray("[1,2]") << false;
    QTest::newRow("ended text") << QByteArray("活动已结束") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_SpringPartyRules::timetableText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    const auto table = SpringTimetable::parse(text);
    QCOMPARE(table.has_value(), read);
    // A table that was read also has to be usable: its window from 09:00 to 11:00 contains kNow,
    // so the shake is running.
    if (read)
        QCOMPARE(SpringTimetable::shakeAnswer(SpringTimetable::window(table, "yj", 1), SpringTimetable::dateFromString(kNow)),
                 SpringTimetable::ShakeAnswer::Running);
    const QString address = SpringTimetable::address(QStringLiteral("http://h"), SpringTimetable::randomDigits());
    // The random part needs exactly six digits, so a small number has to keep its leading zeros.
    // The dot and the question mark are escaped to match themselves.
    QVERIFY2(QRegularExpression(QStringLiteral("^http://h/mrv2016/app_hbyj\\.txt\\?rd=\\d{6}$")).match(address).hasMatch(),
             qPrintable(address));
}

void tst_SpringPartyRules::drawsEveryThirdShake()
{
    QList<qint64> draws;
    // The count begins at 0 and 0 is a draw, so the very first shake already asks the server, then
    // the fourth, the seventh and the tenth.
    for (qint64 count = 0; count < 10; ++count) {
        if (SpringSharkRules::drawsFromServer(count))
            draws << count;
    }
    QCOMPARE(draws, (QList<qint64>{ 0, 3, 6, 9 }));
}

void tst_SpringPartyRules::rewardLooks_data()
{
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("message");
    // The position in this list is the reward kind, so the order matters: index 8 is "iphone6s",
    // which the text row for 8 expects too.
    const char *pictures[] = { "sdm", "hongbaoyao", "jinpaoyao", "yaofuli", "applewatch", "B2", "cw5x", "ipadair2",
                               "iphone6s", "lyej", "macbook", "mate8", "medf", "xmqtej", "xmsxtysb" };
    // Only kinds 1 to 3 show a message beside their picture.
    for (int kind = 0; kind <= 14; ++kind)
        QTest::addRow("%d", kind) << QVariant(kind) << QString::fromLatin1(pictures[kind]) << (kind >= 1 && kind <= 3);
    // Kinds outside 0 to 14, and a missing kind, fall back to the look of kind 3, message
    // included. A missing kind is therefore not taken as kind 0.
    QTest::newRow("15") << QVariant(15) << "yaofuli" << true;
    QTest::newRow("-1") << QVariant(-1) << "yaofuli" << true;
    QTest::newRow("text 8") << QVariant("8") << "iphone6s" << false;
    QTest::newRow("missing") << QVariant() << "yaofuli" << true;
}

void tst_SpringPartyRules::rewardLooks()
{
    QFETCH(QVariant, kind);
    QFETCH(QString, image);
    QFETCH(bool, message);
    const auto look = SpringSharkRules::rewardLook(kind);
    QCOMPARE(look.image, image);
    QCOMPARE(look.showsMessage, message);
}

void tst_SpringPartyRules::resultSounds_data()
{
    QTest::addColumn<qint64>("meeting");
    QTest::addColumn<bool>("prize");
    QTest::addColumn<int>("random");
    QTest::addColumn<QString>("sound");
    // The meeting number decides first: 999 stays silent with or without a prize, and 1000 is the
    // lowest number here that has sounds.
    QTest::newRow("999 prize") << qint64(999) << true << 0 << QString();
    QTest::newRow("999 none") << qint64(999) << false << 5 << QString();
    QTest::newRow("1000 prize first") << qint64(1000) << true << 0 << "zj_rvk1";
    QTest::newRow("1000 prize seventh") << qint64(1000) << true << 6 << "zj_rvk7";
    // The random number picks between two groups of prize sounds. 0 to 6 give zj_rvk1 to zj_rvk7,
    // and from 7 on the zj_hb group starts, with 29 reaching its eighth sound.
    QTest::newRow("1000 prize eighth") << qint64(1000) << true << 7 << "zj_hb_rvk1";
    QTest::newRow("1000 prize last") << qint64(1000) << true << 29 << "zj_hb_rvk8";
    // Without a prize the sounds come from a group of their own, where 7 gives the first and 13
    // the seventh.
    QTest::newRow("1000 none first") << qint64(1000) << false << 7 << "bzj_rvk1";
    QTest::newRow("1000 none last") << qint64(1000) << false << 13 << "bzj_rvk7";
}

void tst_SpringPartyRules::resultSounds()
{
    QFETCH(qint64, meeting);
    QFETCH(bool, prize);
    QFETCH(int, random);
    QFETCH(QString, sound);
    QCOMPARE(SpringSharkRules::resultSound(meeting, prize, random), sound);
}

void tst_SpringPartyRules::prizeGrid_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("n");
    QTest::addColumn<QRectF>("frame");
    // A third of the width less 20: 375 / 3 - 20 = 105 points for each side of a cell.
    const double s = 375.0 / 3 - 20;
    QTest::newRow("first of 6") << 0 << 6 << QRectF(20, 333.5, s, s);
    // Columns are 115 apart, a third of the width less 10, so the third cell starts at 20 + 230 =
    // 250.
    QTest::newRow("third of 6") << 2 << 6 << QRectF(20 + 2 * (125 - 10), 333.5, s, s);
    // Index 3 begins the second row, back at the left edge and a full 125 lower. The row step is
    // thus larger than the column step of 115.
    QTest::newRow("fourth of 6") << 3 << 6 << QRectF(20, 333.5 + 125, s, s);
    // Up to six prizes start at half the height, 333.5. The seventh needs a third row, and the
    // whole grid then starts 50 lower, at 383.5.
    QTest::newRow("first of 7") << 0 << 7 << QRectF(20, 383.5, s, s);
    // Index 6 is in row 2, so its top is 383.5 + 2 * 125 = 633.5.
    QTest::newRow("seventh of 7") << 6 << 7 << QRectF(20, 383.5 + 250, s, s);
}

void tst_SpringPartyRules::prizeGrid()
{
    QFETCH(int, i);
    QFETCH(int, n);
    QFETCH(QRectF, frame);
    QCOMPARE(SpringSharkRules::prizeCellFrame(i, n, 375, 667), frame);
}

void tst_SpringPartyRules::prizeTexts_data()
{
    QTest::addColumn<QVariant>("rewardlist");
    QTest::addColumn<QStringList>("counts");
    // A count of -1 is shown as a word for plenty instead of a number.
    QTest::newRow("two") << QVariant(R"([{"name":"iPhone","count":5},{"name":"红包","count":-1}])") << QStringList{ "5份", "海量" };
    // Text that is no JSON, an object in place of the list and a missing value each give an empty
    // list, not an error.
    QTest::newRow("not json") << QVariant("<html>") << QStringList();
    QTest::newRow("object") << QVariant(R"({"name":"x"})") << QStringList();
    QTest::newRow("no text") << QVariant() << QStringList();
    // The 3 is not an object and is passed over without losing the entry after it, whose count is
    // read from text.
    QTest::newRow("odd entries skipped") << QVariant(R"([3,{"name":"a","count":"2"}])") << QStringList{ "2份" };
}

void tst_SpringPartyRules::prizeTexts()
{
    QFETCH(QVariant, rewardlist);
    QFETCH(QStringList, counts);
    QStringList shown;
    for (const QVariant &prize : SpringSharkRules::prizeList(rewardlist))
        shown << SpringSharkRules::prizeCountText(prize.toMap().value(QStringLiteral("count")));
    QCOMPARE(shown, counts);
}

void tst_SpringPartyRules::disclaimerKeepsItsSpaces()
{
    // The six leading spaces are the first line's indent and belong to the text, so trimming it
    // would change the page. The next edition's text has no indent, and the edition None has no
    // text.
    QVERIFY(SpringSharkRules::disclaimer(Kit::Bundle::Edition::Q7R2).startsWith(QStringLiteral("      声明:本活动由“Q7R2”主办，活动的奖品")));
    QCOMPARE(SpringSharkRules::disclaimer(Kit::Bundle::Edition::Velhar),
             QStringLiteral("声明:本活动由“Velhar”主办，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。"));
    QVERIFY(SpringSharkRules::disclaimer(Kit::Bundle::Edition::None).isEmpty());
}

void tst_SpringPartyRules::periods_data()
{
    QTest::addColumn<qint64>("validTime");
    QTest::addColumn<qint64>("ticks");
    // The numbers fit a tick of 0.3 seconds, rounded up: 5 / 0.3 is 16.7 and gives 17, while 3 /
    // 0.3 is exactly 10.
    QTest::newRow("5 s") << qint64(5) << qint64(17);
    QTest::newRow("10 s") << qint64(10) << qint64(34);
    QTest::newRow("3 s") << qint64(3) << qint64(10);
    // A period of no length still lasts one tick, so it ends on the first call.
    QTest::newRow("0 s") << qint64(0) << qint64(1);
}

void tst_SpringPartyRules::periods()
{
    QFETCH(qint64, validTime);
    QFETCH(qint64, ticks);
    SpringRainPeriod period;
    period.valid_time = validTime;
    // With zero catches needed, tick() returns true at the end of each period, which makes the
    // period's length visible without landing anything.
    period.valid_num = 0;
    // Three periods in a row, each of the same length, each earning a grab (no catch needed).
    for (int round = 0; round < 3; ++round) {
        // Starts at 1 and stops one short of the length, leaving the last tick of the period for
        // the check after the loop.
        for (qint64 t = 1; t < ticks; ++t)
            QVERIFY2(!period.tick(), qPrintable(QStringLiteral("tick %1 of round %2").arg(t).arg(round)));
        QVERIFY(period.tick());
        // The ending tick also resets the counter. Otherwise the second round would come out with
        // a different length.
        QCOMPARE(period.countTime, qint64(0));
    }
    QCOMPARE(SpringRainPeriod::ticksPerPeriod(validTime), ticks);
}

void tst_SpringPartyRules::grabAfterEnoughCatches_data()
{
    QTest::addColumn<int>("catches");
    QTest::addColumn<bool>("grab");
    // One below, at and above the ten catches needed: reaching the number is enough, and more do
    // no harm.
    QTest::newRow("nine of ten") << 9 << false;
    QTest::newRow("ten of ten") << 10 << true;
    QTest::newRow("eleven of ten") << 11 << true;
}

void tst_SpringPartyRules::grabAfterEnoughCatches()
{
    QFETCH(int, catches);
    QFETCH(bool, grab);
    SpringRainPeriod period;
    // Five seconds make 17 ticks, which is where the 17 in the loops below comes from.
    period.valid_time = 5;
    period.valid_num = 10;
    for (int i = 0; i < catches; ++i)
        period.landed();
    // Enough catches do not end the period early: the first 16 ticks stay false even with eleven
    // caught.
    for (int t = 1; t < 17; ++t)
        QVERIFY(!period.tick());
    QCOMPARE(period.tick(), grab);
    // The next period starts from nothing.
    QCOMPARE(period.count, qint64(0));
    // A second period without catches runs to its end and earns nothing, so catches left over from
    // the first, such as the eleventh, are not carried along.
    for (int t = 1; t < 17; ++t)
        QVERIFY(!period.tick());
    QVERIFY(!period.tick());
}

void tst_SpringPartyRules::clickSoundAfterEvenCatches()
{
    SpringRainPeriod period;
    QList<bool> sounds;
    // landed() both counts the catch and tells whether to play the sound, so it has to be called
    // exactly once for each catch.
    for (int i = 0; i < 6; ++i)
        sounds << period.landed();
    QCOMPARE(sounds, (QList<bool>{ false, true, false, true, false, true }));
}

void tst_SpringPartyRules::activityLog_data()
{
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<qint64>("validNum");
    QTest::addColumn<qint64>("validTime");
    QTest::addColumn<qint64>("isRob");
    // Before the log: 7, 8 and 9, kept where a member is missing or unreadable.
    QTest::newRow("numbers") << QVariantMap{ { "valid_num", 5 }, { "valid_time", 10 }, { "isRob", 0 } } << qint64(5) << qint64(10) << qint64(0);
    // Numbers sent as text are accepted, with blanks around them ignored, so " 6 " is read as 6.
    QTest::newRow("texts") << QVariantMap{ { "valid_num", "4" }, { "valid_time", " 6 " }, { "isRob", "1" } } << qint64(4) << qint64(6) << qint64(1);
    QTest::newRow("missing") << QVariantMap() << qint64(7) << qint64(8) << qint64(9);
    // An empty text, a word and a null each leave the old value standing instead of turning it
    // into 0.
    QTest::newRow("empty, words, null")
        << QVariantMap{ { "valid_num", "" }, { "valid_time", "soon" }, { "isRob", QVariant::fromValue(nullptr) } } << qint64(7) << qint64(8) << qint64(9);
}

void tst_SpringPartyRules::activityLog()
{
    QFETCH(QVariantMap, data);
    QFETCH(qint64, validNum);
    QFETCH(qint64, validTime);
    QFETCH(qint64, isRob);
    SpringRainPeriod period;
    // The starting values differ from one another and from the values the rows send, so a kept
    // value cannot be mistaken for a read one or for its neighbour.
    period.valid_num = 7;
    period.valid_time = 8;
    qint64 rob = 9;
    // Two of the values land in the period itself, while rob belongs to the caller and is changed
    // through the argument.
    period.takeLog(data, rob);
    QCOMPARE(period.valid_num, validNum);
    QCOMPARE(period.valid_time, validTime);
    QCOMPARE(rob, isRob);
}

MALL_TEST_GUILESS_MAIN(tst_SpringPartyRules)
#include "tst_SpringPartyRules.moc"
