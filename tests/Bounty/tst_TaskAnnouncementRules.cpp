// The rules of the publisher's own task list and its actions: buttons and panel by state, where
// a row and a panel top lead, what a main button does by its title, the figures and bars, the
// platform texts, the participants' tabs and badges, and the review's parameters.
#include "TestMain.h"

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Hall/Models/TaskFigures.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Bounty/Publish/PublishDraft.h"

#include <QTest>

using namespace TaskAnnouncementRules;

// The rows of a data table are kept by meta type, so both enums are declared to it here, at global
// scope and ahead of the first addColumn that names them.
Q_DECLARE_METATYPE(TaskAnnouncementRules::Target)
Q_DECLARE_METATYPE(TaskAnnouncementRules::MainAction)

class tst_TaskAnnouncementRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsByState_data();
    void buttonsByState();
    void tapRouting_data();
    void tapRouting();
    void titleToAction_data();
    void titleToAction();
    void cancelQuestionByPayState_data();
    void cancelQuestionByPayState();
    void panelFigures_data();
    void panelFigures();
    void platformTexts_data();
    void platformTexts();
    void participantTabsAndBadges_data();
    void participantTabsAndBadges();
    void reviewParameters_data();
    void reviewParameters();
};

void tst_TaskAnnouncementRules::buttonsByState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<double>("height");
    // The title is only a placeholder, because the button is hidden. Without a button row the
    // panel is 40 lower than in the other states, 120 against 160.
    QTest::newRow("0 under review") << QVariant(0) << " -  -" << true << false << false << 120.0;
    QTest::newRow("1 running") << QVariant(1) << "审批任务" << false << false << false << 160.0;
    // Cancelling is offered in states 2, 3 and 4 alone: after the review has answered and before
    // the task goes online. A task under review, running or over has no such button.
    QTest::newRow("2 waiting for payment") << QVariant(2) << "托管赏金" << false << true << true << 160.0;
    QTest::newRow("3 rejected") << QVariant(3) << "重新编辑" << false << false << true << 160.0;
    QTest::newRow("4 passed") << QVariant(4) << "上线" << false << false << true << 160.0;
    QTest::newRow("5 ended") << QVariant(5) << "重新发起" << false << false << false << 160.0;
    QTest::newRow("6 cancelled") << QVariant(6) << "重新发起" << false << false << false << 160.0;
    // An unknown state keeps the full height and a visible button without a title. mainAction()
    // gives None for that empty title, so no action is chosen for a state the rules do not know.
    QTest::newRow("9 unknown: untitled") << QVariant(9) << "" << false << false << false << 160.0;
    QTest::newRow("a text state") << QVariant(QStringLiteral("4")) << "上线" << false << false << true << 160.0;
    // A missing state takes the same path as 0, in line with stateValue() of the model, which
    // gives 0 for it.
    QTest::newRow("no state reads as under review") << QVariant() << " -  -" << true << false << false << 120.0;
}

void tst_TaskAnnouncementRules::buttonsByState()
{
    QFETCH(QVariant, state);
    const PanelButtons buttons = panelButtons(state);
    // QTEST takes the expected value from the column of that name in the current row, so the
    // quoted names must match those given to addColumn.
    QTEST(buttons.mainTitle, "title");
    QTEST(buttons.mainHidden, "hidden");
    QTEST(buttons.mainFilled, "filled");
    QTEST(buttons.cancelShown, "cancel");
    QTEST(panelHeight(state), "height");
}

void tst_TaskAnnouncementRules::tapRouting_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<Target>("row");
    QTest::addColumn<Target>("panelTop");
    QTest::newRow("0") << 0 << Target::Summary << Target::Summary;
    QTest::newRow("1 running") << 1 << Target::Detail << Target::Detail;
    QTest::newRow("2") << 2 << Target::Summary << Target::Summary;
    QTest::newRow("3 rejected") << 3 << Target::StepOne << Target::StepOne;
    QTest::newRow("4") << 4 << Target::Summary << Target::Summary;
    // State 5 is the one state here whose two ways part: the row leads to the detail, the panel
    // top to the summary. A routing that looked at the state alone would break this row.
    QTest::newRow("5 ended: detail by row, summary by panel") << 5 << Target::Detail << Target::Summary;
    QTest::newRow("6") << 6 << Target::Summary << Target::Summary;
    QTest::newRow("9") << 9 << Target::Summary << Target::Summary;
}

