// The share-task list's rules: the reward text of every (amount type, reward type) pair with
// exact amounts, the highlighted figure, the remaining-count rule, the end time in the device's
// zone, what a reply does to the list, and the addresses a tapped task opens.
#include "TestMain.h"

#include "Promotion/Models/ShareTaskModel.h"
#include "Promotion/ShareTaskRules.h"

#include <QJsonDocument>
#include <QtTest>

#include <ctime>

namespace {

// Checks the share-task rules as plain functions, with no page or server involved. Most tests
// write a task as JSON, and this helper wraps it in a one-element list and sends it through
// ShareTaskModel's own parser, so field conversion is covered along with the rule. Text that does
// not parse yields a default model, which then shows up as a wrong expected value rather than a
// crash. The reply test hands its JSON straight to readListReply, and the end-time test swaps the
// process's time zone around a single call.
ShareTaskModel shareTaskFromJson(const QByteArray &json)
{
    const auto list = ShareTaskModel::listFromData(QJsonDocument::fromJson("[" + json + "]").toVariant());
    return list && !list->isEmpty() ? *list->first() : ShareTaskModel();
}

// The device's zone for one row; the previous zone comes back afterwards.
class ShareTaskZone
{
public:
    // The old TZ is read in the initializer list, before the body overwrites it.
    explicit ShareTaskZone(const QByteArray &zone)
        : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library take up the new TZ at once instead of keeping the zone it read
        // earlier.
        tzset();
    }
    // Restoring in the destructor also covers a failing QCOMPARE, which returns from the test
    // early.
    ~ShareTaskZone()
    {
        qputenv("TZ", m_previous);
        tzset();
    }

private:
    QByteArray m_previous;
};

} // namespace

class tst_ShareTaskRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rewardTextByPair_data();
    void rewardTextByPair();
    void highlightedFigure_data();
    void highlightedFigure();
    void remainingCount_data();
    void remainingCount();
    void endTimeInBeijingTime_data();
    void endTimeInBeijingTime();
    void replyToTheList_data();
    void replyToTheList();
    void addressesLoseTheirEscapes();
};

void tst_ShareTaskRules::rewardTextByPair_data()
{
    QTest::addColumn<QByteArray>("task");
    QTest::addColumn<QString>("text");
    // With reward type 1 the amount is red_amount, 0.5 shown as 0.50; the reward_total of 9 is
    // there to be ignored.
    QTest::newRow("red packet, share only")
        << QByteArray(R"({"amount_type":1,"reward_type":1,"red_amount":0.5,"reward_total":9})") << "分享奖励0.50元红包";
    // With reward type 2 the sharer's figure is reward_total (1.20) and the friend's is the amount
    // field of the kind, here red_amount (0.30). The virtual_amount of 7 must not appear.
    QTest::newRow("red packet, two rewards")
        << QByteArray(R"({"amount_type":1,"reward_type":2,"reward_total":1.2,"red_amount":0.3,"virtual_amount":7})")
        << "分享奖励1.20元红包（好友首次打开奖励0.30元红包）";
    QTest::newRow("pocket money, share only reads red_amount")
        << QByteArray(R"({"amount_type":2,"reward_type":1,"red_amount":2,"virtual_amount":5})") << "分享奖励2.00元私房钱";
    // Nine significant digits catch a loss of precision: a 32-bit float would hold 1234567.875 and
    // print 1234567.88.
    QTest::newRow("pocket money, two rewards exact to the fen")
        << QByteArray(R"({"amount_type":2,"reward_type":2,"reward_total":1234567.89,"virtual_amount":0.66,"red_amount":3})")
        << "分享奖励1234567.89元私房钱（好友首次打开奖励0.66元私房钱）";
    QTest::newRow("points, share only, whole")
        << QByteArray(R"({"amount_type":3,"reward_type":1,"red_amount":50})") << "分享奖励50积分";
    // A tie goes to the even neighbour, so 10.5 becomes 10, where rounding half up would give 11.
    QTest::newRow("points, half to even") << QByteArray(R"({"amount_type":3,"reward_type":1,"red_amount":10.5})")
                                          << "分享奖励10积分";
    // The two figures are formatted differently: the sharer's points are whole (30), while the
    // friend's keep two decimals and the extra 元 (10.00元积分).
    QTest::newRow("points, two rewards")
        << QByteArray(R"({"amount_type":3,"reward_type":2,"reward_total":30,"integral_amount":10})")
        << "分享奖励30积分（好友首次打开奖励10.00元积分）";
    QTest::newRow("amounts as texts") << QByteArray(R"({"amount_type":"1","reward_type":"1","red_amount":"0.10"})")
                                      << "分享奖励0.10元红包";
    QTest::newRow("amount null reads 0") << QByteArray(R"({"amount_type":1,"reward_type":1,"red_amount":null})")
                                         << "分享奖励0.00元红包";
    QTest::newRow("amount a word reads 0") << QByteArray(R"({"amount_type":2,"reward_type":1,"red_amount":"abc"})")
                                           << "分享奖励0.00元私房钱";
    // An unknown type on either side of the pair gives an empty text, not a partial one, and
    // missing types count as unknown.
    QTest::newRow("unknown amount type") << QByteArray(R"({"amount_type":4,"reward_type":1,"red_amount":1})") << "";
    QTest::newRow("unknown reward type") << QByteArray(R"({"amount_type":1,"reward_type":3,"red_amount":1})") << "";
    QTest::newRow("no types") << QByteArray(R"({"red_amount":1})") << "";
}

