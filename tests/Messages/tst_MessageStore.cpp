/*
 * Exercises the stored push messages through MessageBaseInfo and MessageLinkFromPush, on stores
 * made new before each test. Rows built by one helper go in through saveMessage or storeNew and
 * are read back as counts, pages, single rows or answers about cleared ids. A second group of
 * tests leaves the table alone: built() hands JSON text to the initMessage of one message kind and
 * the parsed fields are compared. The order of set-up counts: the stores are renewed before the
 * tables are made, and the test with a ruined file closes its connections before overwriting it.
 */
#include "DataBase/MallDatabase.h"
#include "Common/Models/PMInfo.h"
#include "Messages/AccountMessage.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/MessageBodyRules.h"
#include "Messages/MessageLinkFromPush.h"
#include "Messages/NewProductorMessage.h"
#include "Messages/OrderMessage.h"
#include "Messages/OrderMessageFromPush.h"
#include "Messages/PlatformMessage.h"
#include "Messages/SalesColleageMessage.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

// The local push-message table: rows of one seller, first copy wins, counts and pages, and the
// per-kind fields read from a message's JSON text.
class tst_MessageStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void aStoredIdKeepsItsRow_data();
    void aStoredIdKeepsItsRow();
    void unreadCounts_data();
    void unreadCounts();
    void pagesNewestFirst_data();
    void pagesNewestFirst();
    void latestAndReadById();
    void clearTakesOnlyTheSellersRows();
    void aClearedIdIsNotStoredAgain();
    void anEarlierDatabaseKeepsItsRows();
    void noSellerFindsNothing();
    void kindFields_data();
    void kindFields();
    void flagFromTextNumberOrNull_data();
    void flagFromTextNumberOrNull();
    void goodsSummaryOfANewGoodsMessage_data();
    void goodsSummaryOfANewGoodsMessage();
    void displayRecordOfEachKind();
    void aDatabaseThatCannotBeUsed();
    void aMegabyteOfText();
};

namespace {

// The isread field is left at its default, which the counting tests rely on to mean unread.
MessageBaseInfo row(const QString &id, const QString &account, int type,
                    const QString &timestamp = QStringLiteral("2016-03-01 10:00:00"),
                    const QString &message = QString())
{
    MessageBaseInfo r;
    r.messgeID = id;
    r.account = account;
    r.type = type;
    // The id is part of the title, so id 5001 gives "标题 5001" and a test can tell which copy of a
    // row it got back.
    r.title = QStringLiteral("标题 ") + id;
    r.desc = QStringLiteral("说明");
    r.timestamp = timestamp;
    r.message = message;
    return r;
}

QStringList ids(const QList<MessageBaseInfo> &list)
{
    QStringList out;
    for (const MessageBaseInfo &r : list)
        out << r.messgeID;
    return out;
}

// Parses JSON as the given kind without touching the table. The row around it has the title "标题
// m", so a title taken from the body cannot be mistaken for the row's own.
template<class T> T built(int type, const QString &json)
{
    T record;
    record.initMessage(row(QStringLiteral("m"), QStringLiteral("1001"), type,
                           QStringLiteral("2016-03-01 10:00:00"), json));
    return record;
}

} // namespace

void tst_MessageStore::init()
{
    // The tables must be made after this call, because it replaces the stores they live in.
    TestSupport::freshStores();
    QVERIFY(MessageBaseInfo::createDataTable());
}

void tst_MessageStore::aStoredIdKeepsItsRow_data()
{
    // The second copy comes once from the same seller and once from another, since the id alone
    // decides whether a message is already stored.
    QTest::addColumn<QString>("secondAccount");
    QTest::newRow("the same seller") << "1001";
    QTest::newRow("another seller") << "1002";
}

