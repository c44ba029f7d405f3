/*
 * Checks the helper rules behind the stored-message lists with small hand-made inputs and exact
 * expected results. The paging tests go through the local message table: init prepares the stores
 * and creates the table, storeRow writes records, and a StoredMessagePaging object reads them
 * back, compared by id through idsOf. The other tests hand the values of a data row straight to a
 * static rule function and store nothing first. QtTest runs init again before each data row, so no
 * row depends on what an earlier one saved.
 */
#include "Common/Money.h"
#include "DeviceZone.h"
#include "Messages/AccountInformRules.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/OrderMessageFromPush.h"
#include "Messages/OrderMessageListRules.h"
#include "Messages/StoredMessageListRules.h"
#include "Messages/StoredMessagePaging.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QtTest>

// The plain rules of the stored-message lists: paging over the local table, row heights,
// the account page of a flag, the order look-up of an order message and the order card's texts.
class tst_StoredMessageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // QtTest pairs a test with its rows by name: the slot ending in _data fills the table that the
    // slot without the suffix then reads with QFETCH. Rename both together, or the test loses its
    // rows.
    void pagingOverSevenMessages_data();
    void pagingOverSevenMessages();
    void pagingKeepsToTheSellerAndKind();
    void rowHeights_data();
    void rowHeights();
    void accountPageOfFlag_data();
    void accountPageOfFlag();
    void orderQuery_data();
    void orderQuery();
    void dayOfServerDate_data();
    void dayOfServerDate();
    void amountTexts_data();
    void amountTexts();
};

namespace {

// Saves one message dated to the given day of March 2016. When saving fails, QVERIFY leaves only
// this helper: the test is marked as failed, but its remaining lines still run.
void storeRow(const QString &id, const QString &account, int type, int day)
{
    MessageBaseInfo r;
    r.messgeID = id;
    r.account = account;
    r.type = type;
    r.title = QStringLiteral("标题 ") + id;
    // The day is padded to two digits, so 7 gives "2016-03-07 10:00:00". Unpadded days would stop
    // sorting as text in date order from the tenth on.
    r.timestamp = QStringLiteral("2016-03-%1 10:00:00").arg(day, 2, 10, QLatin1Char('0'));
    QVERIFY(MessageBaseInfo::saveMessage(r));
}

// Keeps the order of the list, so a single comparison of the result checks which messages came
// back, how many there are and how they are sorted.
QStringList idsOf(const QList<MessageBaseInfo> &list)
{
    QStringList out;
    for (const MessageBaseInfo &r : list)
        out << r.messgeID;
    return out;
}

} // namespace

void tst_StoredMessageRules::init()
{
    TestSupport::freshStores();
    QVERIFY(MessageBaseInfo::createDataTable());
}

void tst_StoredMessageRules::pagingOverSevenMessages_data()
{
    QTest::addColumn<int>("type");
    for (int type : { 1, 2, 3, 4, 5 })
        QTest::addRow("type %d", type) << type;
}

// Seven messages split into a page of six and a page of one, newest first: days 7 to 2, then day
// 1. Ids rise with the days, so the expected ids simply count down.
void tst_StoredMessageRules::pagingOverSevenMessages()
{
    QFETCH(int, type);
    for (int day = 1; day <= 7; ++day)
        storeRow(QString::number(1040000 + day), QStringLiteral("1195"), type, day);
    StoredMessagePaging paging(type);
    const QList<MessageBaseInfo> first = paging.reload(QStringLiteral("1195"));
    QCOMPARE(idsOf(first), QStringList({ "1040007", "1040006", "1040005", "1040004", "1040003", "1040002" }));
    QCOMPARE(paging.currentPage(), 1);
    QCOMPARE(idsOf(paging.nextPage(QStringLiteral("1195"))), QStringList({ "1040001" }));
    QCOMPARE(paging.currentPage(), 2);
    // Asking beyond the last message gives an empty page, yet the page number still moves on: 3
    // after the first empty answer, 4 after the second.
    QVERIFY(paging.nextPage(QStringLiteral("1195")).isEmpty());
    QCOMPARE(paging.currentPage(), 3);
    QVERIFY(paging.nextPage(QStringLiteral("1195")).isEmpty());
    QCOMPARE(paging.currentPage(), 4);
    QCOMPARE(idsOf(paging.reload(QStringLiteral("1195"))), idsOf(first));
    QCOMPARE(paging.currentPage(), 1);
    // After a reload the next page is page 2 again.
    QCOMPARE(idsOf(paging.nextPage(QStringLiteral("1195"))), QStringList({ "1040001" }));
}