void tst_ShareTaskRules::rewardTextByPair()
{
    QFETCH(QByteArray, task);
    QFETCH(QString, text);
    QCOMPARE(ShareTaskRules::rewardText(shareTaskFromJson(task)), text);
}

// The figure comes from the total field of the task's kind: red_total for amount type 1,
// virtual_total for 2, integral_total for 3. It exists only with reward type 2.
void tst_ShareTaskRules::highlightedFigure_data()
{
    QTest::addColumn<QByteArray>("task");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<bool>("inText");
    QTest::newRow("red packet total")
        << QByteArray(R"({"amount_type":1,"reward_type":2,"reward_total":1.2,"red_amount":0.3,"red_total":1.2})") << "1.20" << true;
    QTest::newRow("pocket money total, exact")
        << QByteArray(R"({"amount_type":2,"reward_type":2,"reward_total":1234567.89,"virtual_total":1234567.89})")
        << "1234567.89" << true;
    // integral_total is formatted as 99.00, but the text holds 30 and 10.00, so there is a figure
    // with nothing to highlight.
    QTest::newRow("points total not in the text")
        << QByteArray(R"({"amount_type":3,"reward_type":2,"reward_total":30,"integral_amount":10,"integral_total":99})")
        << "99.00" << false;
    // Amount type 1 looks for red_total, which is absent; the virtual_total of 1 is no substitute.
    QTest::newRow("figure of another kind is not read")
        << QByteArray(R"({"amount_type":1,"reward_type":2,"reward_total":1,"virtual_total":1})") << "" << false;
    QTest::newRow("absent") << QByteArray(R"({"amount_type":2,"reward_type":2,"reward_total":1})") << "" << false;
    QTest::newRow("share only: none") << QByteArray(R"({"amount_type":1,"reward_type":1,"red_amount":1,"red_total":1})")
                                      << "" << false;
}

void tst_ShareTaskRules::highlightedFigure()
{
    QFETCH(QByteArray, task);
    QFETCH(QString, figure);
    QFETCH(bool, inText);
    const ShareTaskModel model = shareTaskFromJson(task);
    QCOMPARE(ShareTaskRules::highlightFigure(model), figure);
    // QString::contains is true for an empty string, so without the isEmpty check the rows with no
    // figure would count as found.
    QCOMPARE(!figure.isEmpty() && ShareTaskRules::rewardText(model).contains(figure), inText);
}

