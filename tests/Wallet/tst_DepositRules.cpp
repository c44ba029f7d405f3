// The withdrawal page's amounts and gates: the overview, the gift quota's tick, the button, the
// first-withdrawal flag and the real-name state, all in exact fen.
#include "TestMain.h"

#include "Wallet/DepositRules.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Feeds hand-written reply JSON to the readers of DepositRules and checks the texts and gates that
// follow, without a page or network. Static readers turn a reply into an overview, an auth flag or
// a setid; an overview is then applied to a rules object, which keeps it together with the gift
// tick and the load state. Several tests apply more than one reply to the same object, because
// what carries over between replies is part of the rule. Empty or broken JSON becomes an invalid
// QVariant here, the same as having no reply.
QVariant depositReply(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

// Wraps the data in a successful reply, so tests write only the inner object. If the reader finds
// no overview, the result is a default one, and a mistyped row shows up as wrong amounts.
DepositRules::Overview depositOverview(const QByteArray &data)
{
    const auto o = DepositRules::overviewFromReply(depositReply("{\"Code\":\"0000\",\"Data\":" + data + "}"));
    return o.value_or(DepositRules::Overview());
}

} // namespace

class tst_DepositRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overviewShowsOnPage_data();
    void overviewShowsOnPage();
    void emptyRepliesChangeNothing_data();
    void emptyRepliesChangeNothing();
    void giftTick_data();
    void giftTick();
    void withdrawGate_data();
    void withdrawGate();
    void authState_data();
    void authState();
    void setidReads_data();
    void setidReads();
};

void tst_DepositRules::overviewShowsOnPage_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("withdrawing");
    QTest::addColumn<bool>("isfirst");
    // An amount above zero in withdrawal_amount changes the title and sets the flag. The total
    // withdrawn so far is 0, which makes this the first withdrawal.
    QTest::newRow("withdrawing 5")
        << QByteArray(R"({"can_total_amount":100,"withdrawal_amount":5,"mention_amount":0})") << "￥100.00"
        << "        提现中(元):￥5.00        已提现总额(元):￥0.00"
        << "提现中..." << true << true;
    // Amounts may come as text: "12.3" is padded to 12.30, and "150" is not zero, so isfirst is
    // false.
    QTest::newRow("nothing withdrawing")
        << QByteArray(R"({"can_total_amount":"12.3","withdrawal_amount":0,"mention_amount":"150"})") << "￥12.30"
        << "        提现中(元):￥0.00        已提现总额(元):￥150.00"
        << "立刻提现" << false << false;
    // Unreadable text and null both count as 0. "0.00" is compared as an amount and not as text,
    // so isfirst is still true.
    QTest::newRow("texts and junk")
        << QByteArray(R"({"can_total_amount":"abc","withdrawal_amount":null,"mention_amount":"0.00"})") << "￥0.00"
        << "        提现中(元):￥0.00        已提现总额(元):￥0.00"
        << "立刻提现" << false << true;
    // The strip shows the negative amount as it is, but only an amount above zero holds the
    // button.
    QTest::newRow("negative withdrawing does not block")
        << QByteArray(R"({"can_total_amount":1,"withdrawal_amount":-1,"mention_amount":3})") << "￥1.00"
        << "        提现中(元):￥-1.00        已提现总额(元):￥3.00"
        << "立刻提现" << false << false;
}

void tst_DepositRules::overviewShowsOnPage()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, header);
    QFETCH(QString, strip);
    QFETCH(QString, button);
    QFETCH(bool, withdrawing);
    QFETCH(bool, isfirst);
    DepositRules rules;
    QCOMPARE(rules.headerText(), QString());
    QCOMPARE(rules.buttonTitle(), QString());
    // Before a reply the strip shows bare zeros. After one, a zero carries the currency sign, as
    // in ￥0.00, so the two states look different.
    QCOMPARE(DepositRules::stripText(rules.overview()), QStringLiteral("        提现中(元):0.00        已提现总额(元):0.00"));
    rules.apply(depositOverview(data));
    QCOMPARE(rules.headerText(), header);
    QCOMPARE(DepositRules::stripText(rules.overview()), strip);
    QCOMPARE(rules.buttonTitle(), button);
    QCOMPARE(rules.withdrawing(), withdrawing);
    QCOMPARE(rules.isfirst(), isfirst);

    // A later reply with nothing being withdrawn frees the button again.
    rules.apply(depositOverview(R"({"can_total_amount":100,"withdrawal_amount":0,"mention_amount":1})"));
    // The same object takes a second reply, so in the "withdrawing 5" row the title has to change
    // back from 提现中...
    QCOMPARE(rules.buttonTitle(), QStringLiteral("立刻提现"));
    QVERIFY(!rules.withdrawing());
}

