// The bounty hall's rules without a window: the task and participant records, the reward line,
// the badges and labels, stars, bars, avatars and the state button of the detail pages.
#include "TestMain.h"

#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/BountyRules.h"
#include "Bounty/Hall/Models/JoinUserModel.h"
#include "Bounty/Hall/Models/MoneyRewardIMGModel.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// QJsonDocument takes an object or a list at the top level. A bare null or text gives an empty
// document, so tests of such values wrap them in an object and take them out by key.
QVariant bountyJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant();
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once for each
// row. The names in QFETCH must match the column names exactly, and so must the types.
class tst_BountyRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taskRecordReadsLeniently_data();
    void taskRecordReadsLeniently();
    void taskRecordNeedsAnObject();
    void participantRecord_data();
    void participantRecord();
    void imageRecordLeavesOutEmptyFields_data();
    void imageRecordLeavesOutEmptyFields();
    void rewardLineSplitsAtTheMarks_data();
    void rewardLineSplitsAtTheMarks();
    void badgeByTaskState_data();
    void badgeByTaskState();
    void rowLabel_data();
    void rowLabel();
    void avatarCount_data();
    void avatarCount();
    void starWidth_data();
    void starWidth();
    void progressWidth_data();
    void progressWidth();
    void stateButton_data();
    void stateButton();
    void joinCountBadge_data();
    void joinCountBadge();
    void listDataOfAnyShape_data();
    void listDataOfAnyShape();
    void descriptionImageAddresses_data();
    void descriptionImageAddresses();
};

// A field that is missing, null or unreadable takes its default and does not cost the whole
// record. The default state is -1 because 0 is a real state, that of a new task.
void tst_BountyRules::taskRecordReadsLeniently_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("hots");
    QTest::addColumn<qint64>("amountFen");
    QTest::addColumn<qint64>("taskState");
    QTest::newRow("id and title only") << R"({"id": 12, "title": "A"})" << "12" << "A" << 0.0 << qint64(0) << qint64(-1);
    // The unknown key foo does no harm. The amount is held in fen: 12.5 yuan becomes 1250.
    QTest::newRow("unknown key dropped") << R"({"id": 3, "foo": [1], "hots": 2.5, "amount": 12.5})" << "3" << ""
                                         << 2.5 << qint64(1250) << qint64(-1);
    // The server may send any of these numbers as text; "0.35" has to give the same 35 fen as the
    // number would.
    QTest::newRow("numbers as texts") << R"({"id": "7", "hots": "4", "amount": "0.35", "task_state": "5"})" << "7"
                                      << "" << 4.0 << qint64(35) << qint64(5);
    QTest::newRow("hots as junk text") << R"({"hots": "hot", "amount": "abc"})" << "" << "" << 0.0 << qint64(0) << qint64(-1);
    QTest::newRow("nulls") << R"({"id": null, "title": null, "hots": null, "join_detail": null, "task_state": null})"
                           << "" << "" << 0.0 << qint64(0) << qint64(-1);
    // 0.1 has no exact binary form, yet the amount has to come out as exactly 10 fen.
    QTest::newRow("amount in floating point reads exactly") << R"({"amount": 0.1})" << "" << "" << 0.0 << qint64(10) << qint64(-1);
}

void tst_BountyRules::taskRecordReadsLeniently()
{
    QFETCH(QString, json);
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(double, hots);
    QFETCH(qint64, amountFen);
    QFETCH(qint64, taskState);
    const auto model = MoneyRewardModel::fromJson(bountyJson(json.toUtf8().constData()));
    QVERIFY(model);
    // text() brings an id to one form, whether it came as the number 12 or as the text "7"; a
    // missing id reads as an empty text.
    QCOMPARE(MoneyRewardModel::text(model->moneyRewardID), id);
    QCOMPARE(model->title, title);
    QCOMPARE(model->hotsValue(), hots);
    QCOMPARE(model->amountValue().fen(), amountFen);
    // The second argument is what whole() returns for a value that is absent or no number.
    QCOMPARE(MoneyRewardModel::whole(model->task_state, -1), taskState);
}

// A list, a text and an invalid variant each give a null pointer, so a caller has to test the
// result before using it.
void tst_BountyRules::taskRecordNeedsAnObject()
{
    QVERIFY(!MoneyRewardModel::fromJson(bountyJson("[1, 2]")));
    // This value goes in directly because a bare text would not survive the JSON parser in
    // bountyJson.
    QVERIFY(!MoneyRewardModel::fromJson(QVariant(QStringLiteral("text"))));
    QVERIFY(!MoneyRewardModel::fromJson(QVariant()));
}

