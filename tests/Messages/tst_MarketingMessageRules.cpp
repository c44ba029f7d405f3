// The marketing list's reply, its cards' rows and the card's date, without a window.
#include "DeviceZone.h"
#include "TestMain.h"

#include "Common/Community/ShareMethod.h"
#include "Messages/MarketingMessageRules.h"
#include "Messages/MessageCardRules.h"
#include "Messages/OrderMessageFromPush.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// A marketing element whose "content" is the JSON text of a message with these card fields.
QVariantMap marketingElement(qint64 gid, const QString &timestamp, const QJsonObject &card)
{
    // JSON is nested as text twice: the card is written out as the "message" text of the body, and
    // the body as the "content" text of the element. Each level must be turned into text before it
    // goes into the next, because readers parse it again at each step.
    const QJsonObject body { { "title", "标题" },
                             { "type", 1 },
                             { "desc", "说明" },
                             { "timestamp", timestamp },
                             { "icon", "http://h/i.png" },
                             { "message", QString::fromUtf8(QJsonDocument(card).toJson(QJsonDocument::Compact)) } };
    return { { "gid", gid },
             { "receiver", 1001 },
             { "createTime", "2026-12-01 09:00:00" },
             { "content", QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)) } };
}

} // namespace

// QtTest finds the table of a test by its name plus "_data", so both slots must be renamed
// together. A slot without a table, such as entryFields, runs once.
class tst_MarketingMessageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replyReplacesOrKeeps_data();
    void replyReplacesOrKeeps();
    void entryFields();
    void rowHeights_data();
    void rowHeights();
    void timestampAsSentInAnyZone_data();
    void timestampAsSentInAnyZone();
    void cardDate_data();
    void cardDate();
};

void tst_MarketingMessageRules::replyReplacesOrKeeps_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<QString>("entries"); // "+" a message, "-" an empty entry
    // The broken variants below are copies of this element with nothing but "content" changed, so
    // an empty entry can only come from the content.
    const QVariantMap good = marketingElement(1, "2026-12-01 09:00:00", { { "title", "t" } });
    QVariantMap notJson = good;
    notJson["content"] = "这不是JSON";
    QVariantMap aList = good;
    aList["content"] = "[1,2]";
    QVariantMap emptyObject = good;
    emptyObject["content"] = "{}";
    QVariantMap contentNumber = good;
    contentNumber["content"] = 5;
    // The same element twice, with the same gid, gives two entries: equal ids are not merged.
    QTest::newRow("messages in order") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", QVariantList { good, good } } })
                                       << true << "++";
    // Unreadable elements are kept as empty entries, so six elements give six places: no JSON "-",
    // the good one "+", then a JSON list, an empty object, a number as content and a bare 7, each
    // "-". The row of such an entry is 0 high, as rowHeights() checks.
    QTest::newRow("unreadable contents give empty entries")
        << QVariant(QVariantMap { { "Data", QVariantList { notJson, good, aList, emptyObject, contentNumber, 7 } } }) << true
        << "-+----";
    QTest::newRow("Code is not looked at") << QVariant(QVariantMap { { "Code", "9999" }, { "Data", QVariantList { good } } })
                                           << true << "+";
    // An empty list gives no value at all, unlike a list of unreadable elements, which still
    // replaces the rows.
    QTest::newRow("empty list keeps the rows") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", QVariantList() } })
                                               << false << QString();
    QTest::newRow("Data not a list") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", good } }) << false << QString();
    QTest::newRow("Data null") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", QVariant() } }) << false << QString();
    QTest::newRow("no reply") << QVariant() << false << QString();
}

void tst_MarketingMessageRules::replyReplacesOrKeeps()
{
    QFETCH(QVariant, reply);
    QFETCH(bool, replaces);
    QFETCH(QString, entries);
    const auto read = MarketingMessageRules::readReply(reply);
    // There are two levels of optional: the outer one says whether the reply replaces the rows,
    // the inner ones whether each element could be read.
    QCOMPARE(read.has_value(), replaces);
    // Past the comparison above, read is empty exactly in the rows that expect no replacement, and
    // must not be dereferenced there.
    if (!read)
        return;
    QString shape;
    for (const auto &entry : *read)
        shape += entry ? QLatin1Char('+') : QLatin1Char('-');
    QCOMPARE(shape, entries);
}

void tst_MarketingMessageRules::entryFields()
{
    // Body and card have different titles, 标题 and 卡片, so the checks below show which level each
    // title is read from.
    const QVariantMap element = marketingElement(
        710201, "2026-12-01 09:00:00",
        { { "title", "卡片" }, { "imgurl", "http://h/p.png" }, { "action", "查看" }, { "content", "<p>x&nbps</p>" }, { "link", "http://h/t" } });
    const auto entry = MarketingMessageRules::entryOf(element);
    QVERIFY(entry);
    // The ids were sent as numbers and are kept as text; the account comes from "receiver".
    QCOMPARE(entry->messgeID, QStringLiteral("710201"));
    QCOMPARE(entry->account, QStringLiteral("1001"));
    QCOMPARE(entry->title, QStringLiteral("标题"));
    QCOMPARE(entry->type, 1);
    QCOMPARE(entry->desc, QStringLiteral("说明"));
    QCOMPARE(entry->timestamp, QStringLiteral("2026-12-01 09:00:00"));
    // The element carries no such field, so 0 is the starting value.
    QCOMPARE(entry->isread, 0);
    // The card is read in a second step, from the entry and not from the element.
    const OrderMessageFromPush card = MarketingMessageRules::cardOf(*entry);
    QCOMPARE(card.title, QStringLiteral("卡片"));
    QCOMPARE(card.imgurl, QStringLiteral("http://h/p.png"));
    QCOMPARE(card.action, QStringLiteral("查看"));
    // The misspelt entity "&nbps" is cut out and the tags around it stay.
    QCOMPARE(card.content, QStringLiteral("<p>x</p>"));
    QCOMPARE(card.link, QStringLiteral("http://h/t"));

    // A time of another form leaves the card and its strip without time.
    const auto other = MarketingMessageRules::entryOf(marketingElement(2, "2026/12/01 09:00", {}));
    QVERIFY(other);
    // The element still has a well-formed createTime, so the empty timestamp also shows that
    // createTime does not take its place.
    QVERIFY(other->timestamp.isEmpty());
}

