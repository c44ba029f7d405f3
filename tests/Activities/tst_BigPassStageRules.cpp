// The level-challenge stage page's rules: the bottom bar by state, stage, current flag and the
// stop right; the stage label, badge and stamp; days left; the amounts of its dialogs; the
// card text; which stage asks its texts by its number.
#include "TestMain.h"

#include "Activities/PlayEarn/BigPassStageRules.h"

#include <QDateTime>
#include <QTest>

using namespace BigPassStageRules;
// Act is used as a test column type, and QTest keeps column values in QVariant, so the enum has to
// be a registered metatype. The macro specialises a Qt template, so it stands at global scope with
// the full name, outside the class.
Q_DECLARE_METATYPE(BigPassStageRules::Act)

class tst_BigPassStageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs every private slot as a test, and a slot ending in _data fills the table for
    // the slot of the same name without that ending. The two names of a pair must stay in step, or
    // the test runs without its rows.
    void bottomBar_data();
    void bottomBar();
    void stateView_data();
    void stateView();
    void stageLabel_data();
    void stageLabel();
    void goTargets_data();
    void goTargets();
    void daysLeft_data();
    void daysLeft();
    void amountsInEveryText_data();
    void amountsInEveryText();
    void cardText_data();
    void cardText();
    void rulesAskedBy_data();
    void rulesAskedBy();
};

// The first four columns are the input of bar(), the rest is the Bar expected back. Each row must
// stream its values in exactly this order and with these types.
void tst_BigPassStageRules::bottomBar_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("isShow");
    QTest::addColumn<QVariant>("canTake");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("left");
    QTest::addColumn<Act>("leftAct");
    QTest::addColumn<bool>("leftHidden");
    QTest::addColumn<QString>("right");
    QTest::addColumn<Act>("rightAct");
    QTest::addColumn<bool>("rightFull");
    // While a stage is open (state 0 or 2), the stage number picks the buttons. Stage 3 offers a
    // skip instead of giving up, stage 4 keeps Act::Go under a share title, and stage 7 changes
    // the action as well.
    QTest::newRow("open 1") << QVariant(0) << 1 << true << QVariant(0) << true << "放弃" << Act::GiveUp << false << "前往" << Act::Go << false;
    QTest::newRow("open 3: skip") << QVariant(2) << 3 << true << QVariant(0) << true << "跳过" << Act::Skip << false << "前往" << Act::Go << false;
    QTest::newRow("open 4: share") << QVariant(0) << 4 << false << QVariant(1) << true << "放弃" << Act::GiveUp << false << "立刻分享" << Act::Go << false;
    QTest::newRow("open 7: draw") << QVariant(0) << 7 << true << QVariant(0) << true << "放弃" << Act::GiveUp << false << "马上抽奖" << Act::GetMoney << false;
    QTest::newRow("open 11") << QVariant("0") << 11 << true << QVariant(0) << true << "放弃" << Act::GiveUp << false << "前往" << Act::Go << false;
    QTest::newRow("open, unknown stage") << QVariant(0) << 12 << true << QVariant(0) << true << "放弃" << Act::GiveUp << false << "前往" << Act::Go << false;
    // On a cleared current stage canTake decides the layout. With 1 the user may stop, so both
    // buttons show; with 0 the left one is hidden and the right one takes the full width.
    QTest::newRow("cleared current, may take") << QVariant(1) << 4 << true << QVariant(1) << true << "不继续" << Act::NoGo << false << "继续下一关GO" << Act::Next << false;
    QTest::newRow("cleared current, may not take") << QVariant(3) << 2 << true << QVariant(0) << true << "" << Act::None << true << "继续下一关GO" << Act::Next << true;
    QTest::newRow("8 current, take as text") << QVariant(8) << 5 << true << QVariant("1") << true << "不继续" << Act::NoGo << false << "继续下一关GO" << Act::Next << false;
    // Stage 11 has no next stage, so the right button is full width whatever canTake says. With
    // canTake 1 the left button still carries its title and action although it is hidden.
    QTest::newRow("cleared 11, may take") << QVariant(1) << 11 << true << QVariant(1) << true << "不继续" << Act::NoGo << true << "闯关成功" << Act::AllSuccess << true;
    QTest::newRow("cleared 11") << QVariant(3) << 11 << true << QVariant(0) << true << "" << Act::None << true << "闯关成功" << Act::AllSuccess << true;
    // In the rows with shown false the remaining values only fill the columns, because bottomBar()
    // returns before it compares them.
    QTest::newRow("cleared, not current") << QVariant(1) << 2 << false << QVariant(1) << false << "" << Act::None << false << "" << Act::None << false;
    QTest::newRow("4") << QVariant(4) << 2 << true << QVariant(1) << false << "" << Act::None << false << "" << Act::None << false;
    QTest::newRow("5") << QVariant(5) << 3 << true << QVariant(0) << false << "" << Act::None << false << "" << Act::None << false;
    QTest::newRow("6") << QVariant(6) << 6 << true << QVariant(0) << false << "" << Act::None << false << "" << Act::None << false;
    QTest::newRow("9") << QVariant(9) << 2 << true << QVariant(0) << false << "" << Act::None << false << "" << Act::None << false;
    QTest::newRow("-1") << QVariant(-1) << 2 << true << QVariant(0) << false << "" << Act::None << false << "" << Act::None << false;
    // An unknown or missing state does not hide the bar; it leaves two buttons without title or
    // action. An invalid QVariant is therefore not the same as state 0.
    QTest::newRow("unknown 7: bare buttons") << QVariant(7) << 2 << true << QVariant(0) << true << "" << Act::None << false << "" << Act::None << false;
    QTest::newRow("none: bare buttons") << QVariant() << 2 << true << QVariant(0) << true << "" << Act::None << false << "" << Act::None << false;
}

