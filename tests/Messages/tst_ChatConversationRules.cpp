// The socket chat page's rows without the page: a page of stored messages turned oldest first
// with sides, avatars and time labels, the filter of rows already shown, the greeting row, and
// the reading of the send service's answer.
#include "ChatRecords.h"
#include "DeviceZone.h"
#include "TestMain.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Messages/ChatConversationRules.h"

#include <QTest>

namespace {

// The page's own account is 1001, so a stored record sent by 1001 becomes an Own bubble with the
// own icon and one sent by 1002 a Partner bubble. The two icon addresses differ so that a swapped
// side shows up in the icon checks as well.
ChatConversationRules::Sides chatSides()
{
    ChatConversationRules::Sides s;
    s.from = QStringLiteral("1001");
    s.ownIcon = QStringLiteral("http://127.0.0.1/own.png");
    s.partnerIcon = QStringLiteral("http://127.0.0.1/partner.png");
    s.screenWidth = 375;
    return s;
}

} // namespace

// Test data columns travel as QVariant, so the optional type must be known to the meta-type system
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(std::optional<QString>)

class tst_ChatConversationRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pageRunsOldestFirstWithSidesAndLabels();
    void rowsAlreadyShownAreLeftOut();
    void greetingIsAPartnerBubbleWithoutLabel();
    void sendReply_data();
    void sendReply();
};

// Runs before each test function and each data row. The fixed instant, 04:00 UTC on 24 March 2016,
// is 12:00 in Shanghai, which makes the messages of that date "今天" whatever day the test runs.
void tst_ChatConversationRules::init()
{
    Kit::Clock::setNow(QDateTime(QDate(2016, 3, 24), QTime(4, 0), QTimeZone::utc()));
}

// Gives the real clock back even after a failed check, so that no fixed time leaks into what runs
// next.
void tst_ChatConversationRules::cleanup()
{
    Kit::Clock::useSystemClock();
}

void tst_ChatConversationRules::pageRunsOldestFirstWithSidesAndLabels()
{
    // The label rule works on local times, so the zone has to be in force before the rows are
    // built.
    DeviceZone zone("Asia/Shanghai");
    // As the table gives them: newest first.
    const QList<ReceiveMessage> page{
        chatRecord("5", "1002", "1001", "2016-03-24 10:40:01", "五"),
        chatRecord("4", "1001", "1002", "2016-03-24 10:30:00", "四"),
        chatRecord("3", "1002", "1001", "2016-03-24 10:20:00", "三"),
        chatRecord("2", "1001", "1002", "2016-03-24 10:05:00", "二"),
        chatRecord("1", "1002", "1001", "2016-03-24 10:00:00", "一"),
    };
    // Starts empty, meaning that no bubble stands before this page; the oldest row therefore gets
    // a label. rowsOfPage takes it by reference and moves it on with the rows it builds.
    QString previous;
    const QList<ChartCellFrame> rows = ChatConversationRules::rowsOfPage(page, chatSides(), previous);
    QStringList texts;
    QList<bool> labels;
    QList<int> sides;
    // Three parallel lists are filled from the finished rows, so a wrong order, label or side is
    // reported with the whole sequence. An empty time frame is how a row says that it has no
    // label.
    for (const ChartCellFrame &row : rows) {
        texts << row.message().content;
        labels << !row.timeF().isEmpty();
        sides << row.message().messageType;
    }
    QCOMPARE(texts, (QStringList{"一", "二", "三", "四", "五"}));
    // 10:05 is 5 min after, 10:20 is 15, 10:30 exactly 600 s, 10:40:01 one second more.
    QCOMPARE(labels, (QList<bool>{true, false, true, false, true}));
    QCOMPARE(sides, (QList<int>{ChartMessage::Partner, ChartMessage::Own, ChartMessage::Partner,
                                ChartMessage::Own, ChartMessage::Partner}));
    QCOMPARE(rows.at(0).message().icon, chatSides().partnerIcon);
    QCOMPARE(rows.at(1).message().icon, chatSides().ownIcon);
    // The record stored first comes out first with its id and its own icon still attached: the
    // reversal moves whole rows, not just their texts.
    QCOMPARE(rows.at(0).message().msgID, QStringLiteral("1"));
    QCOMPARE(rows.at(0).message().time, QStringLiteral("今天 10:00"));
    // The variable ends on the time of the newest row, so a bubble added later at the bottom is
    // measured against 10:40:01.
    QCOMPARE(previous, QStringLiteral("2016-03-24 10:40:01"));
    // The bubble is 40 pt wider and 25 pt higher than its text.
    const QSizeF t = ShareMethod::sizeWithString(QStringLiteral("一"), Kit::systemFont(16), 180, 1e6);
    QCOMPARE(rows.at(0).contentF().size(), QSizeF(t.width() + 40, t.height() + 25));
}

