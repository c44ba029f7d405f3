// The reward settings' rules without a window: the shares and reward filters, the clamp, the
// platforms, the starting choices, the deadline and the checks of "下一步".
#include "TestMain.h"

#include "Bounty/Publish/Models/MoneyRewardAddModel.h"
#include "Bounty/Publish/StepTwoRules.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using StepTwoRules::Step;

// Step is carried in a table column in checksInOrder, and test data is stored in QVariant, so the
// enum is declared as a metatype. The macro has to stand at global scope, outside the namespace
// below.
Q_DECLARE_METATYPE(StepTwoRules::Step)

namespace {

// Makes an option list out of bare type values, so a row can name its options in one line:
// options({ 0, 1 }) gives two entries of types 0 and 1, with the names "0" and "1".
MoneyRewardTypeModelList options(const QVariantList &types)
{
    MoneyRewardTypeModelList out;
    for (const QVariant &type : types) {
        auto option = std::make_shared<MoneyRewardTypeModel>();
        // The variant is kept as given and not turned into text or a number, so a stored choice of
        // another kind, such as the text "1", is compared with a numeric type.
        option->TYPE = type;
        option->NAME = type.toString();
        out.append(option);
    }
    return out;
}

// Noon in Beijing on 2026-12-18.
QDateTime noon()
{
    // A fixed offset of 8 * 3600 = 28800 seconds keeps the instant the same on a machine in
    // another time zone. The fixed day keeps the deadline rows valid as real time passes.
    return QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone(8 * 3600));
}

} // namespace

// Table-driven checks of the rules as plain function calls. Qt Test runs a slot once for each row
// added by the slot of the same name with _data, and the columns are fetched by name and type, so
// a renamed column must change in both. Rows share no state: a draft is built anew inside the test
// that needs one.
class tst_StepTwoRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionReplies_data();
    void optionReplies();
    void shares_data();
    void shares();
    void reward_data();
    void reward();
    void rewardClamp_data();
    void rewardClamp();
    void platforms_data();
    void platforms();
    void initialChoices_data();
    void initialChoices();
    void compareTime_data();
    void compareTime();
    void checksInOrder_data();
    void checksInOrder();
    void rewardGoesInFen_data();
    void rewardGoesInFen();
};

void tst_StepTwoRules::optionReplies_data()
{
    // The reply is kept as raw bytes so that a row can also hold something that is not valid JSON.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("build");
    QTest::addColumn<int>("taskTypes");
    QTest::addColumn<int>("rewardTypes");
    QTest::newRow("both lists") << QByteArray(R"({"REWARD_TASK_TYPE": [{"TYPE": 0, "NAME": "a"}, {"TYPE": 1, "NAME": "b"}],
                                                  "REWARD_TYPE": [{"TYPE": "0", "NAME": "红包"}]})")
                                << true << 2 << 1;
    // The keys being present is enough to build: empty, null or wrongly typed lists build with
    // zero options, while "{}", no data and a bare list do not build.
    QTest::newRow("empty lists") << QByteArray(R"({"REWARD_TASK_TYPE": [], "REWARD_TYPE": []})") << true << 0 << 0;
    QTest::newRow("null lists") << QByteArray(R"({"REWARD_TASK_TYPE": null, "REWARD_TYPE": null})") << true << 0 << 0;
    QTest::newRow("not lists") << QByteArray(R"({"REWARD_TASK_TYPE": "a", "REWARD_TYPE": {"TYPE": 1}})") << true << 0 << 0;
    // Bad elements are skipped one by one and do not spoil the list: of 1, "x" and {"TYPE": 2} one
    // option is left, and of a lone null none.
    QTest::newRow("elements not objects") << QByteArray(R"({"REWARD_TASK_TYPE": [1, "x", {"TYPE": 2}], "REWARD_TYPE": [null]})")
                                          << true << 1 << 0;
    QTest::newRow("empty object") << QByteArray("{}") << false << 0 << 0;
    // Empty bytes do not parse, so fromJson gives a null document and readOptions gets an invalid
    // variant.
    QTest::newRow("no Data") << QByteArray() << false << 0 << 0;
    QTest::newRow("a list") << QByteArray("[1]") << false << 0 << 0;
}

void tst_StepTwoRules::optionReplies()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, build);
    QFETCH(int, taskTypes);
    QFETCH(int, rewardTypes);
    const auto options = StepTwoRules::readOptions(QJsonDocument::fromJson(data).toVariant());
    QCOMPARE(options.build, build);
    QCOMPARE(options.taskTypes.size(), taskTypes);
    QCOMPARE(options.rewardTypes.size(), rewardTypes);
}

