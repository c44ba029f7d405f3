// The hand-out page's rules: the phrase's length, cut and characters, the hand-out's state from
// a reply, and what the hand-out button does for a guest and for a phrase already set.
#include "TestMain.h"

#include "Activities/PlayEarn/ShareRedRules.h"

#include <QJsonDocument>
#include <QTest>

using ShareRedRules::HandOut;
using ShareRedRules::Load;

// Checks ShareRedRules on its own, with no page and no server. Each function ending in _data fills
// a table, and Qt Test runs the test of the same name once per row, comparing the rule's answer
// with the expected column. Phrases, raw JSON replies and guest/locked flags go in; a message
// text, a Load or a HandOut comes out. Both result types are declared as metatypes because table
// columns carry their values in QVariant.
Q_DECLARE_METATYPE(ShareRedRules::Load)
Q_DECLARE_METATYPE(ShareRedRules::HandOut)

class tst_ShareRedRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phrase_data();
    void phrase();
    void lengthLimit();
    void replies_data();
    void replies();
    void handOut_data();
    void handOut();
    void texts();
};

void tst_ShareRedRules::phrase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    // An empty expected problem means the phrase is accepted.
    QTest::newRow("ten CJK") << QStringLiteral("恭喜发财万事如意心想") << QString();
    // With the U+4DFF and U+A000 rows below, this fixes the accepted range as U+4E00 to U+9FFF
    // with both ends included.
    QTest::newRow("four, the edges of the range") << QString(QChar(0x4E00)) + QChar(0x9FFF) + QChar(0x4E00) + QChar(0x9FFF)
                                                  << QString();
    QTest::newRow("three") << QStringLiteral("恭喜发") << QStringLiteral("红包口令长度小于4");
    // "abc" breaks both rules, so this row holds the order: length is judged before the
    // characters.
    QTest::newRow("three Latin: length first") << QStringLiteral("abc") << QStringLiteral("红包口令长度小于4");
    QTest::newRow("a Latin letter") << QStringLiteral("恭喜发财a") << QStringLiteral("请输入中文");
    QTest::newRow("a digit") << QStringLiteral("恭喜发财8") << QStringLiteral("请输入中文");
    // The comma makes five characters, enough for the length rule, so the refusal comes from the
    // character rule.
    QTest::newRow("full-width comma") << QStringLiteral("恭喜，发财") << QStringLiteral("请输入中文");
    QTest::newRow("U+4DFF") << QStringLiteral("恭喜发") + QChar(0x4DFF) << QStringLiteral("请输入中文");
    QTest::newRow("U+A000") << QStringLiteral("恭喜发") + QChar(0xA000) << QStringLiteral("请输入中文");
    // QString stores U+20000 as two surrogates, D840 and DC00, so the text passes the length rule
    // with five units. Both lie outside the accepted range, and the ideograph is refused.
    QTest::newRow("beyond the basic plane") << QStringLiteral("恭喜发") + QString::fromUcs4(U"\U00020000")
                                            << QStringLiteral("请输入中文");
}

void tst_ShareRedRules::phrase()
{
    QFETCH(QString, text);
    QTEST(ShareRedRules::phraseProblem(text), "problem");
}

void tst_ShareRedRules::lengthLimit()
{
    // The argument is the position of the edit: 9 is the last one taken, so typing character by
    // character stops at ten.
    QVERIFY(ShareRedRules::acceptsEditAt(9));
    QVERIFY(!ShareRedRules::acceptsEditAt(10));
    // Twelve pasted at the start pass the edit check; leaving the field keeps ten.
    QVERIFY(ShareRedRules::acceptsEditAt(0));
    // The cut keeps the front of the text: of these twelve characters the last two go.
    QCOMPARE(ShareRedRules::cutPhrase(QStringLiteral("一二三四五六七八九十百千")), QStringLiteral("一二三四五六七八九十"));
    QCOMPARE(ShareRedRules::cutPhrase(QStringLiteral("一二三")), QStringLiteral("一二三"));
    // The threshold is the same four characters that phraseProblem asks for.
    QVERIFY(ShareRedRules::isPhraseSet(QStringLiteral("恭喜发财")));
    QVERIFY(!ShareRedRules::isPhraseSet(QStringLiteral("恭喜发")));
}

void tst_ShareRedRules::replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Load>("load");
    QTest::newRow("running") << QByteArray(R"({"Code":"0000","Data":{"is_Loading":0,"Count":5}})") << Load::Running;
    // A missing flag counts as zero, so the hand-out is running.
    QTest::newRow("running, no flag") << QByteArray(R"({"Code":"0000","Data":{"Count":5}})") << Load::Running;
    QTest::newRow("closed") << QByteArray(R"({"Code":"0000","Data":{"is_Loading":1,"endurl":"x"}})") << Load::Closed;
    // The flag may come as text and need not be 1: "2" closes the hand-out just as the number 1
    // does.
    QTest::newRow("closed, flag as text") << QByteArray(R"({"Code":"0000","Data":{"is_Loading":"2"}})") << Load::Closed;
    QTest::newRow("not started") << QByteArray(R"({"Code":"2222","Message":"m"})") << Load::NotStarted;
    QTest::newRow("refused") << QByteArray(R"({"Code":"1001","Message":"m"})") << Load::Failed;
    // A reply that has Data but no Code is a failure; Data alone proves nothing.
    QTest::newRow("no code") << QByteArray(R"({"Data":{}})") << Load::Failed;
}

void tst_ShareRedRules::replies()
{
    QFETCH(QByteArray, reply);
    // The bytes are parsed into a variant map first, so numbers and texts keep the types that the
    // JSON gave them.
    QTEST(ShareRedRules::loadOutcome(QJsonDocument::fromJson(reply).toVariant().toMap()), "load");
}

void tst_ShareRedRules::handOut_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<HandOut>("step");
    // Being a guest outranks the lock; testing the lock first would send here.
    QTest::newRow("guest: login, even when locked") << true << true << HandOut::Login;
    QTest::newRow("guest") << true << false << HandOut::Login;
    QTest::newRow("free phrase: confirmation") << false << false << HandOut::Confirm;
    QTest::newRow("locked phrase: sent at once") << false << true << HandOut::Send;
}

void tst_ShareRedRules::handOut()
{
    QFETCH(bool, guest);
    QFETCH(bool, locked);
    QTEST(ShareRedRules::handOutStep(guest, locked), "step");
}

void tst_ShareRedRules::texts()
{
    QCOMPARE(ShareRedRules::totalText(5), QStringLiteral("您有5个红包哦！"));
    // The received count is a double and the total a text; 2.0 must print as 2, without a decimal
    // part.
    QCOMPARE(ShareRedRules::receivedText(2.0, QStringLiteral("5")), QStringLiteral("(已领取2/5个)"));
    QCOMPARE(ShareRedRules::receiverAmountText(1.5), QStringLiteral("1.5元"));
    QCOMPARE(ShareRedRules::receiverAmountText(0.1), QStringLiteral("0.1元"));
    // A missing amount still yields a text, with "(null)" in place of the number.
    QCOMPARE(ShareRedRules::receiverAmountText(QVariant()), QStringLiteral("(null)元"));
}

MALL_TEST_GUILESS_MAIN(tst_ShareRedRules)
#include "tst_ShareRedRules.moc"