void tst_BigPassStageRules::bottomBar()
{
    QFETCH(QVariant, state);
    QFETCH(int, type);
    QFETCH(bool, isShow);
    QFETCH(QVariant, canTake);
    QFETCH(bool, shown);
    QFETCH(QString, left);
    QFETCH(Act, leftAct);
    QFETCH(bool, leftHidden);
    QFETCH(QString, right);
    QFETCH(Act, rightAct);
    QFETCH(bool, rightFull);
    const Bar b = bar(state, type, isShow, canTake);
    QCOMPARE(b.shown, shown);
    // A hidden bar is judged by shown alone; its other fields are left open.
    if (!shown)
        return;
    QCOMPARE(b.left, left);
    QCOMPARE(b.leftAct, leftAct);
    QCOMPARE(b.leftHidden, leftHidden);
    QCOMPARE(b.right, right);
    QCOMPARE(b.rightAct, rightAct);
    QCOMPARE(b.rightFull, rightFull);
}

// badge and stamp are texts or image names where an empty string means nothing is shown, and days
// tells whether the remaining time is visible.
void tst_BigPassStageRules::stateView_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<bool>("orange");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<bool>("days");
    QTest::newRow("0") << QVariant(0) << "任务中" << false << "" << true;
    QTest::newRow("2") << QVariant(2) << "任务中" << false << "" << true;
    QTest::newRow("1") << QVariant(1) << "任务完成" << true << "dcg_yiwancheng" << true;
    QTest::newRow("3 as text") << QVariant("3") << "任务完成" << true << "dcg_yiwancheng" << true;
    // State 8 counts as cleared for the bottom bar but still carries the in-progress badge here,
    // so the two rules must not share one "cleared" check.
    QTest::newRow("8") << QVariant(8) << "任务中" << false << "" << true;
    QTest::newRow("4") << QVariant(4) << "任务中" << false << "" << true;
    // States 5, 6 and 9 swap the badge for a stamp, but only 6 and 9 also hide the days left.
    QTest::newRow("5") << QVariant(5) << "" << false << "dcg_tiaoguo" << true;
    QTest::newRow("6") << QVariant(6) << "" << false << "dcg_yiguoqi" << false;
    QTest::newRow("9") << QVariant(9) << "" << false << "dcg_fangqi" << false;
    QTest::newRow("-1") << QVariant(-1) << "" << false << "" << true;
    // Unknown and missing states fall back to the in-progress badge, while the bottom bar leaves
    // its buttons bare for them.
    QTest::newRow("other") << QVariant(12) << "任务中" << false << "" << true;
    QTest::newRow("none") << QVariant() << "任务中" << false << "" << true;
}