void tst_StepTwoRules::shares_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    // Whether the edit may go into the field, judged on the text it would lead to.
    QTest::addColumn<bool>("taken");
    QTest::newRow("1 into empty") << QString() << QStringLiteral("1") << true;
    QTest::newRow("0 into empty") << QString() << QStringLiteral("0") << false;
    // The limit itself is allowed: "1000" and "0" make 10000. The next row makes 10001 and is
    // refused.
    QTest::newRow("up to 10000") << QStringLiteral("1000") << QStringLiteral("0") << true;
    QTest::newRow("10001") << QStringLiteral("1000") << QStringLiteral("1") << false;
    QTest::newRow("past 10000 by a digit") << QStringLiteral("10000") << QStringLiteral("0") << false;
    QTest::newRow("a letter") << QStringLiteral("1") << QStringLiteral("a") << false;
    QTest::newRow("a minus") << QString() << QStringLiteral("-1") << false;
    // An empty typed text stands for one press of backspace, here "12" becoming "1".
    QTest::newRow("a deletion") << QStringLiteral("12") << QString() << true;
}

void tst_StepTwoRules::shares()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    // Typing happens at the end of the text; a deletion covers the last character. For "12" that
    // is location 1 and length 1. A deletion row therefore needs a text that is not empty, or the
    // location would be -1.
    const int location = typed.isEmpty() ? int(text.size()) - 1 : int(text.size());
    QCOMPARE(StepTwoRules::sharesChange(text, location, typed.isEmpty() ? 1 : 0, typed), taken);
}

void tst_StepTwoRules::reward_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow(". into empty") << QString() << QStringLiteral(".") << false;
    QTest::newRow("12.") << QStringLiteral("12") << QStringLiteral(".") << true;
    QTest::newRow("a second .") << QStringLiteral("12.5") << QStringLiteral(".") << false;
    // 12555 is far above the highest reward, yet the filter lets it through. The range is applied
    // by rewardAfterEditing, once the field is left.
    QTest::newRow("digits with no bound") << QStringLiteral("12") << QStringLiteral("555") << true;
    QTest::newRow("a second decimal") << QStringLiteral("12.5") << QStringLiteral("5") << true;
    QTest::newRow("a third decimal") << QStringLiteral("12.55") << QStringLiteral("5") << false;
    // A text that already had more decimals (a stored draft) takes no further one.
    QTest::newRow("a fourth decimal") << QStringLiteral("12.555") << QStringLiteral("5") << false;
    // The decimals of the whole result count, not the number of keystrokes: "12.555" would have
    // three, so the paste is refused as a whole.
    QTest::newRow("three digits pasted after .") << QStringLiteral("12.") << QStringLiteral("555") << false;
    QTest::newRow("a letter") << QStringLiteral("1") << QStringLiteral("e") << false;
    QTest::newRow("a deletion") << QStringLiteral("12.") << QString() << true;
}

void tst_StepTwoRules::reward()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    const int location = typed.isEmpty() ? int(text.size()) - 1 : int(text.size());
    QCOMPARE(StepTwoRules::rewardChange(text, location, typed.isEmpty() ? 1 : 0, typed), taken);
}

void tst_StepTwoRules::rewardClamp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << QString() << QStringLiteral("0.1");
    QTest::newRow("0.05") << QStringLiteral("0.05") << QStringLiteral("0.1");
    // The minimum is compared before rounding. Rounded first, 0.099 would become 0.10 and the text
    // would differ from the expected "0.1".
    QTest::newRow("0.099") << QStringLiteral("0.099") << QStringLiteral("0.1");
    QTest::newRow("0.1 stays") << QStringLiteral("0.1") << QStringLiteral("0.1");
    // A value in range with at most two decimals keeps its text, so a trailing point or zero is
    // not tidied away.
    QTest::newRow("12. stays") << QStringLiteral("12.") << QStringLiteral("12.");
    QTest::newRow("1000 stays") << QStringLiteral("1000") << QStringLiteral("1000");
    // Above the maximum the text is replaced by "1000", without decimals. Compare 999.999 below,
    // which is in range and so is rounded, giving "1000.00".
    QTest::newRow("1000.001") << QStringLiteral("1000.001") << QStringLiteral("1000");
    QTest::newRow("2000") << QStringLiteral("2000") << QStringLiteral("1000");
    // The fen is the last digit, rounded as the summary shows it.
    QTest::newRow("1.234") << QStringLiteral("1.234") << QStringLiteral("1.23");
    QTest::newRow("1.235") << QStringLiteral("1.235") << QStringLiteral("1.24");
    QTest::newRow("12.50 stays") << QStringLiteral("12.50") << QStringLiteral("12.50");
    QTest::newRow("999.999") << QStringLiteral("999.999") << QStringLiteral("1000.00");
}