// The JSON key id lands in the member t_id. The total is shown with two decimals, and a missing
// one counts as 0.00.
void tst_BountyRules::participantRecord_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("taskId");
    QTest::addColumn<QString>("totalText");
    QTest::newRow("id goes to t_id") << R"({"id": 7, "nick_name": "A", "total": 12.5})" << "7" << "累计奖金:12.50元";
    QTest::newRow("no total is 0") << R"({"id": 8})" << "8" << "累计奖金:0.00元";
    QTest::newRow("total as text") << R"({"total": "3.3"})" << "" << "累计奖金:3.30元";
    // In doubles 0.29 * 100 is 28.999999999999996, which plain truncation would turn into 28 fen
    // and show as 0.28.
    QTest::newRow("a floating total that doubles cannot hold") << R"({"total": 0.29})" << "" << "累计奖金:0.29元";
}

void tst_BountyRules::participantRecord()
{
    QFETCH(QString, json);
    QFETCH(QString, taskId);
    QFETCH(QString, totalText);
    const auto user = JoinUserModel::fromJson(bountyJson(json.toUtf8().constData()));
    QVERIFY(user);
    QCOMPARE(MoneyRewardModel::text(user->t_id), taskId);
    QCOMPARE(BountyRules::totalRewardText(user->totalValue()), totalText);
}

// An empty field gets no key at all, not a key with an empty value. With both fields empty the
// dictionary is empty.
void tst_BountyRules::imageRecordLeavesOutEmptyFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("both") << "0.png" << "abcd" << QStringList { "imgname", "imgstr" };
    QTest::newRow("no name") << "" << "abcd" << QStringList { "imgstr" };
    QTest::newRow("nothing") << "" << "" << QStringList();
}

void tst_BountyRules::imageRecordLeavesOutEmptyFields()
{
    QFETCH(QString, name);
    QFETCH(QString, data);
    QFETCH(QStringList, keys);
    MoneyRewardIMGModel image;
    image.imgname = name;
    image.imgstr = data;
    // The key lists are compared in order, so the table names imgname before imgstr.
    QCOMPARE(image.toDictionary().keys(), keys);
}

// The head is the text before the first <, the key is the text between the first < and its >, and
// shown() joins the parts without the marks. The key can then be styled apart from the rest.
void tst_BountyRules::rewardLineSplitsAtTheMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no marks") << "赏金5元" << "赏金5元" << "" << "赏金5元";
    QTest::newRow("one pair") << "赏金<5.00元>/次" << "赏金" << "5.00元" << "赏金5.00元/次";
    // The text after the first pair is kept up to the next <. From there on everything goes, so
    // "<2>次" is lost and 赏金5元每次 remains.
    QTest::newRow("two pairs: the rest dropped") << "赏金<5元>每次<2>次" << "赏金" << "5元" << "赏金5元每次";
    // Marks that form no pair are ordinary text: the whole line becomes the head, the key stays
    // empty and the mark is still shown. The next row asks the same of marks in the wrong order.
    QTest::newRow("only an opening mark") << "赏金<5元" << "赏金<5元" << "" << "赏金<5元";
    QTest::newRow("closing before opening") << "a>b<c" << "a>b<c" << "" << "a>b<c";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void tst_BountyRules::rewardLineSplitsAtTheMarks()
{
    QFETCH(QString, text);
    QFETCH(QString, head);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    const auto line = BountyRules::splitRewardLine(text);
    QCOMPARE(line.head, head);
    QCOMPARE(line.key, key);
    QCOMPARE(line.shown(), shown);
}

// Four states have a badge: 0, 5, 7 and 10. Others, such as 3 and 8, give an empty name, which
// means no picture.
void tst_BountyRules::badgeByTaskState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QString>("badge");
    QTest::newRow("0 new") << QVariant(0) << "pic_new";
    QTest::newRow("5 finished") << QVariant(5) << "image_BountyMissions_reward";
    QTest::newRow("7 ended") << QVariant(7) << "image_BountyMissions_end";
    QTest::newRow("10 taken") << QVariant(10) << "pic_end";
    QTest::newRow("8 none") << QVariant(8) << "";
    QTest::newRow("3 none") << QVariant(3) << "";
    QTest::newRow("as text") << QVariant(QStringLiteral("5")) << "image_BountyMissions_reward";
    // An invalid variant turns into 0 through toInt(), and 0 is the state of a new task. The rule
    // has to tell the two apart, or a record without a state would get the new badge.
    QTest::newRow("absent is no new task") << QVariant() << "";
}