void tst_MessageStore::aStoredIdKeepsItsRow()
{
    QFETCH(QString, secondAccount);
    QVERIFY(MessageLinkFromPush::storeNew(row("5001", "1001", 1)));
    // The mark is made through a newly built row, so it must reach the stored one by id. It also
    // leaves a trace: a later copy that replaced the row would set it back to unread.
    QVERIFY(row("5001", "1001", 1).setMessageRead());
    // Type, title and, in one case, account differ from the first copy, so each of them would show
    // an overwrite.
    MessageBaseInfo again = row("5001", secondAccount, 2);
    again.title = QStringLiteral("后来的副本");
    QVERIFY(!MessageLinkFromPush::storeNew(again));
    const auto stored = MessageBaseInfo::getMessageByID("5001");
    QVERIFY(stored);
    QCOMPARE(stored->account, QStringLiteral("1001"));
    QCOMPARE(stored->type, 1);
    QCOMPARE(stored->title, QStringLiteral("标题 5001"));
    QCOMPARE(stored->isread, 1);
    // For 1001 the count is 0 because its one row is read; for 1002 it is 0 because nothing was
    // stored under that account.
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount(secondAccount), 0);
}

void tst_MessageStore::unreadCounts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("counted");
    // Types 1 to 5 enter the seller's total. The types added below are stored and counted by type,
    // yet stay out of the total.
    for (int type : { 1, 2, 3, 4, 5 })
        QTest::addRow("type %d", type) << type << true;
    QTest::newRow("type 0") << 0 << false;
    QTest::newRow("type 6") << 6 << false;
    QTest::newRow("type 111") << 111 << false;
}

void tst_MessageStore::unreadCounts()
{
    QFETCH(int, type);
    QFETCH(bool, counted);
    QVERIFY(MessageBaseInfo::saveMessage(row("a", "1001", type)));
    QVERIFY(MessageBaseInfo::saveMessage(row("b", "1001", type)));
    // One more row of a different counted kind, type 2 when the tested type is 1 and type 1
    // otherwise, so the total has something left after the tested kind is marked read.
    QVERIFY(MessageBaseInfo::saveMessage(row("c", "1001", type == 1 ? 2 : 1)));
    QVERIFY(MessageBaseInfo::saveMessage(row("d", "1002", type)));
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType("1001", type), 2);
    // With type 3 the rows a, b and c make 3. With type 6 only c belongs to the total, which makes
    // 1, although the count by type above is still 2.
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), counted ? 3 : 1);
    QVERIFY(MessageBaseInfo::setMessageRead("1001", type));
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType("1001", type), 0);
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), 1);
    // The other seller's row of that kind is still unread.
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType("1002", type), 1);
}

void tst_MessageStore::pagesNewestFirst_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QStringList>("expected");
    // Fourteen dated rows n01 (oldest) to n14 (newest), then two whose time is no date.
    auto newest = [](int from, int count) {
        // The newest row is n14, so newest(6, 6) starts at 14 - 6 = n08 and ends at n03.
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QStringLiteral("n%1").arg(14 - from - i, 2, 10, QLatin1Char('0'));
        return out;
    };
    QTest::newRow("page 1 of 6") << 1 << 6 << newest(0, 6);
    QTest::newRow("page 2 of 6: the 7th to 12th newest") << 2 << 6 << newest(6, 6);
    // There are 16 rows of this seller and kind. Two full pages take 12, which leaves n02, n01 and
    // the two undated rows.
    QTest::newRow("page 3 of 6: the last dated, then the undated")
        << 3 << 6 << (newest(12, 2) << "bad1" << "bad2");
    QTest::newRow("past the end") << 4 << 6 << QStringList();
    // Pages are numbered from 1, and page 0 gives an empty list instead of the first page.
    QTest::newRow("page 0") << 0 << 6 << QStringList();
}

