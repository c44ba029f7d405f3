// The publisher's task record: how a task object maps, the state badges, the reward text and the
// sums worked out from it in exact fen.
#include "TestMain.h"

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Hall/Models/TaskFigures.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The text is parsed first because the model takes ready variants: an object arrives as a
// QVariantMap, a number and a text keep their own kinds. Text that is not JSON would give an
// invalid variant, so callers check the pointer before they use it.
std::shared_ptr<TaskAnnouncementModel> fromJsonText(const char *json)
{
    return TaskAnnouncementModel::fromJson(QJsonDocument::fromJson(json).toVariant());
}

} // namespace

// No slot leaves anything behind for the next: a slot builds its own record or calls a static
// function with plain values. Since the class stands in a .cpp with Q_OBJECT, the .moc included at
// the end is needed for it to link.
class tst_TaskAnnouncementModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapsEveryKind_data();
    void mapsEveryKind();
    void unknownKeysAndMissingStateLeaveItEmpty();
    void notAnObjectGivesNothing();
    void badgeOfEachState_data();
    void badgeOfEachState();
    void rewardText_data();
    void rewardText();
    void figuresInFen_data();
    void figuresInFen();
};

void tst_TaskAnnouncementModel::mapsEveryKind_data()
{
    // The expected numbers are QVariant columns so that an invalid QVariant can mean "no number",
    // which a plain double column could not tell from 0.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("taskNumber");
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("minNumImg");
    QTest::addColumn<QString>("mobile");
    QTest::newRow("as the server types them")
        << QByteArray(R"({"task_number": 10, "amount": 0.5, "min_num_img": "1", "mobile": "13800000002"})")
        << QVariant(10) << QVariant(0.5) << QStringLiteral("1") << QStringLiteral("13800000002");
    // The kinds are swapped on purpose. The mobile 13800000002 is larger than a 32-bit int and has
    // more digits than the default six of a double's text, so a careless conversion would send
    // 1.38e+10 or a wrong number.
    QTest::newRow("numbers sent as texts, texts as numbers")
        << QByteArray(R"({"task_number": "10", "amount": "19.99", "min_num_img": 2, "mobile": 13800000002})")
        << QVariant(10) << QVariant(19.99) << QStringLiteral("2") << QStringLiteral("13800000002");
    // Neither "ten" nor the empty text may become 0, since a task with 0 shares differs from one
    // whose number is unknown. The real 0 of min_num_img must stay "0", and the absent mobile
    // gives an empty text.
    QTest::newRow("a text that spells no number is no number")
        << QByteArray(R"({"task_number": "ten", "amount": "", "min_num_img": 0})") << QVariant() << QVariant()
        << QStringLiteral("0") << QString();
}

void tst_TaskAnnouncementModel::mapsEveryKind()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariant, taskNumber);
    QFETCH(QVariant, amount);
    QFETCH(QString, minNumImg);
    QFETCH(QString, mobile);
    const auto task = fromJsonText(json.constData());
    QVERIFY(task);
    // An invalid QVariant converts to 0.0, so validity is asked first and -1 stands in for "no
    // number" on both sides. Otherwise a missing number would pass as a real 0.
    QCOMPARE(task->task_number.isValid() ? task->task_number.toDouble() : -1.0,
             taskNumber.isValid() ? taskNumber.toDouble() : -1.0);
    QCOMPARE(task->amount.isValid() ? task->amount.toDouble() : -1.0, amount.isValid() ? amount.toDouble() : -1.0);
    // The comparison above converts, so the text "10" would pass it as well. Asking for the stored
    // type proves that the model itself turned the text into a number.
    if (task->task_number.isValid())
        QVERIFY(task->task_number.typeId() != QMetaType::QString);
    QCOMPARE(task->min_num_img, minNumImg);
    QCOMPARE(task->mobile, mobile);
}

void tst_TaskAnnouncementModel::unknownKeysAndMissingStateLeaveItEmpty()
{
    const auto task = fromJsonText(R"({"id": 860003, "title": "拍照", "added_by_server": [1, 2],
                                       "img_str": [{"img_url": "http://x/a.png"}, {"other": 1}]})");
    QVERIFY(task);
    QCOMPARE(task->title, QStringLiteral("拍照"));
    // A missing state stays invalid in the record, yet stateValue() gives 0 for it. Code that must
    // tell "no state" from state 0 has to look at task_state itself.
    QVERIFY(!task->task_state.isValid());
    QCOMPARE(task->stateValue(), qint64(0));
    // Both entries are kept, even the one without img_url, so whoever reads the pictures must
    // expect entries that have none.
    QCOMPARE(task->img_str.toList().size(), 2);
    // The state as a text reads as its number.
    QCOMPARE(fromJsonText(R"({"task_state": "3"})")->stateValue(), qint64(3));
}

void tst_TaskAnnouncementModel::notAnObjectGivesNothing()
{
    QVERIFY(!TaskAnnouncementModel::fromJson(QVariantList{ 1 }));
    // A text that spells an object is still a text: fromJson() takes parsed values and does not
    // parse again.
    QVERIFY(!TaskAnnouncementModel::fromJson(QStringLiteral("{}")));
    QVERIFY(!TaskAnnouncementModel::fromJson(QVariant()));
}

