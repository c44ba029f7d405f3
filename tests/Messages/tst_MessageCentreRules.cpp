// The message centre's rows from the category reply, badges and taps, without a window.
#include "TestMain.h"

#include "Messages/MessageCentreRules.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Bytes that are no JSON, an empty text included, give a null document and so an invalid QVariant.
// That is how the "no reply" row is made.
QVariant centreReply(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).toVariant();
}

// "name|icon|title|time|count|type" of every row.
QStringList centreRows(const MessageCentreRules::ListReply &read)
{
    // Each row becomes one line of text, so a failed comparison shows the whole row. Count and
    // type go through badgeCount() and typeOf() because the server may send the count as text or
    // leave fields out.
    QStringList rows;
    for (const auto &row : read.rows)
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(row->Name, row->img_url, row->title, row->Rdate)
                    .arg(MessageCentreRules::badgeCount(row->mcount))
                    .arg(MessageCentreRules::typeOf(*row));
    return rows;
}

} // namespace

// The rows depend on four inputs: the reply, the number of stored system pushes, the edition and
// the latest customer service chat. The first list test varies the first two, the second one the
// other two.
class tst_MessageCentreRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsOfAReply_data();
    void rowsOfAReply();
    void customerServiceRowPerEdition_data();
    void customerServiceRowPerEdition();
    void badgeCount_data();
    void badgeCount();
    void tapPerType_data();
    void tapPerType();
};

void tst_MessageCentreRules::rowsOfAReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("systemUnread");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rows");
    // The last line of each reply that gives rows. Its text, time and count 2 must match the
    // ServiceRow built in rowsOfAReply(), so change both together.
    const QString service = QStringLiteral("Tovima客服|service-massage|你好|2026-12-01 10:00:00|2|0");
    // For types 3, 4 and 5 the server's name "x" and icon "y" are replaced by built-in ones, while
    // title and date are kept. The system row shows 4, the stored pushes, and not the 9 sent; the
    // order row keeps its own 2.
    QTest::newRow("three categories and the service row last")
        << R"({"Code":"0000","Data":[
              {"type":3,"Name":"x","img_url":"y","title":"春季活动","Rdate":"2016-03-01","mcount":9,"gid":"710003"},
              {"type":4,"Name":"x","img_url":"y","title":"已发货","Rdate":"2016-03-02","mcount":2},
              {"type":5,"Name":"x","img_url":"y","title":"到账","Rdate":"2016-03-03","mcount":0}]})"
        << 4 << int(MessageCentreRules::ListReply::Rows) << QString()
        << QStringList { "系统消息|system-massage|春季活动|2016-03-01|4|3", "订单消息|list-massage|已发货|2016-03-02|2|4",
                         "账户消息|bank-massage|到账|2016-03-03|0|5", service };
    // The system row counts the stored pushes, never the server's number.
    QTest::newRow("system row without stored pushes")
        << R"({"Code":"0000","Data":[{"type":3,"mcount":12}]})" << 0 << int(MessageCentreRules::ListReply::Rows) << QString()
        << QStringList { "系统消息|system-massage|||0|3", service };
    // Type 7 has no built-in name or icon, and its count is the 5 sent, not the 3 stored pushes.
    QTest::newRow("another type keeps the server's fields")
        << R"({"Code":"0000","Data":[{"type":7,"Name":"活动消息","img_url":"act","title":"t","Rdate":"d","mcount":5}]})" << 3
        << int(MessageCentreRules::ListReply::Rows) << QString() << QStringList { "活动消息|act|t|d|5|7", service };
    // The 3 stored pushes appear nowhere, since only a row of type 3 takes them.
    QTest::newRow("no system row: the service row still last")
        << R"({"Code":"0000","Data":[{"type":4,"mcount":1}]})" << 3 << int(MessageCentreRules::ListReply::Rows) << QString()
        << QStringList { "订单消息|list-massage|||1|4", service };
    QTest::newRow("count as text") << R"({"Code":"0000","Data":[{"type":4,"mcount":"3"}]})" << 0
                                   << int(MessageCentreRules::ListReply::Rows) << QString()
                                   << QStringList { "订单消息|list-massage|||3|4", service };
    // Text that is no number counts as 0, and the row itself stays.
    QTest::newRow("count as junk text") << R"({"Code":"0000","Data":[{"type":5,"mcount":"many"}]})" << 0
                                        << int(MessageCentreRules::ListReply::Rows) << QString()
                                        << QStringList { "账户消息|bank-massage|||0|5", service };
    // The element is not skipped: it becomes a row with empty texts, count 0 and type 0, and the
    // service row still follows.
    QTest::newRow("an element that is no object") << R"({"Code":"0000","Data":[17]})" << 0
                                                   << int(MessageCentreRules::ListReply::Rows) << QString()
                                                   << QStringList { "||||0|0", service };
    // Not even the service row comes back here. The kind, not the empty list, tells the caller to
    // leave its rows alone.
    QTest::newRow("0000 with an empty list: rows stay") << R"({"Code":"0000","Data":[]})" << 0
                                                        << int(MessageCentreRules::ListReply::Unchanged) << QString()
                                                        << QStringList();
    QTest::newRow("Data not a list") << R"({"Code":"0000","Data":{"type":3}})" << 0
                                     << int(MessageCentreRules::ListReply::Unchanged) << QString() << QStringList();
    // The code decides before the data does: the list sent along is ignored and only the message
    // is handed on.
    QTest::newRow("refused") << R"({"Code":"1001","Message":"请先登录","Data":[{"type":3}]})" << 0
                             << int(MessageCentreRules::ListReply::Refused) << "请先登录" << QStringList();
    // A reply without a Code is not a refusal, so there is no message to show.
    QTest::newRow("empty reply") << "{}" << 0 << int(MessageCentreRules::ListReply::Unchanged) << QString() << QStringList();
    QTest::newRow("no reply") << "" << 0 << int(MessageCentreRules::ListReply::Unchanged) << QString() << QStringList();
}