void tst_StepTwoRules::rewardClamp()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QCOMPARE(StepTwoRules::rewardAfterEditing(typed), after);
}

void tst_StepTwoRules::platforms_data()
{
    QTest::addColumn<bool>("ios");
    QTest::addColumn<bool>("android");
    QTest::addColumn<bool>("iosAfter");
    // The code for the pair of boxes: 10 for both, 0 for Android alone, 1 for iOS alone.
    QTest::addColumn<int>("clientType");
    QTest::newRow("both") << true << true << true << 10;
    QTest::newRow("Android only") << false << true << false << 0;
    QTest::newRow("iOS only") << true << false << true << 1;
    // At least one platform stays chosen: with both boxes off, iOS is switched on again and the
    // code is 1.
    QTest::newRow("neither: iOS again") << false << false << true << 1;
}

void tst_StepTwoRules::platforms()
{
    QFETCH(bool, ios);
    QFETCH(bool, android);
    QFETCH(bool, iosAfter);
    QFETCH(int, clientType);
    const auto settled = StepTwoRules::settle({ ios, android });
    QCOMPARE(settled.ios, iosAfter);
    QCOMPARE(settled.clientType(), clientType);
}

void tst_StepTwoRules::initialChoices_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("clientType");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<bool>("android");
    QTest::addColumn<QVariant>("isAuto");
    QTest::addColumn<int>("onlineTag");
    // Nothing stored leads to the first option, both platforms and tag 3001.
    QTest::newRow("a new task") << QVariant() << 0 << QVariant() << true << true << QVariant() << 3001;
    // A stored 0 is a real choice and must not be taken for a missing one: client type 0 means
    // Android alone, and isAuto 0 gives 3002.
    QTest::newRow("a copied task") << QVariant(1) << 1 << QVariant(0) << false << true << QVariant(0) << 3002;
    QTest::newRow("stored as text") << QVariant(QStringLiteral("1")) << 1 << QVariant(1) << true << false << QVariant(1)
                                    << 3001;
    // A stored type that is not among the options gives -1 and does not fall back to the first
    // option, as a missing one does.
    QTest::newRow("not offered") << QVariant(5) << -1 << QVariant(10) << true << true << QVariant(2) << 3001;
}

void tst_StepTwoRules::initialChoices()
{
    QFETCH(QVariant, stored);
    QFETCH(int, index);
    QFETCH(QVariant, clientType);
    QFETCH(bool, ios);
    QFETCH(bool, android);
    QFETCH(QVariant, isAuto);
    QFETCH(int, onlineTag);
    QCOMPARE(StepTwoRules::initialIndex(options({ 0, 1 }), stored), index);
    // Without options there is no index to choose, so even the new task, which otherwise gets 0,
    // gets -1.
    QCOMPARE(StepTwoRules::initialIndex({}, stored), -1);
    const auto boxes = StepTwoRules::initialPlatforms(clientType);
    QCOMPARE(boxes.ios, ios);
    QCOMPARE(boxes.android, android);
    QCOMPARE(StepTwoRules::initialOnlineTag(isAuto), onlineTag);
}

void tst_StepTwoRules::compareTime_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The earliest day is three days after today: 18 + 3 = 21. A stored day before that is moved
    // up to it, so the 20th also becomes the 21st.
    QTest::newRow("past") << QStringLiteral("2026-12-01") << QStringLiteral("2026-12-21");
    QTest::newRow("near: two days on") << QStringLiteral("2026-12-20") << QStringLiteral("2026-12-21");
    QTest::newRow("far") << QStringLiteral("2027-01-31") << QStringLiteral("2027-01-31");
    // Text that is no date cannot be compared and is handed back unchanged.
    QTest::newRow("unreadable stays") << QStringLiteral("next week") << QStringLiteral("next week");
}

