// The code withdrawal's rules: the confirmation by amount, the checks before it, the account
// label, the code button's title and the editions' notices.
#include "TestMain.h"

#include "Wallet/WithdrawalRules.h"

#include <QTest>

// Tests the withdrawal rules as plain functions from values to texts and tags, with no window,
// sandbox or server, which is why a main without a GUI is enough. Each _data function supplies the
// rows for the test of the same name, and the rows sit on the edges: the amount where the
// confirmation changes, input that looks empty but is not, and an edition without a name or a
// phone.
class tst_WithdrawalRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void confirmationByAmount_data();
    void confirmationByAmount();
    void checksBeforeConfirming_data();
    void checksBeforeConfirming();
    void accountLabel_data();
    void accountLabel();
    void notices_data();
    void notices();
};

void tst_WithdrawalRules::confirmationByAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("shown");
    QTest::newRow("199.99") << "199.99" << 19999 << "￥199.99";
    // The limit itself belongs to the large side: 200.00 gets tag 100016, while 199.99, one fen
    // less, still gets 19999.
    QTest::newRow("200.00") << "200.00" << 100016 << "￥200.00";
    QTest::newRow("1.00") << "1.00" << 19999 << "￥1.00";
    QTest::newRow("2000.00") << "2000.00" << 100016 << "￥2000.00";
    // Text that is no number counts as zero, so it takes the small confirmation and is shown as
    // ￥0.00.
    QTest::newRow("junk") << "abc" << 19999 << "￥0.00";
}

void tst_WithdrawalRules::confirmationByAmount()
{
    QFETCH(QString, amount);
    QFETCH(int, tag);
    QFETCH(QString, shown);
    const WithdrawalRules::Confirmation c = WithdrawalRules::confirmationFor(amount);
    QCOMPARE(c.tag, tag);
    QCOMPARE(c.message, tag == 19999 ? QStringLiteral("是否立即提现")
                                     : QStringLiteral("您当前的提现金额超过200元，需要等待2~3个工作日才能到账"));
    // The two button titles differ in a single character, 立即 for the small confirmation and 立刻 for
    // the large one.
    QCOMPARE(c.button, tag == 19999 ? QStringLiteral("立即提现") : QStringLiteral("立刻提现"));
    QCOMPARE(WithdrawalRules::amountText(amount), shown);
}

void tst_WithdrawalRules::checksBeforeConfirming_data()
{
    QTest::addColumn<bool>("hasAccount");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("refusal"); // empty: passes
    QTest::newRow("no account") << false << "123456" << "请选择提现账户";
    QTest::newRow("no code") << true << "" << "请输入验证码";
    // The field's hint text counts as no code at all, so it is refused like an empty field.
    QTest::newRow("the placeholder") << true << "验证码十分钟内有效" << "请输入验证码";
    // Blanks are not trimmed: three spaces count as a code here, and judging them is left to the
    // server.
    QTest::newRow("blanks pass") << true << "   " << "";
    QTest::newRow("a code") << true << "111111" << "";
}

void tst_WithdrawalRules::checksBeforeConfirming()
{
    QFETCH(bool, hasAccount);
    QFETCH(QString, code);
    QFETCH(QString, refusal);
    // A pass is an absent value, which value_or() turns into an empty string to match the rows'
    // empty refusal.
    QCOMPARE(WithdrawalRules::refusalBeforeConfirm(hasAccount, code).value_or(QString()), refusal);
}

void tst_WithdrawalRules::accountLabel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("WeChat") << 3 << "小李" << "微信小李";
    QTest::newRow("other kind") << 1 << "招商银行" << "招商银行";
}

void tst_WithdrawalRules::accountLabel()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, label);
    // Only the type and the name are set, the two fields the label is tested on. Type 3 puts 微信
    // before the name; type 1 shows the name alone.
    acountInfo account;
    account.type = type;
    account.name = name;
    QCOMPARE(WithdrawalRules::accountLabel(account), label);
}

void tst_WithdrawalRules::notices_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("phone");
    QTest::newRow("Tovima") << "Tovima" << "400-000-0001";
    QTest::newRow("Lunebra") << "Lunebra" << "400-000-0002";
    // With no phone the notice keeps its closing line, and the office hours follow the phone label
    // directly.
    QTest::newRow("Q7R2") << "Q7R2" << "";
    QTest::newRow("Velhar") << "Velhar" << "400-000-0004";
    // A phone alone makes no notice: without an edition both texts are empty.
    QTest::newRow("no edition") << "" << "400-000-0005";
}

void tst_WithdrawalRules::notices()
{
    QFETCH(QString, edition);
    QFETCH(QString, phone);
    const QString notice = WithdrawalRules::noticeText(edition, phone);
    const QString realName = WithdrawalRules::realNameNoticeText(edition);
    if (edition.isEmpty()) {
        QCOMPARE(notice, QString());
        QCOMPARE(realName, QString());
        return;
    }
    QVERIFY(notice.startsWith(QStringLiteral("注意：\n1.首次提现验证码为“语音验证码”")));
    QVERIFY(notice.endsWith(QStringLiteral("客服电话：") + phone + QStringLiteral("（工作日8:30-17:30）")));
    // Four line breaks mean five lines. A line added to or dropped from the notice fails here even
    // when its start and end still match.
    QCOMPARE(notice.count(QLatin1Char('\n')), 4);
    QVERIFY(realName.startsWith(QStringLiteral("实名认证说明:\n●   提现之前必须先完成实名认证")));
    // The edition's name must appear inside the quotation marks, so a text fixed to one edition
    // would fail on the other rows.
    QVERIFY(realName.contains(QStringLiteral("之前未在“") + edition + QStringLiteral("”认证支付的银行卡")));
    QCOMPARE(realName.count(QLatin1Char('\n')), 5);
}

MALL_TEST_GUILESS_MAIN(tst_WithdrawalRules)
#include "tst_WithdrawalRules.moc"