// The counter is hidden when no shares are left or when share_total equals reward_total. Its text
// is built in both cases, so a hidden counter still reads, for example, 剩余次数：7.
void tst_ShareTaskRules::remainingCount_data()
{
    QTest::addColumn<QByteArray>("task");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("text");
    QTest::newRow("shares left") << QByteArray(R"({"surplus_number":3,"share_total":10,"reward_total":1})") << false
                                 << "剩余次数：3";
    QTest::newRow("none left") << QByteArray(R"({"surplus_number":0,"share_total":10,"reward_total":1})") << true
                               << "剩余次数：0";
    QTest::newRow("totals equal") << QByteArray(R"({"surplus_number":7,"share_total":30,"reward_total":30})") << true
                                  << "剩余次数：7";
    // Totals are compared by value, not as written: the text "30.00" equals the number 30.
    QTest::newRow("totals equal as number and text")
        << QByteArray(R"({"surplus_number":7,"share_total":"30.00","reward_total":30})") << true << "剩余次数：7";
    // The comparison keeps the decimals; 30.01 cut to a whole number would equal 30 and hide the
    // counter.
    QTest::newRow("totals a fen apart") << QByteArray(R"({"surplus_number":7,"share_total":30.01,"reward_total":30})")
                                        << false << "剩余次数：7";
    QTest::newRow("count as text") << QByteArray(R"({"surplus_number":"4","share_total":1})") << false << "剩余次数：4";
    // A missing count reads as 0 and therefore hides the counter.
    QTest::newRow("no count") << QByteArray(R"({"share_total":1})") << true << "剩余次数：0";
}

void tst_ShareTaskRules::remainingCount()
{
    QFETCH(QByteArray, task);
    QFETCH(bool, hidden);
    QFETCH(QString, text);
    const ShareTaskModel model = shareTaskFromJson(task);
    QCOMPARE(ShareTaskRules::counterHidden(model), hidden);
    QCOMPARE(ShareTaskRules::countText(model), text);
}

void tst_ShareTaskRules::endTimeInBeijingTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QString>("shown");
    // 2027-12-31 20:00:59.999 in Beijing.
    const QString end = QStringLiteral("/Date(1830254459999)/");
    // Seconds are cut, not rounded: 20:00:59.999 stays 20:00.
    QTest::newRow("Beijing") << QByteArray("Asia/Shanghai") << end << "2027-12-31 20:00";
    // Beijing time in every zone.
    QTest::newRow("New York") << QByteArray("America/New_York") << end << "2027-12-31 20:00";
    // The same instant is 12:00 in UTC, so a conversion through the device's zone would fail here.
    QTest::newRow("GMT") << QByteArray("UTC") << end << "2027-12-31 20:00";
    // The suffix does not shift the time again; adding eight hours once more would give 04:00 on
    // the next day.
    QTest::newRow("zone suffix") << QByteArray("Asia/Shanghai") << QStringLiteral("/Date(1830254400000+0800)/")
                                 << "2027-12-31 20:00";
    // Only the bracketed millisecond form is read; a plain date text gives an empty result.
    QTest::newRow("no brackets") << QByteArray("Asia/Shanghai") << QStringLiteral("2027-12-31 20:00:00") << "";
    QTest::newRow("empty") << QByteArray("Asia/Shanghai") << QString() << "";
}

void tst_ShareTaskRules::endTimeInBeijingTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, endTime);
    QFETCH(QString, shown);
    // It has to be a named object: a temporary would put the old zone back before endTimeText
    // runs.
    ShareTaskZone device(zone);
    QCOMPARE(ShareTaskRules::endTimeText(endTime), shown);
}