void tst_BountyRules::badgeByTaskState()
{
    QFETCH(QVariant, state);
    QFETCH(QString, badge);
    QCOMPARE(BountyRules::badgeImage(state), badge);
}

// is_sales is looked at before t_type, so a promoter task that can also be repeated shows the
// promoter text. The count per person appears just in the text for repeatable tasks.
void tst_BountyRules::rowLabel_data()
{
    QTest::addColumn<QVariant>("tType");
    QTest::addColumn<QVariant>("isSales");
    QTest::addColumn<QVariant>("pCount");
    QTest::addColumn<QString>("text");
    QTest::newRow("repeatable") << QVariant(1) << QVariant(0) << QVariant(3) << "多次任务：3次/人";
    QTest::newRow("promoter over repeat") << QVariant(1) << QVariant(1) << QVariant(3) << "促销员提报任务";
    QTest::newRow("promoter single") << QVariant(0) << QVariant(1) << QVariant() << "促销员提报任务";
    QTest::newRow("single") << QVariant(0) << QVariant(0) << QVariant(1) << "";
    QTest::newRow("absent") << QVariant() << QVariant() << QVariant() << "";
}

void tst_BountyRules::rowLabel()
{
    QFETCH(QVariant, tType);
    QFETCH(QVariant, isSales);
    QFETCH(QVariant, pCount);
    QFETCH(QString, text);
    MoneyRewardModel model;
    model.t_type = tType;
    model.is_sales = isSales;
    model.p_count = pCount;
    QCOMPARE(BountyRules::rowLabelText(model), text);
}

// The number shown is the whole 30-point places in the strip, at most the number of entries and at
// least 0. A place that fits in part is not used: 29 points give 0, 30 give 1.
void tst_BountyRules::avatarCount_data()
{
    QTest::addColumn<double>("strip");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("shown");
    // A 320-point row with a count label about 60 wide leaves a strip of 210.
    QTest::newRow("7 of 20 at 320") << 210.0 << 20 << 7;
    QTest::newRow("all fit") << 210.0 << 3 << 3;
    QTest::newRow("narrow strip") << 29.0 << 5 << 0;
    QTest::newRow("one place") << 30.0 << 5 << 1;
    // There is room for ten, but nobody to show.
    QTest::newRow("no entries") << 300.0 << 0 << 0;
    // A long count label can leave less than nothing for the strip; the result has to be 0, since
    // a negative count would upset the code that places the avatars.
    QTest::newRow("negative strip") << -20.0 << 4 << 0;
}

void tst_BountyRules::avatarCount()
{
    QFETCH(double, strip);
    QFETCH(int, entries);
    QFETCH(int, shown);
    QCOMPARE(BountyRules::avatarCount(strip, entries), shown);
}

// Each star is worth 18 points, so 2.5 gives 45. Heat outside 0 to 5 is held at the nearer end, 0
// or 90.
void tst_BountyRules::starWidth_data()
{
    QTest::addColumn<double>("heat");
    QTest::addColumn<double>("width");
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("2.5") << 2.5 << 45.0;
    QTest::newRow("5") << 5.0 << 90.0;
    QTest::newRow("7 clamped") << 7.0 << 90.0;
    QTest::newRow("negative clamped") << -1.0 << 0.0;
    // NaN compares false with everything, so it can slip through a clamp made of comparisons. Here
    // it has to end as 0, or it would become the width of a frame.
    QTest::newRow("not a number") << qQNaN() << 0.0;
}

void tst_BountyRules::starWidth()
{
    QFETCH(double, heat);
    QFETCH(double, width);
    QCOMPARE(BountyRules::starWidth(heat), width);
}

// The width is the track times part by total. On the 220-point track used below, 25 of 100 is 55,
// and 12 of 10 would be 264 but stops at 220.
void tst_BountyRules::progressWidth_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("width");
    QTest::newRow("0/0 empty") << 0.0 << 0.0 << 0.0;
    QTest::newRow("25/100 a quarter") << 100.0 << 25.0 << 55.0;
    QTest::newRow("12/10 full") << 10.0 << 12.0 << 220.0;
    // Dividing 5 by 0 would give infinity and, once clamped, a full bar. A total of 0 has to mean
    // an empty bar whatever the part is.
    QTest::newRow("part of nothing") << 0.0 << 5.0 << 0.0;
}

void tst_BountyRules::progressWidth()
{
    QFETCH(double, total);
    QFETCH(double, part);
    QFETCH(double, width);
    QCOMPARE(BountyRules::progressWidth(total, part, 220), width);
}