// Of the three records one matches both filters; the second belongs to another account and the
// third has another type. Each filter therefore has one record to keep out.
void tst_StoredMessageRules::pagingKeepsToTheSellerAndKind()
{
    storeRow("1040101", "1195", 4, 1);
    storeRow("1040102", "1196", 4, 2);
    storeRow("1040103", "1195", 5, 3);
    StoredMessagePaging paging(4);
    QCOMPARE(idsOf(paging.reload("1195")), QStringList({ "1040101" }));
    // Without an account the page is empty, although messages of type 4 are stored.
    QVERIFY(paging.reload(QString()).isEmpty());
}

void tst_StoredMessageRules::rowHeights_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("imgurl");
    QTest::addColumn<QString>("content");
    QTest::addColumn<double>("fitted");
    QTest::addColumn<double>("height");
    // The expected heights are sums: 66 for the bare row, 155 more for a picture at the tested
    // width, plus the fitted height of the content. A picture with content fitted to 48 gives 66 +
    // 155 + 48 = 269.
    const int content = int(StoredMessageListRules::Card::Content);
    const int order = int(StoredMessageListRules::Card::Order);
    QTest::newRow("neither picture nor content") << content << "" << "" << 0.0 << 66.0;
    // Text made of white space counts as missing, so the fitted height of 40 is left out and the
    // row stays at 66.
    QTest::newRow("blank picture and content") << content << "  " << " \n" << 40.0 << 66.0;
    QTest::newRow("picture, no content") << content << "http://img/x.png" << "" << 80.0 << 221.0;
    QTest::newRow("picture, content before the card") << content << "http://img/x.png" << "<p>a</p>" << 0.0 << 221.0;
    QTest::newRow("picture, content loading") << content << "http://img/x.png" << "<p>a</p>" << 1.0 << 222.0;
    QTest::newRow("picture, content fitted") << content << "http://img/x.png" << "<p>a</p>" << 48.0 << 269.0;
    QTest::newRow("content fitted, no picture") << content << "" << "<p>a</p>" << 48.0 << 114.0;
    QTest::newRow("order card before it exists") << order << "" << "<p>a</p>" << 0.0 << 66.0;
    QTest::newRow("order card fitted") << order << "" << "<p>a</p>" << 48.0 << 114.0;
    // An order card takes its fitted height even when the content is empty: 66 + 8 = 74. A content
    // card with empty content ignores that height.
    QTest::newRow("order card of an empty page") << order << "" << "" << 8.0 << 74.0;
    QTest::newRow("order card ignores a picture") << order << "http://img/x.png" << "" << 0.0 << 66.0;
}

void tst_StoredMessageRules::rowHeights()
{
    QFETCH(int, card);
    QFETCH(QString, imgurl);
    QFETCH(QString, content);
    QFETCH(double, fitted);
    QFETCH(double, height);
    OrderMessageFromPush record;
    record.imgurl = imgurl;
    record.content = content;
    QCOMPARE(StoredMessageListRules::rowHeight(StoredMessageListRules::Card(card), record, 320, fitted), height);
}

void tst_StoredMessageRules::accountPageOfFlag_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("page");
    using P = AccountInformRules::Page;
    QTest::newRow("1 red packets") << 1 << int(P::RedPackets);
    QTest::newRow("2 coupons") << 2 << int(P::Coupons);
    QTest::newRow("3 subsidy") << 3 << int(P::Subsidy);
    QTest::newRow("4 revenue") << 4 << int(P::Revenue);
    QTest::newRow("5 prizes") << 5 << int(P::Prizes);
    QTest::newRow("9 pocket money") << 9 << int(P::PocketMoney);
    // Flags without a page, among them the gap from 6 to 8 and a negative value, lead to Nothing.
    QTest::newRow("0 nothing") << 0 << int(P::Nothing);
    QTest::newRow("6 nothing") << 6 << int(P::Nothing);
    QTest::newRow("7 nothing") << 7 << int(P::Nothing);
    QTest::newRow("8 nothing") << 8 << int(P::Nothing);
    QTest::newRow("-1 nothing") << -1 << int(P::Nothing);
}

void tst_StoredMessageRules::accountPageOfFlag()
{
    QFETCH(int, flag);
    QFETCH(int, page);
    QCOMPARE(int(AccountInformRules::pageForFlag(flag)), page);
    // The name must be empty exactly when the page is 0, so this check leans on Nothing having the
    // value 0 in the enum.
    QCOMPARE(AccountInformRules::pageName(AccountInformRules::pageForFlag(flag)).isEmpty(), page == 0);
}