void tst_BigPassStageRules::stateView()
{
    QFETCH(QVariant, state);
    QFETCH(QString, badge);
    QFETCH(bool, orange);
    QFETCH(QString, stamp);
    QFETCH(bool, days);
    // The namespace is spelled out because inside this member function the plain name would find
    // the test slot stateView() first and hide the rule.
    const StateView v = BigPassStageRules::stateView(state);
    QCOMPARE(v.badge, badge);
    QCOMPARE(v.badgeOrange, orange);
    QCOMPARE(v.stamp, stamp);
    QCOMPARE(v.daysShown, days);
}

void tst_BigPassStageRules::stageLabel_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QString>("label");
    QTest::newRow("1") << QVariant(1) << "大闯关：第一关卡";
    QTest::newRow("6") << QVariant(6) << "大闯关：第六关卡";
    QTest::newRow("10") << QVariant(10) << "大闯关：第十关卡";
    QTest::newRow("11 as text") << QVariant("11") << "大闯关：第十一关卡";
    // Labels exist for stages 1 to 11; 0 and 12 check the values just outside that range.
    QTest::newRow("0") << QVariant(0) << "";
    QTest::newRow("12") << QVariant(12) << "";
}

void tst_BigPassStageRules::stageLabel()
{
    QFETCH(QVariant, type);
    QFETCH(QString, label);
    QCOMPARE(BigPassStageRules::stageLabel(type), label);
}

void tst_BigPassStageRules::goTargets_data()
{
    // The target is stored and compared as int, so Go needs no metatype declaration of its own.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("target");
    // The position in the list is the stage number. 0 and 12 lie outside the challenge, and stage
    // 7 also leads nowhere because its button draws instead of going to a page.
    const QList<Go> targets { Go::Nothing, Go::Withdrawal, Go::Partner, Go::Home, Go::Share, Go::Partner, Go::Home,
                              Go::Nothing, Go::Partner, Go::Partner, Go::Home, Go::Home, Go::Nothing };
    for (int type = 0; type < targets.size(); ++type)
        QTest::addRow("stage %d", type) << type << int(targets.at(type));
}

void tst_BigPassStageRules::goTargets()
{
    QFETCH(int, type);
    QFETCH(int, target);
    QCOMPARE(int(goTarget(type)), target);
}

void tst_BigPassStageRules::daysLeft_data()
{
    // A fixed time is handed to the rule, so the rows do not depend on the clock of the machine.
    const qint64 now = QDateTime(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC).toSecsSinceEpoch();
    QTest::addColumn<QString>("end");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    // The end is written as milliseconds inside /Date(...)/, while now is in seconds. at(0.5) adds
    // 43200 seconds and then multiplies the sum by 1000.
    const auto at = [now](double days) { return QStringLiteral("/Date(%1)/").arg(qint64((now + days * 86400) * 1000)); };
    // Days are cut to whole ones but never fall below 1: 3.5 gives 3, while 0.5, a past end and a
    // missing date all give 1.
    QTest::newRow("under a day") << at(0.5) << now << 1 << "剩余 1 天";
    QTest::newRow("past") << at(-3) << now << 1 << "剩余 1 天";
    QTest::newRow("3.5 days") << at(3.5) << now << 3 << "剩余 3 天";
    QTest::newRow("30 days") << at(30) << now << 30 << "剩余 30 天";
    QTest::newRow("no date") << QString() << now << 1 << "剩余 1 天";
}