void tst_DepositRules::emptyRepliesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no reply") << QByteArray();
    QTest::newRow("empty object") << QByteArray("{}");
    // Data made of spaces counts as empty, like null or an object without fields.
    QTest::newRow("Data empty text") << QByteArray(R"({"Code":"0000","Data":"  "})");
    QTest::newRow("Data null") << QByteArray(R"({"Code":"0000","Data":null})");
    QTest::newRow("Data empty object") << QByteArray(R"({"Code":"0000","Data":{}})");
    QTest::newRow("Data a list") << QByteArray(R"({"Code":"0000","Data":[1]})");
}

void tst_DepositRules::emptyRepliesChangeNothing()
{
    QFETCH(QByteArray, json);
    // The reader returns no value instead of an overview of zeros, so a caller can tell an empty
    // reply from a real balance of 0.
    QVERIFY(!DepositRules::overviewFromReply(depositReply(json)));
}

void tst_DepositRules::giftTick_data()
{
    QTest::addColumn<QByteArray>("data");
    // Steps: t = toggle, r = reload with the same overview.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("mayWithdraw");
    const QByteArray hundred = R"({"can_total_amount":100,"limit_amount":20})";
    QTest::newRow("tick: 100 + 20") << hundred << "t" << "120.00" << true << true;
    QTest::newRow("untick again") << hundred << "tt" << "100.00" << false << true;
    // The tick survives the reload. The new total starts from 100 and the quota goes on once,
    // giving 120, neither 100 nor 140.
    QTest::newRow("reload while ticked adds the quota again") << hundred << "tr" << "120.00" << true << true;
    // The amounts run 120, 120, 100. If the reload dropped the quota but kept the tick, unticking
    // would take 20 off the plain total and leave 80.
    QTest::newRow("reload then untick stays at the total") << hundred << "trt" << "100.00" << false << true;
    // Added as doubles, these give slightly more than 0.3; in fen it is 10 + 20 = 30.
    QTest::newRow("exact fen: 0.1 + 0.2") << QByteArray(R"({"can_total_amount":0.1,"limit_amount":0.2})") << "t"
                                          << "0.30" << true << true;
    // With no quota to add, toggling leaves the tick off as well as the amount unchanged.
    QTest::newRow("quota 0: the check is inert") << QByteArray(R"({"can_total_amount":100,"limit_amount":0})")
                                                  << "t" << "100.00" << false << true;
    // The gate looks at the total without the quota: 12.50 is shown and the tick is on, yet the
    // total of 0 still refuses.
    QTest::newRow("total 0 with quota: still refused")
        << QByteArray(R"({"can_total_amount":0,"limit_amount":12.50})") << "t" << "12.50" << true << false;
}

void tst_DepositRules::giftTick()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, steps);
    QFETCH(QString, amount);
    QFETCH(bool, ticked);
    QFETCH(bool, mayWithdraw);
    DepositRules rules;
    const DepositRules::Overview overview = depositOverview(data);
    rules.apply(overview);
    // The steps run in order on one object: "trt" ticks, applies the same overview again, then
    // unticks.
    for (const QChar step : steps) {
        if (step == u't')
            rules.toggleGift();
        else
            rules.apply(overview);
    }
    QCOMPARE(rules.amountText(), amount);
    QCOMPARE(rules.headerText(), QStringLiteral("￥") + amount);
    QCOMPARE(rules.giftTicked(), ticked);
    QCOMPARE(rules.mayWithdraw(), mayWithdraw);
}