void tst_StoredMessageRules::orderQuery_data()
{
    QTest::addColumn<QVariant>("seller");
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<bool>("sent");
    QTest::newRow("seller and number") << QVariant(1195) << "1040201" << true;
    QTest::newRow("no number") << QVariant(1195) << QString() << false;
    QTest::newRow("empty number") << QVariant(1195) << "" << false;
    QTest::newRow("blank number") << QVariant(1195) << "  " << false;
    QTest::newRow("no seller") << QVariant() << "1040201" << false;
    QTest::newRow("empty seller") << QVariant(QString()) << "1040201" << false;
}

void tst_StoredMessageRules::orderQuery()
{
    QFETCH(QVariant, seller);
    QFETCH(QString, orderNo);
    QFETCH(bool, sent);
    // The query is optional: a blank order number or a missing seller gives no value at all, not a
    // query with empty fields.
    const std::optional<QVariantMap> query = OrderMessageListRules::orderQuery(seller, orderNo);
    QCOMPARE(query.has_value(), sent);
    // Rows without a query stop here, since the lines below dereference the optional.
    if (!sent)
        return;
    QCOMPARE(query->value("seller_id"), seller);
    QCOMPARE(query->value("state"), QVariant(QString("")));
    QCOMPARE(query->value("order_no").toString(), orderNo);
    QCOMPARE(query->value("dataFrom").toInt(), 1);
    QCOMPARE(query->value("dataLength").toInt(), 1);
    // The size closes the list of keys: besides the five compared above, no other entry may slip
    // into the query.
    QCOMPARE(query->size(), 5);
}

void tst_StoredMessageRules::dayOfServerDate_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("createTime");
    QTest::addColumn<QString>("day");
    // 2016-03-04 16:30:00.999 UTC: 5 March in Beijing, still 4 March in New York; the day shown
    // is Beijing's.
    QTest::newRow("Shanghai") << QByteArray("Asia/Shanghai") << "/Date(1457109000999)/" << "2016.03.05";
    QTest::newRow("New York") << QByteArray("America/New_York") << "/Date(1457109000999)/" << "2016.03.05";
    QTest::newRow("New York, just before Beijing's midnight") << QByteArray("America/New_York") << "/Date(1457107199999)/"
                                                              << "2016.03.04";
    // The last millisecond before midnight in Shanghai stays on the 4th: whole seconds only.
    QTest::newRow("Shanghai, just before midnight") << QByteArray("Asia/Shanghai") << "/Date(1457107199999)/" << "2016.03.04";
    // The text holds digits but not the server's /Date(...)/ form, and so gives an empty day.
    QTest::newRow("no number") << QByteArray("Asia/Shanghai") << "2016-03-05" << "";
    QTest::newRow("empty") << QByteArray("Asia/Shanghai") << "" << "";
}

void tst_StoredMessageRules::dayOfServerDate()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, createTime);
    QFETCH(QString, day);
    // Set before the call and kept as a named local, so the object lives until the function ends;
    // an unnamed temporary would be destroyed at the end of its own statement.
    DeviceZone inZone(zone);
    QCOMPARE(OrderMessageListRules::dayOfServerDate(createTime), day);
}

void tst_StoredMessageRules::amountTexts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("sixPlaces");
    QTest::newRow("twelve and a half") << 12.5 << "12.500000";
    QTest::newRow("zero") << 0.0 << "0.000000";
    QTest::newRow("a tenth, exactly") << 0.1 << "0.100000";
    QTest::newRow("cents") << 1999.99 << "1999.990000";
    QTest::newRow("refund") << -3.05 << "-3.050000";
}

void tst_StoredMessageRules::amountTexts()
{
    QFETCH(double, amount);
    QFETCH(QString, sixPlaces);
    QCOMPARE(OrderMessageListRules::amountText(amount), sixPlaces);
    // The yuan text shows two decimals, so the expected text is the six-place text without its
    // last four characters: "12.500000" becomes "12.50". This cuts and does not round, so a new
    // row needs an amount with at most two decimals.
    QCOMPARE(OrderMessageListRules::yuanText(*Money::fromDouble(amount)),
             QStringLiteral("人民币 %1元").arg(sixPlaces.left(sixPlaces.size() - 4)));
}

MALL_TEST_MAIN(tst_StoredMessageRules)
#include "tst_StoredMessageRules.moc"