void tst_StepTwoRules::compareTime()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(StepTwoRules::CompareTime(stored, noon()), shown);
    // The bound that CompareTime moves early days up to; it depends on the clock alone and is the
    // same for each row.
    QCOMPARE(StepTwoRules::earliestDeadline(noon()), QStringLiteral("2026-12-21"));
}

void tst_StepTwoRules::checksInOrder_data()
{
    QTest::addColumn<bool>("types");
    QTest::addColumn<QString>("shares");
    QTest::addColumn<QString>("reward");
    QTest::addColumn<QString>("deadline");
    QTest::addColumn<bool>("platforms");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("message");
    const QString day = QStringLiteral("2027-01-31");
    // The types are checked first: the other fields are blank here too, yet the result is Nothing
    // with no message, not SharesEmpty.
    QTest::newRow("no option chosen") << false << QString() << QString() << QString() << true << Step::Nothing << QString();
    QTest::newRow("no shares") << true << QString() << QString() << QString() << true << Step::SharesEmpty
                               << QStringLiteral("请填写任务份数");
    QTest::newRow("no reward") << true << QStringLiteral("5") << QString() << QString() << true << Step::RewardEmpty
                               << QStringLiteral("请填写每份奖金");
    // "12." counts as a filled reward although it ends in a point, so the check moves on to the
    // deadline.
    QTest::newRow("no deadline") << true << QStringLiteral("5") << QStringLiteral("12.") << QString() << true
                                 << Step::NoDeadline << QStringLiteral("请选择任务有效时间");
    // Missing platforms stop the step without a message, even with the rest filled in.
    QTest::newRow("no platforms") << true << QStringLiteral("5") << QStringLiteral("2") << day << false << Step::Nothing
                                  << QString();
    QTest::newRow("complete") << true << QStringLiteral("5") << QStringLiteral("2") << day << true << Step::Open
                              << QString();
}

void tst_StepTwoRules::checksInOrder()
{
    QFETCH(bool, types);
    QFETCH(QString, shares);
    QFETCH(QString, reward);
    QFETCH(QString, deadline);
    QFETCH(bool, platforms);
    QFETCH(Step, step);
    QFETCH(QString, message);
    MoneyRewardAddModel draft;
    // Type 0 is a valid option, so "not chosen" is expressed by leaving both members unset, not by
    // a zero.
    if (types) {
        draft.task_type = 0;
        draft.reward_type = 0;
    }
    draft.end_time = deadline;
    draft.is_auto = 1;
    if (platforms)
        draft.client_type = 10;
    // goOn also writes into the draft while it checks, which is why the draft is examined again
    // afterwards.
    QCOMPARE(StepTwoRules::goOn(shares, reward, draft), step);
    QCOMPARE(StepTwoRules::stepMessage(step), message);
    // The reward typed and not yet left goes in as typed.
    if (step == Step::NoDeadline)
        QCOMPARE(draft.amount, QStringLiteral("12."));
    // The shares are stored as soon as they pass, before the reward is checked. With "5" and no
    // reward the step stops at RewardEmpty, but task_number is already filled.
    QCOMPARE(draft.task_number.isEmpty(), step == Step::SharesEmpty || !types);
}

void tst_StepTwoRules::rewardGoesInFen_data()
{
    QTest::addColumn<QString>("reward");
    QTest::addColumn<QString>("amount");
    QTest::newRow("as typed") << QStringLiteral("12.") << QStringLiteral("12.");
    QTest::newRow("two decimals") << QStringLiteral("0.25") << QStringLiteral("0.25");
    // A stored reward with more decimals goes out as the summary shows it.
    QTest::newRow("three decimals") << QStringLiteral("1.234") << QStringLiteral("1.23");
}

void tst_StepTwoRules::rewardGoesInFen()
{
    QFETCH(QString, reward);
    QFETCH(QString, amount);
    MoneyRewardAddModel draft;
    draft.task_type = 0;
    draft.reward_type = 0;
    draft.is_auto = 1;
    draft.client_type = 10;
    draft.end_time = QStringLiteral("2027-01-31");
    // The other fields are complete, so the reward is all that varies, and Open shows that goOn
    // accepted it before the amount is compared.
    QCOMPARE(StepTwoRules::goOn(QStringLiteral("5"), reward, draft), StepTwoRules::Step::Open);
    QCOMPARE(draft.amount, amount);
}

// The .moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file.
MALL_TEST_GUILESS_MAIN(tst_StepTwoRules)
#include "tst_StepTwoRules.moc"