void tst_MessageStore::pagesNewestFirst()
{
    QFETCH(int, page);
    QFETCH(int, perPage);
    QFETCH(QStringList, expected);
    // Stored in an order that is not the time order.
    QVERIFY(MessageBaseInfo::saveMessage(row("bad1", "1001", 1, QStringLiteral("昨天"))));
    // The number is also the day, so n03 is dated 2016-03-03 and the expected order can be read
    // off the ids.
    for (int i : { 3, 11, 1, 14, 7, 2, 9, 13, 4, 12, 5, 10, 6, 8 })
        QVERIFY(MessageBaseInfo::saveMessage(
            row(QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0')), "1001", 1,
                QStringLiteral("2016-03-%1 09:30:00").arg(i, 2, 10, QLatin1Char('0')))));
    // Compared as plain text, "2016-13" is greater than "2016-03" and this row would come first.
    // It belongs at the end because the time is no real date.
    QVERIFY(MessageBaseInfo::saveMessage(row("bad2", "1001", 1, QStringLiteral("2016-13-45 99:00:00"))));
    // This row and the next are dated later than all the others, so either would head page 1 if
    // the kind or the seller were not filtered.
    QVERIFY(MessageBaseInfo::saveMessage(row("other kind", "1001", 2, QStringLiteral("2017-01-01 00:00:00"))));
    QVERIFY(MessageBaseInfo::saveMessage(row("other seller", "1002", 1, QStringLiteral("2017-01-01 00:00:00"))));
    // The sort below runs only when the sizes agree, so end() - 2 stays inside the list. It
    // settles the two undated rows and leaves the dated ones as they were returned.
    QStringList got = ids(MessageBaseInfo::getMessages("1001", 1, page, perPage));
    // The undated rows come last, in no set order among themselves.
    if (got.size() == expected.size() && expected.endsWith("bad2"))
        std::sort(got.end() - 2, got.end());
    QCOMPARE(got, expected);
}

void tst_MessageStore::latestAndReadById()
{
    // With no row of that kind the result tests as false, so callers must check it before using
    // it.
    QVERIFY(!MessageBaseInfo::getLatestMessage("1001", 4));
    QVERIFY(MessageBaseInfo::saveMessage(row("old", "1001", 4, "2016-01-02 00:00:00")));
    QVERIFY(MessageBaseInfo::saveMessage(row("new", "1001", 4, "2016-02-01 00:00:00")));
    // The newest row of the kind belongs to another seller and must not be returned as the latest
    // of 1001.
    QVERIFY(MessageBaseInfo::saveMessage(row("mine elsewhere", "1002", 4, "2016-05-01 00:00:00")));
    QCOMPARE(MessageBaseInfo::getLatestMessage("1001", 4)->messgeID, QStringLiteral("new"));
    // Marking by id reaches the row under whatever account it is.
    QVERIFY(row("mine elsewhere", "1001", 4).setMessageRead());
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType("1002", 4), 0);
    // The account in the row used for marking has no effect: both rows of 1001 are still unread.
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType("1001", 4), 2);
    QCOMPARE(MessageBaseInfo::getMessageByID("mine elsewhere")->isread, 1);
    QVERIFY(!MessageBaseInfo::getMessageByID("none"));
}

void tst_MessageStore::clearTakesOnlyTheSellersRows()
{
    QVERIFY(MessageBaseInfo::saveMessage(row("a", "1001", 1)));
    QVERIFY(MessageBaseInfo::saveMessage(row("b", "1002", 1)));
    QVERIFY(MessageBaseInfo::clearMessage("1001"));
    QVERIFY(!MessageBaseInfo::getMessageByID("a"));
    QVERIFY(MessageBaseInfo::getMessageByID("b"));
}

void tst_MessageStore::aClearedIdIsNotStoredAgain()
{
    QVERIFY(MessageLinkFromPush::storeNew(row("5001", "1001", 1)));
    QVERIFY(MessageLinkFromPush::storeNew(row("5002", "1002", 1)));
    QVERIFY(MessageBaseInfo::clearMessage("1001"));
    // Clearing deletes the rows and also remembers their ids; the row of 1002 was not cleared, so
    // its id is not remembered.
    QVERIFY(MessageBaseInfo::wasCleared("5001"));
    QVERIFY(!MessageBaseInfo::wasCleared("5002"));
    // The next fetch of the newest messages brings it again: it stays cleared, whoever it is for.
    QVERIFY(!MessageLinkFromPush::storeNew(row("5001", "1001", 1)));
    QVERIFY(!MessageLinkFromPush::storeNew(row("5001", "1003", 1)));
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), 0);
    QVERIFY(!MessageBaseInfo::getMessageByID("5001"));
    // Only the ids are blocked, not the seller: a message with a new id is stored as usual.
    QVERIFY(MessageLinkFromPush::storeNew(row("5003", "1001", 1)));
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), 1);
}