void tst_MarketingMessageRules::timestampAsSentInAnyZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("timestamp");
    QTest::addColumn<QString>("shown");
    // Zones on both sides of UTC, and UTC itself. With five times each they make 20 rows, and the
    // expected text depends on the time alone, never on the zone.
    const QList<QByteArray> zones { "America/New_York", "Asia/Tokyo", "Asia/Shanghai", "UTC" };
    for (const QByteArray &zone : zones) {
        QTest::addRow("%s, a winter morning", zone.constData()) << zone << "2026-12-01 09:00:00" << "2026-12-01 09:00:00";
        // One second before the year ends, a shift of even one hour forward would change day,
        // month and year.
        QTest::addRow("%s, just before midnight", zone.constData()) << zone << "2026-12-31 23:59:59" << "2026-12-31 23:59:59";
        // New York skips this hour when its clocks go forward.
        QTest::addRow("%s, an hour New York skips", zone.constData()) << zone << "2026-03-08 02:30:00" << "2026-03-08 02:30:00";
        QTest::addRow("%s, another form", zone.constData()) << zone << "2026/12/01 09:00" << "";
        // 30 February has the right form but is no date, so it gives an empty text like a wrong
        // form.
        QTest::addRow("%s, no such day", zone.constData()) << zone << "2026-02-30 09:00:00" << "";
    }
}

void tst_MarketingMessageRules::timestampAsSentInAnyZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, timestamp);
    QFETCH(QString, shown);
    // The zone has to be set before entryOf() reads the time, or the row would run in the zone of
    // the machine.
    DeviceZone device(zone);
    const auto entry = MarketingMessageRules::entryOf(marketingElement(710201, timestamp, {}));
    QVERIFY(entry);
    QCOMPARE(entry->timestamp, shown);
}

void tst_MarketingMessageRules::rowHeights_data()
{
    QTest::addColumn<QString>("imgurl");
    QTest::addColumn<QString>("content");
    QTest::addColumn<double>("fitted");
    QTest::addColumn<double>("height");
    // At a screen 320 wide the picture is (320 − 10) / 2 = 155 high.
    QTest::newRow("neither") << QString() << QString() << 80.0 << 66.0;
    // 66 for the card without picture and content, plus 155 for the picture, is 221. The fitted 80
    // is left out because there is no content.
    QTest::newRow("picture only") << "http://h/p.png" << QString() << 80.0 << 221.0;
    // Content that has not loaded yet counts with a height of 1: 66 + 1 = 67.
    QTest::newRow("content before its load") << QString() << "<p>x</p>" << 1.0 << 67.0;
    QTest::newRow("content loaded") << QString() << "<p>x</p>" << 80.0 << 146.0;
    // All three parts add up: 66 + 155 + 80 = 301.
    QTest::newRow("both") << "http://h/p.png" << "<p>x</p>" << 80.0 << 301.0;
    // White space alone does not count as content, so the fitted 80 is not added and the row stays
    // at 66.
    QTest::newRow("blank content counts as none") << QString() << "  \n" << 80.0 << 66.0;
    QTest::newRow("blank picture counts as none") << " " << QString() << 80.0 << 66.0;
}

void tst_MarketingMessageRules::rowHeights()
{
    QFETCH(QString, imgurl);
    QFETCH(QString, content);
    QFETCH(double, fitted);
    QFETCH(double, height);
    OrderMessageFromPush card;
    card.imgurl = imgurl;
    card.content = content;
    // The width is passed in, so the expected heights hold without a screen.
    QCOMPARE(MarketingMessageRules::rowHeight(&card, 320, fitted), height);
    // An empty entry has a row 0 high.
    QCOMPARE(MarketingMessageRules::rowHeight(nullptr, 320, fitted), 0.0);
}

void tst_MarketingMessageRules::cardDate_data()
{
    QTest::addColumn<QString>("timestamp");
    QTest::addColumn<QString>("shown");
    // Month and day are shown as numbers, so 03 and 05 lose their zeros; year and time of day are
    // dropped.
    QTest::newRow("no leading zeros") << "2026-03-05 08:00:00" << "3月5日";
    QTest::newRow("two digits") << "2026-12-25 23:59:59" << "12月25日";
    QTest::newRow("first of January") << "2027-01-01 00:00:00" << "1月1日";
    // A text of another form is handed back unchanged here, while entryOf() empties it.
    QTest::newRow("another form stays") << "2026/03/05 08:00" << "2026/03/05 08:00";
    QTest::newRow("no time") << "" << "";
}

void tst_MarketingMessageRules::cardDate()
{
    QFETCH(QString, timestamp);
    QFETCH(QString, shown);
    QCOMPARE(MessageCardRules::dateText(timestamp), shown);
}

// No test here makes a widget, which a main without a GUI requires. The .moc include has to stay
// because the Q_OBJECT class is declared in this .cpp file.
MALL_TEST_GUILESS_MAIN(tst_MarketingMessageRules)
#include "tst_MarketingMessageRules.moc"