void tst_TaskAnnouncementRules::tapRouting()
{
    QFETCH(int, state);
    QTEST(tapTarget(state, Way::Row), "row");
    QTEST(tapTarget(state, Way::PanelTop), "panelTop");
}

// The title is the key to the action: panelButtons() chooses it by state and mainAction() turns it
// back into what to do. State 4 gives 上线 and that gives Release; 5 and 6 share 重新发起 and so both
// give Republish. A title changed in only one of the two places would leave its button without an
// action.
void tst_TaskAnnouncementRules::titleToAction_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<MainAction>("action");
    QTest::newRow("republish") << "重新发起" << MainAction::Republish;
    QTest::newRow("pay") << "托管赏金" << MainAction::Pay;
    QTest::newRow("re-edit") << "重新编辑" << MainAction::Reedit;
    QTest::newRow("release") << "上线" << MainAction::Release;
    QTest::newRow("review") << "审批任务" << MainAction::Review;
    QTest::newRow("hidden placeholder") << " -  -" << MainAction::None;
    QTest::newRow("untitled") << "" << MainAction::None;
}

void tst_TaskAnnouncementRules::titleToAction()
{
    QFETCH(QString, title);
    QTEST(mainAction(title), "action");
}

void tst_TaskAnnouncementRules::cancelQuestionByPayState_data()
{
    QTest::addColumn<QVariant>("payStatus");
    QTest::addColumn<QString>("question");
    // The promise of a refund belongs to paid tasks only. For an unpaid one the second line would
    // announce money that was not paid.
    QTest::newRow("paid") << QVariant(1) << "确定取消当前任务？\n取消后赏金将于3个工作日内退回支付账户！";
    QTest::newRow("unpaid") << QVariant(0) << "确定取消当前任务？";
    // A missing pay state is not read as 0: it gives no question at all, the same as the unknown
    // 2.
    QTest::newRow("none") << QVariant() << "";
    QTest::newRow("2") << QVariant(2) << "";
}

void tst_TaskAnnouncementRules::cancelQuestionByPayState()
{
    QFETCH(QVariant, payStatus);
    QTEST(PublishDraft::cancelQuestion(payStatus), "question");
}

void tst_TaskAnnouncementRules::panelFigures_data()
{
    QTest::addColumn<QVariantMap>("task");
    QTest::addColumn<double>("shares");
    QTest::addColumn<double>("reward");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("escrow");
    // 4 of 10 shares are taken, so the shares bar stands at 0.4. 6 x 0.5 = 3.00 of the 5.00
    // remain, so 2.00 / 5.00 = 0.4 of the reward is used up.
    QTest::newRow("10 shares, 4 taken") << QVariantMap { { "task_number", 10 }, { "join_count", 4 }, { "surplus_number", 6 }, { "amount", 0.5 },
                                                         { "task_amount", 5 } }
                                        << 0.4 << 0.4 << "3.00" << "5.00";
    QTest::newRow("50, 3 left of 5") << QVariantMap { { "task_number", 10 }, { "join_count", 7 }, { "surplus_number", 3 }, { "amount", 5 },
                                                      { "task_amount", 50 } }
                                     << 0.7 << 0.7 << "15.00" << "50.00";
    QTest::newRow("3 × 19.99 exactly") << QVariantMap { { "task_number", 3 }, { "join_count", 0 }, { "surplus_number", 3 }, { "amount", 19.99 },
                                                        { "task_amount", 59.97 } }
                                       << 0.0 << 0.0 << "59.97" << "59.97";
    // join_count is 2 on purpose: dividing 2 by 0 shares would give infinity instead of a bar.
    // Both fractions must come out as 0.0 when the total is 0.
    QTest::newRow("amount 0: empty bars, no division") << QVariantMap { { "task_number", 0 }, { "join_count", 2 }, { "surplus_number", 0 },
                                                                        { "amount", 1 }, { "task_amount", 0 } }
                                                       << 0.0 << 0.0 << "0.00" << "0.00";
    QTest::newRow("numbers as texts") << QVariantMap { { "task_number", "10" }, { "join_count", "4" }, { "surplus_number", "6" },
                                                       { "amount", "0.50" }, { "task_amount", "5.00" } }
                                      << 0.4 << 0.4 << "3.00" << "5.00";
}