// A database made before cleared ids were kept: its messages stay; clearing works once the
// start-up has made the tables.
void tst_MessageStore::anEarlierDatabaseKeepsItsRows()
{
    // init() has already made the current tables, so the stores are renewed once more to build the
    // older layout by hand.
    TestSupport::freshStores();
    {
        MallDatabase db;
        QVERIFY(db.creatreTable(QStringLiteral(
            "CREATE TABLE tb_message (messgeID TEXT PRIMARY KEY NOT NULL, account TEXT, type INTEGER, "
            "desc TEXT, title TEXT, timestamp TEXT, icon TEXT, message TEXT, isread INTEGER)")));
    }
    // Saving needs the message table alone, so it works before the table of cleared ids exists.
    QVERIFY(MessageBaseInfo::saveMessage(row("a", "1001", 1)));
    // Without the table of cleared ids nothing is deleted: the messages would come back.
    QVERIFY(!MessageBaseInfo::clearMessage("1001"));
    QVERIFY(MessageBaseInfo::getMessageByID("a"));
    // Making the tables over an existing message table must add what is lacking and keep the rows,
    // hence the count of 1 below.
    QVERIFY(MessageBaseInfo::createDataTable());
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), 1);
    QVERIFY(MessageBaseInfo::clearMessage("1001"));
    QVERIFY(!MessageBaseInfo::getMessageByID("a"));
    QVERIFY(MessageBaseInfo::wasCleared("a"));
}

void tst_MessageStore::noSellerFindsNothing()
{
    // The table holds an unread row of type 1, so the zeros below are not simply those of an empty
    // table.
    QVERIFY(MessageBaseInfo::saveMessage(row("a", "", 1)));
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount(QString()), 0);
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType(QString(), 1), 0);
    QVERIFY(MessageBaseInfo::getMessages(QString(), 1, 1, 6).isEmpty());
    QVERIFY(!MessageBaseInfo::setMessageRead(QString(), 1));
    QVERIFY(!MessageBaseInfo::clearMessage(QString()));
    QVERIFY(MessageBaseInfo::getMessageByID("a"));
}

void tst_MessageStore::kindFields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("fields"); // content, messageTitle, action, link or orderNO/state

    QTest::newRow("market centre: every &nbps out")
        << 1 << R"({"title":"春季","content":"开始&nbps啦&nbps","imgurl":"u","action":"1","link":"l"})"
        << QStringList { "开始啦", "春季", "1", "l", "u" };
    // Only the &nbps mark is taken out of the content while the tags stay. Keys lacking in the
    // JSON, here link and imgurl, are expected as null strings.
    QTest::newRow("platform: HTML content kept, no picture")
        << 2 << R"({"title":"维护","content":"<p>23:00&nbps</p>","action":"0"})"
        << QStringList { "<p>23:00</p>", "维护", "0", QString(), QString() };
    QTest::newRow("new goods: a number as action is its text")
        << 3 << R"({"title":"新品","content":"c","action":7,"link":null})"
        << QStringList { "c", "新品", "7", QString(), QString() };
    QTest::newRow("order: id is the order number")
        << 4 << R"({"id":"201603020001","state":"2","action":"order","title":"发货","content":"已发货&nbps"})"
        << QStringList { "已发货", "发货", "order", "201603020001", "2" };
    // The four escaped spaces become one plain space and two U+3000 characters. Unlike the kinds
    // above, this one keeps the &nbps at the end.
    QTest::newRow("account: four escaped spaces, one space and two wide ones")
        << 5 << R"({"flag":"1","action":"wallet","title":"到账","content":"&amp;nbsp;&amp;nbsp;&amp;nbsp;&amp;nbsp;已到账&nbps"})"
        << QStringList { QStringLiteral(" \u3000\u3000已到账&nbps"), "到账", "wallet", QString(), QString() };
    QTest::newRow("a text that is no JSON leaves every field absent")
        << 2 << "正文不是 JSON {" << QStringList { QString(), QString(), QString(), QString(), QString() };
    // The text is valid JSON, but its top level is an array and not an object, so it yields no
    // fields either.
    QTest::newRow("a list is no body") << 4 << "[1,2]"
                                       << QStringList { QString(), QString(), QString(), QString(), QString() };
}