// The rule depends on the kind of task, on where the page was opened from (joinType 1 for the
// records, 0 for a list), on the state, on how often the task was taken and on which page shows
// it.
void tst_BountyRules::stateButton_data()
{
    QTest::addColumn<int>("tType");
    QTest::addColumn<int>("joinType");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("joinState");
    QTest::addColumn<bool>("repeatablePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("target");
    // The targets travel through the table as int, so the enum needs no registration as a meta
    // type.
    const int none = int(BountyRules::StateTarget::Nothing);
    const int submit = int(BountyRules::StateTarget::Submit);
    const int review = int(BountyRules::StateTarget::Review);
    const int finished = int(BountyRules::StateTarget::Finished);
    // For a single task the way the page was opened makes no difference, so the same seven states
    // are expected for both values. The suffix keeps the row names apart.
    for (int join : { 0, 1 }) {
        const QString from = join ? QStringLiteral(", from records") : QStringLiteral(", from a list");
        QTest::addRow("single 8%s", qPrintable(from)) << 0 << join << 8 << 0 << false << "开始任务" << "#fb4100" << true << submit;
        QTest::addRow("single 2%s", qPrintable(from)) << 0 << join << 2 << 0 << false << "审核中..." << "#2b85f5" << true << review;
        QTest::addRow("single 4%s", qPrintable(from)) << 0 << join << 4 << 0 << false << "被驳回，查看原因" << "#f0b60a" << true << review;
        QTest::addRow("single 5%s", qPrintable(from)) << 0 << join << 5 << 0 << false << "任务完成" << "#ff0000" << true << finished;
        QTest::addRow("single 7%s", qPrintable(from)) << 0 << join << 7 << 0 << false << "任务结束" << "#aaaaaa" << false << none;
        QTest::addRow("single 10%s", qPrintable(from)) << 0 << join << 10 << 0 << false << "任务已领完" << "#aaaaaa" << false << none;
        // A state without a rule leaves the text and the colour empty and the button enabled, with
        // nothing to open.
        QTest::addRow("single 0%s", qPrintable(from)) << 0 << join << 0 << 0 << false << "" << "" << true << none;
    }
    // Opened from the records, a repeatable task follows the state of that one record, much like a
    // single task, but its start button is blue instead of orange.
    QTest::newRow("repeatable records 8") << 1 << 1 << 8 << 0 << true << "开始任务" << "#2b85f5" << true << submit;
    QTest::newRow("repeatable records 2") << 1 << 1 << 2 << 1 << true << "审核中..." << "#2b85f5" << true << review;
    QTest::newRow("repeatable records 5") << 1 << 1 << 5 << 1 << true << "任务完成" << "#ff0000" << true << finished;
    // State 9, the limit of times reached, says nothing when opened from the records. From a list,
    // in the next row, it gives the notice and disables the button.
    QTest::newRow("repeatable records 9") << 1 << 1 << 9 << 2 << true << "" << "" << true << none;
    QTest::newRow("repeatable list 9") << 1 << 0 << 9 << 2 << true << "您当前参与任务次数已经达到上限!" << "#aaaaaa" << false << none;
    // A t_type of 2 goes by the rules for repeatable tasks too.
    QTest::newRow("repeatable list 10") << 2 << 0 << 10 << 0 << true << "任务已领完" << "#aaaaaa" << false << none;
    // State 7 from a list depends on the page: the repeatable page shows the task as ended and
    // disables the button, while the single page in the next row still offers the start.
    QTest::newRow("repeatable list 7, repeatable page") << 1 << 0 << 7 << 0 << true << "任务结束" << "#aaaaaa" << false << none;
    QTest::newRow("repeatable list 7, single page") << 1 << 0 << 7 << 0 << false << "开始任务" << "#fb4100" << true << submit;
    // From a list a repeatable task can be taken again while an earlier round waits for review.
    // State 2 therefore leads to a new submission, with the times already taken in the text: 2
    // gives X2.
    QTest::newRow("repeatable list 2 taken twice") << 1 << 0 << 2 << 2 << true << "继续参与任务X2" << "#fb4100" << true << submit;
    QTest::newRow("repeatable list 0 never taken") << 1 << 0 << 0 << 0 << true << "开始任务" << "#fb4100" << true << submit;
}

void tst_BountyRules::stateButton()
{
    QFETCH(int, tType);
    QFETCH(int, joinType);
    QFETCH(int, state);
    QFETCH(int, joinState);
    QFETCH(bool, repeatablePage);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    QFETCH(bool, enabled);
    QFETCH(int, target);
    const auto rule = BountyRules::stateButton(tType, joinType, state, joinState, repeatablePage);
    QCOMPARE(rule.text, text);
    // An invalid QColor would call itself #000000, so it is mapped to an empty text to keep "no
    // colour" apart from black. name() writes lower-case digits, and the table has to do the same.
    QCOMPARE(rule.background.isValid() ? rule.background.name() : QString(), colour);
    QCOMPARE(rule.enabled, enabled);
    QCOMPARE(int(rule.target), target);
}

// The badge starts at the second time: 1 and an absent count give an empty text, and 2 gives x2
// even when it arrives as text.
void tst_BountyRules::joinCountBadge_data()
{
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<QString>("badge");
    QTest::newRow("once") << QVariant(1) << "";
    QTest::newRow("three times") << QVariant(3) << "已参与x3";
    QTest::newRow("twice as text") << QVariant(QStringLiteral("2")) << "已参与x2";
    QTest::newRow("absent") << QVariant() << "";
}

void tst_BountyRules::joinCountBadge()
{
    QFETCH(QVariant, count);
    QFETCH(QString, badge);
    QCOMPARE(BountyRules::joinCountBadge(count), badge);
}

void tst_BountyRules::listDataOfAnyShape_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("a list") << R"([{"id": 1}, {"id": 2}])" << QStringList { "1", "2" };
    QTest::newRow("an object") << R"({"id": 1})" << QStringList();
    QTest::newRow("null") << "null" << QStringList();
    // A text that looks like a list is not parsed a second time; it counts as no list.
    QTest::newRow("a text") << R"("[]")" << QStringList();
    // Two of the six entries are objects, and they keep their order. An empty list is no object,
    // while the junk hots in the last entry does not cost that record its place.
    QTest::newRow("non-objects left out") << R"([1, {"id": 3}, "x", null, [], {"id": "4", "hots": "hot"}])"
                                         << QStringList { "3", "4" };
}