void tst_TaskAnnouncementRules::panelFigures()
{
    QFETCH(QVariantMap, task);
    // The map goes in directly, without JSON text, since fromJson() takes parsed values. It also
    // lets the last row hand over texts in place of numbers.
    const auto record = TaskAnnouncementModel::fromJson(task);
    QVERIFY(record);
    QFETCH(double, shares);
    // The fractions are compared in whole thousandths, 0.4 as 400, which drops the noise of double
    // division. A relative comparison has no such room at 0.0, which two of the rows expect.
    QCOMPARE(qRound(sharesFraction(*record) * 1000), qRound(shares * 1000));
    QFETCH(double, reward);
    QCOMPARE(qRound(rewardFraction(*record) * 1000), qRound(reward * 1000));
    QTEST(TaskFigures::remaining(*record).toString(2), "remaining");
    QTEST(TaskFigures::escrow(*record).toString(2), "escrow");
}

void tst_TaskAnnouncementRules::platformTexts_data()
{
    QTest::addColumn<QVariant>("clientType");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << QVariant(0) << "仅限Android";
    QTest::newRow("1") << QVariant(1) << "仅限iOS";
    QTest::newRow("10") << QVariant(10) << "iOS和Android";
    QTest::newRow("10 as text") << QVariant(QStringLiteral("10")) << "iOS和Android";
    QTest::newRow("2") << QVariant(2) << "";
    // No client type must not read as 0, which would tell users that the task is for Android only.
    QTest::newRow("none") << QVariant() << "";
}

void tst_TaskAnnouncementRules::platformTexts()
{
    QFETCH(QVariant, clientType);
    QTEST(platformText(clientType), "text");
}

// The tab's position is not the state it asks for: 0, 1, 2, 3, 4 stand for 0, 2, 4, 12, 5. Sending
// the position itself would list the wrong participants, as tab 2 needs state 4.
void tst_TaskAnnouncementRules::participantTabsAndBadges_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("badge");
    QTest::newRow("全部") << 0 << 0 << "";
    QTest::newRow("待审核") << 1 << 2 << "pic_daishenhe";
    QTest::newRow("驳回") << 2 << 4 << "pic_bohui";
    QTest::newRow("异常") << 3 << 12 << "pic_yichang";
    QTest::newRow("已完成") << 4 << 5 << "pic_yiwancheng";
}

void tst_TaskAnnouncementRules::participantTabsAndBadges()
{
    QFETCH(int, tab);
    QFETCH(int, state);
    QCOMPARE(joinTabState(tab), state);
    QTEST(joinStateImage(state), "badge");
    // States without a badge: 3 (passed just now) and the others.
    for (int none : { 0, 1, 3, 10, 11, 13 })
        QCOMPARE(joinStateImage(none), QString());
    // A count is shown only when it tells something: 1 and a missing count give an empty text, 3
    // gives "x3". These checks do not depend on the row and simply run again with each.
    QCOMPARE(joinCountText(1), QString());
    QCOMPARE(joinCountText(3), QStringLiteral("任务x3"));
    QCOMPARE(joinCountText(QVariant()), QString());
}

void tst_TaskAnnouncementRules::reviewParameters_data()
{
    QTest::addColumn<bool>("pass");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("sent");
    // A pass sends state 3 and drops the reason, even if one was typed before, so no leftover text
    // of a rejection goes out with it.
    QTest::newRow("pass") << true << "ignored" << 3 << "";
    // The reason is percent-encoded as UTF-8: 图 is E5 9B BE, & is 26 and 文 is E6 96 87. A bare &
    // would end the parameter in a form body and cut the reason after 图.
    QTest::newRow("reject with &") << false << "图&文" << 4 << "%E5%9B%BE%26%E6%96%87";
    // Spaces are neither trimmed nor sent as "+": two of them give %20 twice. Whether a blank
    // reason is allowed has to be decided before this call.
    QTest::newRow("reject with spaces") << false << "  " << 4 << "%20%20";
}

void tst_TaskAnnouncementRules::reviewParameters()
{
    QFETCH(bool, pass);
    QFETCH(QString, reason);
    const QVariantMap body = reviewParams(pass, QVariant(930201), reason);
    QTEST(body.value(QStringLiteral("state")).toInt(), "state");
    QTEST(body.value(QStringLiteral("review_content")).toString(), "sent");
    QCOMPARE(body.value(QStringLiteral("d_id")).toInt(), 930201);
}

MALL_TEST_MAIN(tst_TaskAnnouncementRules)
#include "tst_TaskAnnouncementRules.moc"