void tst_MessageStore::kindFields()
{
    QFETCH(int, type);
    QFETCH(QString, json);
    QFETCH(QStringList, fields);
    QStringList got;
    auto linked = [](const LinkedMessage &m) {
        return QStringList { m.content, m.messageTitle, m.action, m.link, m.imgurl };
    };
    switch (type) {
    case 1:
        got = linked(built<SalesColleageMessage>(type, json));
        break;
    case 2:
        got = linked(built<PlatformMessage>(type, json));
        break;
    case 3:
        got = linked(built<NewProductorMessage>(type, json));
        break;
    case 4: {
        const auto m = built<OrderMessage>(type, json);
        got = { m.content, m.messageTitle, m.action, m.orderNO, m.state };
        break;
    }
    // Type 5 is the one kind left in the data. Two null strings pad its three fields to the five
    // columns of the others.
    default: {
        const auto m = built<AccountMessage>(type, json);
        got = { m.content, m.messageTitle, m.action, QString(), QString() };
        break;
    }
    }
    // QCOMPARE takes a null and an empty QString as equal, so the loop below checks that
    // separately. A failure here leaves the function, so the loop never indexes a list of another
    // length.
    QCOMPARE(got, fields);
    // Absent stays absent (null), not an empty text.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(got.at(i).isNull(), fields.at(i).isNull());
}

void tst_MessageStore::flagFromTextNumberOrNull_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("expected");
    // The column holds raw JSON: with its quotes "9" is a text, while 3 in the next row is a
    // number.
    QTest::newRow("text") << R"("9")" << 9;
    QTest::newRow("number") << "3" << 3;
    QTest::newRow("null") << "null" << 0;
    QTest::newRow("missing") << QString() << 0;
    // Leading digits of a text are used and the rest dropped, giving 4. The fraction below is cut
    // and not rounded, so 2.9 gives 2.
    QTest::newRow("text with a tail") << R"("4级")" << 4;
    QTest::newRow("fraction") << "2.9" << 2;
    QTest::newRow("negative text") << R"("-1")" << -1;
    QTest::newRow("no number") << R"("高")" << 0;
    // 1e20 does not fit an int and gives 0, not a wrapped or clipped value.
    QTest::newRow("too large") << "1e20" << 0;
}

void tst_MessageStore::flagFromTextNumberOrNull()
{
    QFETCH(QString, flag);
    QFETCH(int, expected);
    // A null QString stands for a missing key. The four letters "null" are an ordinary string and
    // go into the JSON as its null literal.
    const QString json = flag.isNull() ? QStringLiteral("{\"title\":\"t\"}")
                                       : QStringLiteral("{\"title\":\"t\",\"flag\":%1}").arg(flag);
    QCOMPARE(built<NewProductorMessage>(3, json).flag, expected);
    QCOMPARE(built<AccountMessage>(5, json).flag, expected);
}

void tst_MessageStore::goodsSummaryOfANewGoodsMessage_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("goodsId");
    // Here entity is a text that holds JSON itself, so it has to be parsed a second time; the next
    // row gives the object directly. An expected id of 0 means that no summary is returned.
    QTest::newRow("entity a goods")
        << R"({"entity":"{\"good_id\":120001,\"good_no\":\"120001\",\"good_name\":\"绿茶\",\"sku_nums\":1}"})" << 120001;
    QTest::newRow("entity an object, not a text")
        << R"({"entity":{"good_id":120002,"good_name":"茶具","sku_nums":2}})" << 120002;
    QTest::newRow("no entity") << R"({"title":"t"})" << 0;
    QTest::newRow("entity not JSON") << R"({"entity":"绿茶"})" << 0;
    QTest::newRow("entity without its whole numbers") << R"({"entity":"{\"good_name\":\"绿茶\"}"})" << 0;
}