void tst_TaskAnnouncementModel::badgeOfEachState_data()
{
    QTest::addColumn<qint64>("state");
    QTest::addColumn<QString>("badge");
    QTest::newRow("0") << qint64(0) << QStringLiteral("pic_shenhezhong");
    QTest::newRow("1") << qint64(1) << QStringLiteral("pic_jinxingzhong");
    QTest::newRow("2") << qint64(2) << QStringLiteral("pic_daizhifu");
    QTest::newRow("3") << qint64(3) << QStringLiteral("pic_t_bohui");
    QTest::newRow("4") << qint64(4) << QStringLiteral("pic_tongguo");
    QTest::newRow("5") << qint64(5) << QStringLiteral("pic_yijieshu");
    QTest::newRow("6") << qint64(6) << QStringLiteral("pic_yiquxiao");
    // 7 and -1 lie just outside the known range 0 to 6 and give an empty name instead of the
    // nearest badge.
    QTest::newRow("7") << qint64(7) << QString();
    QTest::newRow("-1") << qint64(-1) << QString();
}

void tst_TaskAnnouncementModel::badgeOfEachState()
{
    QFETCH(qint64, state);
    QFETCH(QString, badge);
    QCOMPARE(TaskAnnouncementModel::badgeImage(state), badge);
}

void tst_TaskAnnouncementModel::rewardText_data()
{
    QTest::addColumn<QString>("rewardStr");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no mark") << QStringLiteral("每份奖励红包") << QStringLiteral("每份奖励红包");
    QTest::newRow("one mark") << QStringLiteral("每份奖励<5.00>元") << QStringLiteral("每份奖励5.00元");
    QTest::newRow("mark at the end") << QStringLiteral("奖励<5元>") << QStringLiteral("奖励5元");
    // The first pair of brackets goes and its content stays, then the text runs on until the next
    // "<". From there all is lost, the closing 次 included, so this gives 奖 + 5 + 元，另.
    QTest::newRow("two marks: the second is dropped") << QStringLiteral("奖<5>元，另<3>次")
                                                      << QStringLiteral("奖5元，另");
    QTest::newRow("open without close") << QStringLiteral("奖励<5元") << QStringLiteral("奖励<5元");
    // A mark counts only when its ">" comes after its "<"; otherwise the text is shown as it came,
    // brackets included.
    QTest::newRow("close before open only") << QStringLiteral("奖励>5<元") << QStringLiteral("奖励>5<元");
    QTest::newRow("empty") << QString() << QString();
}

void tst_TaskAnnouncementModel::rewardText()
{
    QFETCH(QString, rewardStr);
    QFETCH(QString, shown);
    QCOMPARE(TaskAnnouncementModel::rewardText(rewardStr), shown);
}

void tst_TaskAnnouncementModel::figuresInFen_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("remainingFen");
    QTest::addColumn<qint64>("earnedFen");
    QTest::addColumn<qint64>("escrowFen");
    // 19.99 has no exact double, so a product cut down to whole fen could come out one short. The
    // expected 5997 is 3 x 1999 fen.
    QTest::newRow("3 x 19.99") << QByteArray(R"({"task_number": 3, "surplus_number": 3, "amount": 19.99, "task_amount": 59.97})")
                               << qint64(5997) << qint64(0) << qint64(5997);
    // 4 shares are left, 4 x 50 = 200 fen; the other 10 - 4 = 6 are earned, 6 x 50 = 300 fen. The
    // amounts come as texts here and must count the same.
    QTest::newRow("10 x 0.50") << QByteArray(R"({"task_number": 10, "surplus_number": 4, "amount": "0.50", "task_amount": "5"})")
                               << qint64(200) << qint64(300) << qint64(500);
    QTest::newRow("3 left x 5.00") << QByteArray(R"({"task_number": 8, "surplus_number": 3, "amount": 5, "task_amount": 40})")
                                   << qint64(1500) << qint64(2500) << qint64(4000);
    // 3.7 shares count as 3, not 4: with none left, 3 x 10 = 30 fen are earned, where rounding up
    // would give 40. That also agrees with the 30 fen in escrow.
    QTest::newRow("shares with a fraction count whole")
        << QByteArray(R"({"task_number": "3.7", "surplus_number": 0, "amount": 0.1, "task_amount": 0.3})") << qint64(0)
        << qint64(30) << qint64(30);
    QTest::newRow("nothing given") << QByteArray("{}") << qint64(0) << qint64(0) << qint64(0);
}

void tst_TaskAnnouncementModel::figuresInFen()
{
    QFETCH(QByteArray, json);
    QFETCH(qint64, remainingFen);
    QFETCH(qint64, earnedFen);
    QFETCH(qint64, escrowFen);
    const auto task = fromJsonText(json.constData());
    QVERIFY(task);
    QCOMPARE(TaskFigures::remaining(*task).fen(), remainingFen);
    QCOMPARE(TaskFigures::earned(*task).fen(), earnedFen);
    QCOMPARE(TaskFigures::escrow(*task).fen(), escrowFen);
}

MALL_TEST_MAIN(tst_TaskAnnouncementModel)
#include "tst_TaskAnnouncementModel.moc"