// The replaces column separates a reply that empties the list from one that leaves it alone; both
// carry 0 tasks.
void tst_ShareTaskRules::replyToTheList_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("toast");
    QTest::newRow("tasks and notice") << QByteArray(R"({"Code":"0000","Data":[{"sid":1},{"sid":2}],"Content":"说明"})")
                                      << true << 2 << "说明" << "";
    QTest::newRow("empty list") << QByteArray(R"({"Code":"0000","Data":[],"Content":"说明"})") << true << 0 << "说明" << "";
    QTest::newRow("no Content") << QByteArray(R"({"Code":"0000","Data":[{"sid":1}]})") << true << 1 << "" << "";
    QTest::newRow("Content no text") << QByteArray(R"({"Code":"0000","Data":[{"sid":1}],"Content":{"a":1}})") << true << 1
                                     << "" << "";
    // "Data" of the wrong kind still replaces the list, with nothing, and the notice is still
    // taken.
    QTest::newRow("Data no list") << QByteArray(R"({"Code":"0000","Data":"x","Content":"说明"})") << true << 0 << "说明"
                                  << "";
    // One element that is no object discards the valid sid 1 along with it.
    QTest::newRow("Data element no object") << QByteArray(R"({"Code":"0000","Data":[{"sid":1},3]})") << true << 0 << ""
                                             << "";
    // Without "Data" the reply changes nothing, so even its "Content" is left out of the notice.
    QTest::newRow("no Data") << QByteArray(R"({"Code":"0000","Content":"说明"})") << false << 0 << "" << "";
    // A refusal code outranks the data: the one task is ignored and only "Message" comes through,
    // as the toast.
    QTest::newRow("refused") << QByteArray(R"({"Code":"5004","Message":"活动已结束","Data":[{"sid":1}]})") << false << 0
                             << "" << "活动已结束";
    // A message of spaces counts as none, so no blank toast results.
    QTest::newRow("refused, blank message") << QByteArray(R"({"Code":"5004","Message":"  "})") << false << 0 << "" << "";
    QTest::newRow("refused, message null") << QByteArray(R"({"Code":"5004","Message":null})") << false << 0 << "" << "";
    // Empty bytes parse to a null document, so readListReply receives an invalid QVariant.
    QTest::newRow("no reply") << QByteArray() << false << 0 << "" << "";
}

void tst_ShareTaskRules::replyToTheList()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, replaces);
    QFETCH(int, tasks);
    QFETCH(QString, notice);
    QFETCH(QString, toast);
    const auto read = ShareTaskRules::readListReply(QJsonDocument::fromJson(reply).toVariant());
    QCOMPARE(read.replacesList, replaces);
    QCOMPARE(read.tasks.size(), tasks);
    QCOMPARE(read.notice, notice);
    QCOMPARE(read.toast, toast);
}

void tst_ShareTaskRules::addressesLoseTheirEscapes()
{
    ShareTaskModel task = shareTaskFromJson(
        R"({"link_url":"http://h/t.html?sid=1&amp;from=app&amp;x=2","share_url":"http://h/s?a=1&amp;b=2"})");
    // Edits the model in place. link_url holds two escapes, so replacing only the first would
    // fail.
    ShareTaskRules::unescapeAddresses(task);
    QCOMPARE(task.link_url, QStringLiteral("http://h/t.html?sid=1&from=app&x=2"));
    QCOMPARE(task.share_url, QStringLiteral("http://h/s?a=1&b=2"));
    ShareTaskModel none = shareTaskFromJson(R"({"link_url":null})");
    ShareTaskRules::unescapeAddresses(none);
    // isNull is stricter than isEmpty: an address that was null or absent must not turn into an
    // empty string.
    QVERIFY(none.link_url.isNull());
    QVERIFY(none.share_url.isNull());
}

MALL_TEST_GUILESS_MAIN(tst_ShareTaskRules)
#include "tst_ShareTaskRules.moc"