void tst_MessageStore::goodsSummaryOfANewGoodsMessage()
{
    QFETCH(QString, json);
    QFETCH(int, goodsId);
    const auto m = built<NewProductorMessage>(3, json);
    // Parsing the message does not read the entity yet. goodsInfo() stays empty until
    // getgoodsInfo() is first called.
    QVERIFY(!m.goodsInfo());
    const auto goods = m.getgoodsInfo();
    QCOMPARE(goods != nullptr, goodsId != 0);
    if (goods) {
        QCOMPARE(goods->good_id, goodsId);
        QCOMPARE(m.getgoodsInfo().get(), goods.get()); // read once and kept
    }
}

void tst_MessageStore::displayRecordOfEachKind()
{
    auto order = built<OrderMessage>(4, R"({"id":"201603020001","state":"2","title":"发货","content":"c"})");
    // Set by hand because built() leaves the row unread; isRead in the display record must follow
    // it.
    order.isread = 1;
    const OrderMessageFromPush o = OrderMessageFromPush::fromMessage(order);
    QCOMPARE(o.title, QStringLiteral("发货")); // the body's title, not the row's
    QCOMPARE(o.orderNO, QStringLiteral("201603020001"));
    QCOMPARE(o.state, QStringLiteral("2"));
    // Description and time are not in the JSON, so they come from the row.
    QCOMPARE(o.desc, QStringLiteral("说明"));
    QCOMPARE(o.timestamp, QStringLiteral("2016-03-01 10:00:00"));
    QVERIFY(o.isRead);
    QVERIFY(o.type.isNull());
    const OrderMessageFromPush n = OrderMessageFromPush::fromMessage(
        built<NewProductorMessage>(3, R"({"title":"新品","imgurl":"u","link":"l"})"));
    QCOMPARE(n.imgurl, QStringLiteral("u"));
    QCOMPARE(n.link, QStringLiteral("l"));
    QVERIFY(n.orderNO.isNull());
    QVERIFY(!n.isRead);
}

void tst_MessageStore::aDatabaseThatCannotBeUsed()
{
    QVERIFY(MessageBaseInfo::saveMessage(row("a", "1001", 1)));
    // Open connections are closed first so that the calls below have to open the overwritten file.
    MallDatabase::closeThreadConnections();
    // The file is overwritten with bytes that are no database.
    QFile file(MallDatabase::getDatabasePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    // QFile buffers its writes; closing puts the bytes on disk before the store is used again.
    file.close();
    // Reads answer a failed database just as they answer an empty one, with 0, an empty list or
    // nothing. Writes report it by returning false.
    QCOMPARE(MessageBaseInfo::getAllUnreadMessageCount("1001"), 0);
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType("1001", 1), 0);
    QVERIFY(MessageBaseInfo::getMessages("1001", 1, 1, 6).isEmpty());
    QVERIFY(!MessageBaseInfo::getLatestMessage("1001", 1));
    QVERIFY(!MessageBaseInfo::getMessageByID("a"));
    QVERIFY(!MessageBaseInfo::saveMessage(row("b", "1001", 1)));
    QVERIFY(!MessageBaseInfo::setMessageRead("1001", 1));
    QVERIFY(!MessageLinkFromPush::storeNew(row("c", "1001", 1)));
}

void tst_MessageStore::aMegabyteOfText()
{
    // 1,048,576 characters, each taking three bytes in UTF-8, so the stored text is over 3 MB. The
    // equal length at the end shows that nothing was cut on the way.
    const QString content = QString(1024 * 1024, QChar(u'字'));
    const QString json = QStringLiteral("{\"title\":\"长\",\"content\":\"%1\"}").arg(content);
    QVERIFY(MessageBaseInfo::saveMessage(row("big", "1001", 2, "2016-03-01 10:00:00", json)));
    const QList<MessageBaseInfo> page = MessageBaseInfo::getMessages("1001", 2, 1, 6);
    QCOMPARE(page.size(), 1);
    PlatformMessage m;
    m.initMessage(page.first());
    QCOMPARE(m.content.size(), content.size());
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included
// below.
MALL_TEST_MAIN(tst_MessageStore)
#include "tst_MessageStore.moc"