void tst_BountyRules::listDataOfAnyShape()
{
    QFETCH(QString, data);
    QFETCH(QStringList, ids);
    // The value is wrapped under Data because null or a text cannot stand alone as a JSON
    // document. An unreadable table entry would also end as an empty list here, so it could pass
    // unnoticed in the rows that expect none.
    const auto records = BountyRules::taskRecords(bountyJson(QByteArray("{\"Data\": ") .append(data.toUtf8()).append("}").constData())
                                                      .toMap().value(QStringLiteral("Data")));
    QStringList got;
    for (const auto &record : records)
        got << MoneyRewardModel::text(record->moneyRewardID);
    QCOMPARE(got, ids);
}

void tst_BountyRules::descriptionImageAddresses_data()
{
    QTest::addColumn<QString>("imgStr");
    QTest::addColumn<QStringList>("urls");
    QTest::newRow("two") << R"([{"img_url": "http://a/1.png"}, {"img_url": "http://a/2.png"}])"
                         << QStringList { "http://a/1.png", "http://a/2.png" };
    // An address made of blanks counts as empty, as does a missing key; one of the four entries is
    // left.
    QTest::newRow("empty and missing addresses left out") << R"([{"img_url": ""}, {}, {"img_url": " "}, {"img_url": "http://a/3.png"}])"
                                                         << QStringList { "http://a/3.png" };
    // A bare address in the list is not taken, even though it would be usable: the address has to
    // be in img_url of an object.
    QTest::newRow("non-objects left out") << R"([1, "http://a/x.png", null, {"img_url": "http://a/4.png"}])"
                                         << QStringList { "http://a/4.png" };
    // A single object is not treated as a list of one.
    QTest::newRow("no list") << R"({"img_url": "http://a/5.png"})" << QStringList();
    QTest::newRow("null") << "null" << QStringList();
}

void tst_BountyRules::descriptionImageAddresses()
{
    QFETCH(QString, imgStr);
    QFETCH(QStringList, urls);
    // The same wrapping as in listDataOfAnyShape, so that null can be tested as a value.
    const QVariant value = bountyJson(QByteArray("{\"v\": ").append(imgStr.toUtf8()).append("}").constData())
                               .toMap().value(QStringLiteral("v"));
    QStringList got;
    for (const QUrl &url : BountyImageFetcher::descriptionImageUrls(value))
        got << url.toString();
    QCOMPARE(got, urls);
}

MALL_TEST_GUILESS_MAIN(tst_BountyRules)
#include "tst_BountyRules.moc"