void tst_DepositRules::withdrawGate_data()
{
    QTest::addColumn<bool>("failedFirst"); // a load failed before `data` came
    QTest::addColumn<QByteArray>("data"); // empty: before the first reply
    QTest::addColumn<bool>("mayWithdraw");
    QTest::addColumn<QString>("refusal");
    const QString none = QStringLiteral("亲, 你还没有可提现金额");
    QTest::newRow("before the first reply") << false << QByteArray() << false << none;
    // Only here does the refusal blame the network. The next row shows that a reply arriving later
    // brings back the usual text.
    QTest::newRow("the first load failed") << true << QByteArray() << false << QStringLiteral("网络异常");
    QTest::newRow("total 0 after a failed load") << true << QByteArray(R"({"can_total_amount":0})") << false << none;
    QTest::newRow("total 0") << false << QByteArray(R"({"can_total_amount":0})") << false << none;
    // The refusal text is filled even when withdrawing is allowed, so it says nothing about the
    // gate; mayWithdraw() has to be asked first.
    QTest::newRow("total 0.01") << false << QByteArray(R"({"can_total_amount":"0.01"})") << true << none;
    QTest::newRow("negative total is not 0") << false << QByteArray(R"({"can_total_amount":-2})") << true << none;
}

void tst_DepositRules::withdrawGate()
{
    QFETCH(bool, failedFirst);
    QFETCH(QByteArray, data);
    QFETCH(bool, mayWithdraw);
    QFETCH(QString, refusal);
    DepositRules rules;
    if (failedFirst)
        rules.loadFailed();
    if (!data.isEmpty())
        rules.apply(depositOverview(data));
    QCOMPARE(rules.mayWithdraw(), mayWithdraw);
    QCOMPARE(rules.refusalText(), refusal);
    // A reload is needed only after a failure with no overview yet. Before the first reply, with
    // nothing failed, it is not.
    QCOMPARE(rules.needsReload(), failedFirst && data.isEmpty());
    // A later failure keeps the overview shown: nothing to load again.
    if (!data.isEmpty()) {
        rules.loadFailed();
        QVERIFY(!rules.needsReload());
    }
}

void tst_DepositRules::authState_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("flag"); // -2: nothing
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << QByteArray(R"({"Data":{"flag":0}})") << 0 << "未认证";
    QTest::newRow("1") << QByteArray(R"({"Data":{"flag":1}})") << 1 << "已认证";
    QTest::newRow("2 as text") << QByteArray(R"({"Data":{"flag":"2"}})") << 2 << "认证中";
    // The flag is read whatever the reply's Code says: "9" does not hide it.
    QTest::newRow("3") << QByteArray(R"({"Code":"9","Data":{"flag":3}})") << 3 << "认证失败";
    // A number outside 0 to 3 is passed on unchanged but has no text.
    QTest::newRow("7") << QByteArray(R"({"Data":{"flag":7}})") << 7 << "";
    QTest::newRow("junk flag") << QByteArray(R"({"Data":{"flag":"x"}})") << -1 << "";
    QTest::newRow("empty Data") << QByteArray(R"({"Code":"0000","Data":""})") << -2 << "";
    QTest::newRow("no reply") << QByteArray() << -2 << "";
}

void tst_DepositRules::authState()
{
    QFETCH(QByteArray, json);
    QFETCH(int, flag);
    QFETCH(QString, text);
    const auto read = DepositRules::authFlag(depositReply(json));
    // An unreadable flag already reads as -1, so a reply without any flag needs another number,
    // -2, to be told apart from it.
    QCOMPARE(read.value_or(-2), flag);
    QCOMPARE(DepositRules::authStateText(read.value_or(-2)), text);
}

void tst_DepositRules::setidReads_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("setid");
    QTest::newRow("1") << QByteArray(R"({"setid":1})") << 1;
    QTest::newRow("text 1") << QByteArray(R"({"setid":"1"})") << 1;
    QTest::newRow("0") << QByteArray(R"({"setid":0})") << 0;
    QTest::newRow("word") << QByteArray(R"({"setid":"yes"})") << 0;
    QTest::newRow("missing") << QByteArray(R"({"acount":[]})") << 0;
    // A JSON true does not count as 1, although QVariant's own toInt() would make it 1.
    QTest::newRow("flag true") << QByteArray(R"({"setid":true})") << 0;
}

void tst_DepositRules::setidReads()
{
    QFETCH(QByteArray, data);
    QFETCH(int, setid);
    // Takes the inner data object directly, not the whole reply with Code and Data around it.
    QCOMPARE(DepositRules::setid(depositReply(data)), setid);
}

MALL_TEST_GUILESS_MAIN(tst_DepositRules)
#include "tst_DepositRules.moc"