void tst_BigPassStageRules::daysLeft()
{
    QFETCH(QString, end);
    QFETCH(qint64, now);
    QFETCH(int, days);
    QFETCH(QString, text);
    QCOMPARE(BigPassStageRules::daysLeft(end, now), days);
    // The text is made from the expected number, not from the result above, so the two rules are
    // checked independently.
    QCOMPARE(daysText(days), text);
}

void tst_BigPassStageRules::amountsInEveryText_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<bool>("wholePartZero");
    QTest::newRow("0") << QVariant("0") << "0" << true;
    // The two rules treat fractions differently: wholeYuan() rounds 0.5 up to "1", while
    // wholePartIsZero() looks at the part before the point and still says true. 12.5 becomes "13",
    // and an empty text counts as 0.
    QTest::newRow("0.5") << QVariant("0.5") << "1" << true;
    QTest::newRow("5") << QVariant("5") << "5" << false;
    QTest::newRow("12.5") << QVariant("12.5") << "13" << false;
    QTest::newRow("12.5 number") << QVariant(12.5) << "13" << false;
    QTest::newRow("empty") << QVariant(QString()) << "0" << true;
}

void tst_BigPassStageRules::amountsInEveryText()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, whole);
    QFETCH(bool, wholePartZero);
    QCOMPARE(wholeYuan(amount), whole);
    QCOMPARE(wholePartIsZero(amount), wholePartZero);
    // Both amounts are the same here, so a single arg() call is enough: it replaces every %1 in
    // the text.
    QCOMPARE(giveUpMessage(amount, amount),
             QStringLiteral("您已获得了%1元奖金，\n很遗憾，放弃就只能获得%1元。\n您确认要放弃“任务大闯关”吗？").arg(whole));
    QCOMPARE(stopMessage(amount),
             QStringLiteral("您已获得了%1元奖金，\n不继续，将失去冲击更多奖金的机会。\n您确认不继续“任务大闯关”吗？").arg(whole));
    QCOMPARE(cashOutMessage(amount),
             QStringLiteral("恭喜您，您已获得了%1元奖金！\n稍后将会发放到您的红包账户，请注意查看，谢谢！").arg(whole));
    QCOMPARE(finalMessage(amount),
             QStringLiteral("闯通关，您已获得%1元终极奖！\n稍后将会发放到您的红包账户，请注意查看，谢谢！").arg(whole));
}

void tst_BigPassStageRules::cardText_data()
{
    QTest::addColumn<QVariant>("fold");
    QTest::addColumn<QString>("times");
    // The factor is written with two decimals, from a number or a text; a missing or unreadable
    // one becomes 0.00.
    QTest::newRow("1.5") << QVariant(1.5) << "1.50";
    QTest::newRow("2 as text") << QVariant("2") << "2.00";
    QTest::newRow("none") << QVariant() << "0.00";
    QTest::newRow("junk") << QVariant("x") << "0.00";
}

void tst_BigPassStageRules::cardText()
{
    QFETCH(QVariant, fold);
    QFETCH(QString, times);
    QCOMPARE(BigPassStageRules::cardText(fold), QStringLiteral("恭喜你！\n获得倍数卡，奖金 %1 倍").arg(times));
}

void tst_BigPassStageRules::rulesAskedBy_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("asked");
    QTest::newRow("stage 6 by its number") << 6 << 606;
    QTest::newRow("stage 5 by its type") << 5 << 5;
    QTest::newRow("stage 11 by its type") << 11 << 11;
}

void tst_BigPassStageRules::rulesAskedBy()
{
    QFETCH(int, type);
    QFETCH(int, asked);
    BigPassListModel stage;
    stage.type_id = type;
    // The number differs from the type so that the result shows which of them was used: stage 6
    // must answer 606, while stage 5 must answer 5 and not 605.
    stage.no = 600 + type;
    QCOMPARE(rulesType(stage).toInt(), asked);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it, at
// the end.
MALL_TEST_GUILESS_MAIN(tst_BigPassStageRules)
#include "tst_BigPassStageRules.moc"