void tst_ChatConversationRules::rowsAlreadyShownAreLeftOut()
{
    const QList<ReceiveMessage> page{
        chatRecord("12", "1002", "1001", "2016-03-23 09:30:00"),
        chatRecord("11", "1002", "1001", "2016-03-23 09:00:00"),
    };
    // Only rows that are really built count for the time carried on. Id 12 is left out, so the
    // value ends at 09:00:00 from id 11 and not at 09:30:00.
    QString previous;
    const QList<ChartCellFrame> rows
        = ChatConversationRules::rowsOfPage(page, chatSides(), previous, {QStringLiteral("12")});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().message().msgID, QStringLiteral("11"));
    QCOMPARE(previous, QStringLiteral("2016-03-23 09:00:00"));
    // With both ids known the page yields nothing, which is an ordinary result: a caller has to
    // cope with an empty list after asking for an older page.
    QVERIFY(ChatConversationRules::rowsOfPage(page, chatSides(), previous,
                                              {QStringLiteral("11"), QStringLiteral("12")})
                .isEmpty());
}

void tst_ChatConversationRules::greetingIsAPartnerBubbleWithoutLabel()
{
    // The id passed in is the millisecond text of the fixed clock, 1458792000 s being 04:00 UTC.
    // It comes back unchanged as the row's id, while the row's time is the bare word for today
    // without hours and minutes.
    const ChartCellFrame greeting
        = ChatConversationRules::greetingRow(QStringLiteral("您好！"), QStringLiteral("1458792000000"), chatSides());
    QCOMPARE(greeting.message().messageType, int(ChartMessage::Partner));
    QCOMPARE(greeting.message().time, QStringLiteral("今天"));
    QCOMPARE(greeting.message().icon, chatSides().partnerIcon);
    QCOMPARE(greeting.message().msgID, QStringLiteral("1458792000000"));
    QVERIFY(greeting.timeF().isEmpty());
    // Partner bubbles have their avatar at the left edge, 10 points in.
    QCOMPARE(greeting.iconF().x(), 10.0);
}

void tst_ChatConversationRules::sendReply_data()
{
    QTest::addColumn<std::optional<QString>>("reply");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("time");
    // Wraps the text in a filled optional. That keeps an empty body apart from no answer at all,
    // which is the unfilled optional; both must read as not sent.
    const auto body = [](const char *text) { return std::optional<QString>(QString::fromUtf8(text)); };
    // 1458784800 s is 02:00 UTC, so the expected text is 10:00 at UTC+8, and the 999 ms are cut
    // off rather than rounded up to the next second.
    QTest::newRow("stored") << body(R"({"code":200,"data":{"id":"1050001","createTime":"1458784800999"}})")
                            << true << "1050001" << "2016-03-24 10:00:00";
    QTest::newRow("code as text, id as number")
        << body(R"({"code":"200","data":{"id":77,"createTime":"0"}})") << true << "77"
        << "1970-01-01 08:00:00";
    QTest::newRow("no answer") << std::optional<QString>() << false << "" << "";
    QTest::newRow("refused") << body(R"({"code":500,"message":"busy"})") << false << "" << "";
    QTest::newRow("not JSON") << body("<html>bad gateway</html>") << false << "" << "";
    QTest::newRow("a list") << body("[200]") << false << "" << "";
    // Code 200 alone does not make a message sent: without the id there would be nothing to store
    // the row under.
    QTest::newRow("200 without id") << body(R"({"code":200,"data":{"createTime":"1458784800000"}})")
                                    << false << "" << "";
    QTest::newRow("empty body") << body("") << false << "" << "";
}

void tst_ChatConversationRules::sendReply()
{
    QFETCH(std::optional<QString>, reply);
    QFETCH(bool, sent);
    const auto read = ChatConversationRules::readSendReply(reply);
    QCOMPARE(bool(read), sent);
    // The id and time columns are compared only for an answer that was read, so their cells in the
    // failing rows carry no expectation.
    if (read) {
        QTEST(read->id, "id");
        QTEST(read->time, "time");
    }
}

MALL_TEST_MAIN(tst_ChatConversationRules)
#include "tst_ChatConversationRules.moc"