void tst_MessageCentreRules::rowsOfAReply()
{
    QFETCH(QString, reply);
    QFETCH(int, systemUnread);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QStringList, rows);
    // The braces fill latest text, latest time and unread count in this order.
    MessageCentreRules::ServiceRow service { QStringLiteral("你好"), QStringLiteral("2026-12-01 10:00:00"), 2 };
    // The edition stays fixed, as it only decides the name in the service row;
    // customerServiceRowPerEdition() goes through the editions.
    const auto read = MessageCentreRules::readList(centreReply(reply.toUtf8().constData()), systemUnread,
                                                   Kit::Bundle::Edition::Tovima, service);
    // The enum is compared as int because the table column is an int.
    QCOMPARE(int(read.kind), kind);
    QCOMPARE(read.message, message);
    QCOMPARE(centreRows(read), rows);
}

void tst_MessageCentreRules::customerServiceRowPerEdition_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<bool>("chatted");
    QTest::addColumn<QString>("row");
    using E = Kit::Bundle::Edition;
    QTest::newRow("Tovima") << int(E::Tovima) << true << "Tovima客服|service-massage|在吗|2026-12-01 10:00:00|3|0";
    QTest::newRow("Lunebra") << int(E::Lunebra) << true << "Lunebra客服|service-massage|在吗|2026-12-01 10:00:00|3|0";
    QTest::newRow("Q7R2") << int(E::Q7R2) << true << "Q7R2客服|service-massage|在吗|2026-12-01 10:00:00|3|0";
    QTest::newRow("Velhar") << int(E::Velhar) << true << "Velhar客服|service-massage|在吗|2026-12-01 10:00:00|3|0";
    // Without an edition the row is still there, with its icon and count but an empty name.
    QTest::newRow("no edition: no name") << int(E::None) << true << "|service-massage|在吗|2026-12-01 10:00:00|3|0";
    // The count stays 3 although text and time are empty, so it does not depend on there having
    // been a chat.
    QTest::newRow("never chatted: no text, no time") << int(E::Tovima) << false << "Tovima客服|service-massage|||3|0";
}

void tst_MessageCentreRules::customerServiceRowPerEdition()
{
    QFETCH(int, edition);
    QFETCH(bool, chatted);
    QFETCH(QString, row);
    // When there was no chat, the two texts keep their default, which must show as empty fields.
    MessageCentreRules::ServiceRow service;
    if (chatted) {
        service.latestContent = QStringLiteral("在吗");
        service.latestTime = QStringLiteral("2026-12-01 10:00:00");
    }
    service.unread = 3;
    const auto read = MessageCentreRules::readList(centreReply(R"({"Code":"0000","Data":[{"type":3}]})"), 0,
                                                   Kit::Bundle::Edition(edition), service);
    // The single system element takes row 0, so the service row is row 1. value() gives an empty
    // text if that row is missing, so the test fails instead of reading past the end.
    QCOMPARE(centreRows(read).value(1), row);
}

void tst_MessageCentreRules::badgeCount_data()
{
    QTest::addColumn<QVariant>("mcount");
    QTest::addColumn<int>("count");
    QTest::newRow("absent") << QVariant() << 0;
    QTest::newRow("zero") << QVariant(0) << 0;
    QTest::newRow("one") << QVariant(1) << 1;
    QTest::newRow("many") << QVariant(120) << 120;
    // A negative count is passed on as it is, not raised to 0.
    QTest::newRow("negative") << QVariant(-2) << -2;
    QTest::newRow("digits as text") << QVariant(QStringLiteral("7")) << 7;
    // Junk text gives 0, so it cannot be told from an absent count.
    QTest::newRow("junk text") << QVariant(QStringLiteral("x")) << 0;
}

void tst_MessageCentreRules::badgeCount()
{
    QFETCH(QVariant, mcount);
    QFETCH(int, count);
    QCOMPARE(MessageCentreRules::badgeCount(mcount), count);
}

void tst_MessageCentreRules::tapPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tap");
    QTest::addColumn<QString>("title");
    using T = MessageCentreRules::Tap;
    // Type 0 is the type of the service row that readList() adds itself; it has no page title
    // here.
    QTest::newRow("customer service") << 0 << int(T::CustomerService) << QString();
    // The system page opens straight away, while types 4 and 5 go through ReadMsg first.
    QTest::newRow("system at once") << 3 << int(T::OpenAtOnce) << "系统消息";
    QTest::newRow("order after ReadMsg") << 4 << int(T::ReadThenOpen) << "订单消息";
    QTest::newRow("account after ReadMsg") << 5 << int(T::ReadThenOpen) << "账户消息";
    // A type without a page still has a row in the list, but a tap on it does nothing and its
    // title is empty.
    QTest::newRow("another type: nothing") << 7 << int(T::Nothing) << QString();
    QTest::newRow("1: nothing") << 1 << int(T::Nothing) << QString();
}

void tst_MessageCentreRules::tapPerType()
{
    QFETCH(int, type);
    QFETCH(int, tap);
    QFETCH(QString, title);
    QCOMPARE(int(MessageCentreRules::tapOf(type)), tap);
    // For types 3, 4 and 5 the titles equal the names readList() gives the rows, so a page carries
    // the name of the row that was tapped.
    QCOMPARE(MessageCentreRules::pageTitle(type), title);
}

// Rows, badges and taps are plain values here, so a main without a GUI is enough.
MALL_TEST_GUILESS_MAIN(tst_MessageCentreRules)
#include "tst_MessageCentreRules.moc"
