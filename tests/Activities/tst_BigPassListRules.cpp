// The level-challenge list's rules: the header by the summary, the rows with their fill-up, each
// row's status, the reward texts and the rules dialog's text; and the stage reader of request 128.
#include "TestMain.h"

#include "Activities/PlayEarn/BigPassListRules.h"
#include "Network/ReplyDecoder.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// A stage before the rules have worked on it: imgurl and IsShow stay unset, since rows() has to
// fill them in. The name must be neither 神秘任务 nor 预告, by which fillUp tells the other kinds of
// row.
std::shared_ptr<BigPassListModel> listStage(int type, const QVariant &state)
{
    auto stage = std::make_shared<BigPassListModel>();
    stage->Id = 890100 + type;
    stage->type_id = type;
    stage->state = state;
    stage->amount = 1;
    stage->detal_name = QStringLiteral("第%1关任务").arg(type);
    return stage;
}

// is_take is 1 on purpose: fillUp checks that the row made from this object does not carry it.
QVariantMap previewObject(int type)
{
    return { { QStringLiteral("type_id"), type }, { QStringLiteral("detal_name"), QStringLiteral("预告") },
             { QStringLiteral("is_take"), 1 }, { QStringLiteral("amount"), 2 } };
}

} // namespace

// Declared once for the folder's test program, whichever of its files comes first.
#ifndef MALL_TEST_EDITION_METATYPE
#define MALL_TEST_EDITION_METATYPE
// The same type declared twice in one translation unit would not compile, hence the guard around
// this line.
Q_DECLARE_METATYPE(Kit::Bundle::Edition)
#endif

class tst_BigPassListRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void header_data();
    void header();
    void fillUp_data();
    void fillUp();
    void rowState_data();
    void rowState();
    void amounts_data();
    void amounts();
    void cashOutPrefix();
    void rulesText_data();
    void rulesText();
    void replyOfRequest128_data();
    void replyOfRequest128();
};

// An invalid mastState stands for a summary without a mastTask. State 9 outweighs a running
// isStart, so that header reads like the one of a finished challenge. Amounts are rounded half up
// to whole yuan, 12.5 to 13 and 0.5 to 1, and numbers may arrive as texts.
void tst_BigPassListRules::header_data()
{
    QTest::addColumn<QVariant>("isStart");
    QTest::addColumn<QVariant>("mastState");
    QTest::addColumn<QVariant>("willGet");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("not joined") << QVariant(0) << QVariant() << QVariant(5) << "您还未参加任务大闯关\n赶快来挑战一下吧！"
                                << "挑战一下" << true;
    QTest::newRow("not joined, as text") << QVariant("0") << QVariant() << QVariant() << "您还未参加任务大闯关\n赶快来挑战一下吧！"
                                         << "挑战一下" << true;
    QTest::newRow("running") << QVariant(1) << QVariant(0) << QVariant(12.5) << "恭喜您，已晋升第三关\n累计将获得 13元 现金"
                             << "挑战中" << false;
    QTest::newRow("running, 0.5 half up") << QVariant(1) << QVariant(0) << QVariant("0.5") << "恭喜您，已晋升第三关\n累计将获得 1元 现金"
                                          << "挑战中" << false;
    QTest::newRow("given up while running") << QVariant(1) << QVariant(9) << QVariant(5) << "您上次，挑战到第三关\n累计获得 5元现金"
                                            << "再次挑战" << true;
    QTest::newRow("given up, state as text") << QVariant(1) << QVariant("9") << QVariant(0) << "您上次，挑战到第三关\n累计获得 0元现金"
                                             << "再次挑战" << true;
    QTest::newRow("over") << QVariant(2) << QVariant(2) << QVariant("12.5") << "您上次，挑战到第三关\n累计获得 13元现金"
                          << "再次挑战" << true;
}

void tst_BigPassListRules::header()
{
    QFETCH(QVariant, isStart);
    QFETCH(QVariant, mastState);
    QFETCH(QVariant, willGet);
    QFETCH(QString, message);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    BigPassModel summary;
    summary.isStart = isStart;
    summary.levelName = QStringLiteral("第三关");
    summary.willGet_Amount = willGet;
    if (mastState.isValid()) {
        summary.mastTask = std::make_shared<BigPassMastTaskModel>();
        summary.mastTask->state = mastState;
    }
    const BigPassListRules::Header h = BigPassListRules::header(summary);
    QCOMPARE(h.message, message);
    QCOMPARE(h.button, button);
    QCOMPARE(h.enabled, enabled);
}

// Fewer than six stages are filled up to six rows, and the preview takes the fourth place only
// while no stage has reached it. With 2 stages that gives two stages, a mystery row, the preview,
// then two more mystery rows. From 4 stages on there is no preview.
void tst_BigPassListRules::fillUp_data()
{
    QTest::addColumn<int>("stages");
    QTest::addColumn<bool>("withPreview");
    // The rows by name: "S" a stage, "P" the locked preview, "M" a mystery stage.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("reload");
    QTest::newRow("0 stages") << 0 << true << "MMMPMM" << true;
    QTest::newRow("0 stages, no preview") << 0 << false << "MMMMMM" << true;
    QTest::newRow("2 stages") << 2 << true << "SSMPMM" << true;
    QTest::newRow("3 stages") << 3 << true << "SSSPMM" << true;
    QTest::newRow("4 stages: no preview") << 4 << true << "SSSSMM" << true;
    QTest::newRow("5 stages") << 5 << true << "SSSSSM" << true;
    QTest::newRow("6 stages") << 6 << true << "SSSSSS" << true;
    QTest::newRow("11 stages") << 11 << true << "SSSSSSSSSSS" << true;
    // Twelve rows still come back, but reload is false; 11 stages is the highest count here that
    // reloads.
    QTest::newRow("12 stages: the table stays") << 12 << true << "SSSSSSSSSSSS" << false;
}

// Turns each row into a letter by its name, checks what that kind of row must carry, and compares
// the whole word at the end, which covers number and order at once.
void tst_BigPassListRules::fillUp()
{
    QFETCH(int, stages);
    QFETCH(bool, withPreview);
    QFETCH(QString, rows);
    QFETCH(bool, reload);
    BigPassModel summary;
    summary.isStart = 1;
    for (int i = 1; i <= stages; ++i)
        summary.ListArr.append(listStage(i, 1));
    // Two previews are offered, yet the expected shapes have at most one P.
    if (withPreview)
        summary.show_detal = { previewObject(stages + 1), previewObject(stages + 2) };
    const BigPassListRules::Rows out = BigPassListRules::rows(summary);
    QCOMPARE(out.reload, reload);
    QString shape;
    for (int i = 0; i < out.rows.size(); ++i) {
        const auto &row = out.rows.at(i);
        if (row->detal_name == u"神秘任务") {
            shape += QLatin1Char('M');
            QCOMPARE(row->imgurl, QStringLiteral("dcg_wks_bx"));
            QCOMPARE(row->detal_request, QStringLiteral("待解锁"));
            QVERIFY(!BigPassListRules::rowOpens(*row));
        } else if (row->detal_name == u"预告") {
            shape += QLatin1Char('P');
            QCOMPARE(row->imgurl, QStringLiteral("dcg_wks_bx"));
            // A preview never carries the cash-out flag.
            QVERIFY(!row->is_take.isValid());
            QVERIFY(!BigPassListRules::rowOpens(*row));
        } else {
            shape += QLatin1Char('S');
            // The pictures run from dcg_1 to dcg_11; a twelfth stage gets an empty name and not
            // dcg_12.
            QCOMPARE(row->imgurl, i < 11 ? QStringLiteral("dcg_%1").arg(i + 1) : QString());
            // Stages come before the filled-up rows, so i is also the stage's own index: of 3
            // stages only the one in row 2 is marked as current.
            QCOMPARE(row->IsShow, i == stages - 1);
        }
    }
    QCOMPARE(shape, rows);
}

// States 1 and 3 offer to go on when the stage is the current one, while state 1 on an earlier
// stage gets the stamp dcg_yiwancheng. State 4 has that stamp even on the current stage. Among
// these rows only -1 hides the progress.
void tst_BigPassListRules::rowState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("tappable");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<bool>("progressHidden");
    QTest::newRow("0 open") << QVariant(0) << false << "查看任务" << false << "" << false;
    QTest::newRow("2 open") << QVariant(2) << true << "查看任务" << false << "" << false;
    QTest::newRow("1 cleared current") << QVariant(1) << true << "继续下一关" << true << "" << false;
    QTest::newRow("3 cleared current, as text") << QVariant("3") << true << "继续下一关" << true << "" << false;
    QTest::newRow("1 cleared earlier") << QVariant(1) << false << "" << false << "dcg_yiwancheng" << false;
    QTest::newRow("4 done") << QVariant(4) << true << "" << false << "dcg_yiwancheng" << false;
    QTest::newRow("8 done") << QVariant(8) << false << "" << false << "dcg_yiwancheng" << false;
    QTest::newRow("5 skipped") << QVariant(5) << false << "" << false << "dcg_tiaoguo(1)" << false;
    QTest::newRow("6 expired") << QVariant(6) << false << "" << false << "dcg_yiguoqi" << false;
    QTest::newRow("9 given up") << QVariant(9) << true << "" << false << "dcg_fangqi" << false;
    QTest::newRow("-1") << QVariant(-1) << false << "" << false << "" << true;
    QTest::newRow("unknown 7") << QVariant(7) << true << "" << false << "" << false;
    // An invalid QVariant converts to 0, so it has to be told apart from a real 0, or the row
    // would read 查看任务 like an open stage.
    QTest::newRow("none") << QVariant() << true << "" << false << "" << false;
}

void tst_BigPassListRules::rowState()
{
    QFETCH(QVariant, state);
    QFETCH(bool, current);
    QFETCH(QString, status);
    QFETCH(bool, tappable);
    QFETCH(QString, stamp);
    QFETCH(bool, progressHidden);
    auto stage = listStage(2, state);
    stage->IsShow = current;
    const BigPassListRules::RowState row = BigPassListRules::rowState(*stage);
    QCOMPARE(row.status, status);
    QCOMPARE(row.tappable, tappable);
    QCOMPARE(row.stamp, stamp);
    QCOMPARE(row.progressHidden, progressHidden);
    // A mystery row shows no status, whatever its state.
    stage->detal_name = QStringLiteral("神秘任务");
    // The name outweighs the state: a current stage in state 1, tappable a moment ago, loses its
    // button once it bears the mystery name.
    const BigPassListRules::RowState mystery = BigPassListRules::rowState(*stage);
    QVERIFY(mystery.status.isEmpty() && mystery.stamp.isEmpty() && mystery.progressHidden && !mystery.tappable);
}

// Both texts round half up. An amount of 0, as number or as text, shows as locked in the reward,
// while 0.5 already counts as 1. A text that is no number is taken as 0 and not as an error.
void tst_BigPassListRules::amounts_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("reward");
    QTest::addColumn<QString>("whole");
    QTest::newRow("0") << QVariant(0) << "待解锁" << "0";
    QTest::newRow("0.5") << QVariant(0.5) << "￥1现金" << "1";
    QTest::newRow("5") << QVariant(5) << "￥5现金" << "5";
    QTest::newRow("12.5") << QVariant(12.5) << "￥13现金" << "13";
    QTest::newRow("12.5 as text") << QVariant("12.5") << "￥13现金" << "13";
    QTest::newRow("0.00 as text") << QVariant("0.00") << "待解锁" << "0";
    QTest::newRow("junk") << QVariant("abc") << "待解锁" << "0";
}

void tst_BigPassListRules::amounts()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, reward);
    QFETCH(QString, whole);
    QCOMPARE(BigPassListRules::rewardText(amount), reward);
    QCOMPARE(BigPassListRules::wholeYuan(amount), whole);
}

// is_take may come as a number or as a text, and both forms of 1 must give the prefix. With 0 the
// prefix is an empty string.
void tst_BigPassListRules::cashOutPrefix()
{
    auto stage = listStage(4, 0);
    stage->is_take = 1;
    QCOMPARE(BigPassListRules::requirementPrefix(*stage), QStringLiteral("【提现关卡】"));
    stage->is_take = QStringLiteral("1");
    QCOMPARE(BigPassListRules::requirementPrefix(*stage), QStringLiteral("【提现关卡】"));
    stage->is_take = 0;
    QCOMPARE(BigPassListRules::requirementPrefix(*stage), QString());
}

void tst_BigPassListRules::rulesText_data()
{
    QTest::addColumn<Kit::Bundle::Edition>("edition");
    QTest::addColumn<QString>("name");
    QTest::newRow("Tovima") << Kit::Bundle::Edition::Tovima << "Tovima";
    QTest::newRow("Lunebra") << Kit::Bundle::Edition::Lunebra << "Lunebra";
    QTest::newRow("Q7R2") << Kit::Bundle::Edition::Q7R2 << "Q7R2";
    QTest::newRow("Velhar") << Kit::Bundle::Edition::Velhar << "Velhar";
    QTest::newRow("none: the rules alone") << Kit::Bundle::Edition::None << "";
}

void tst_BigPassListRules::rulesText()
{
    QFETCH(Kit::Bundle::Edition, edition);
    QFETCH(QString, name);
    const QString rules = QStringLiteral("1. 规则");
    const QString text = BigPassListRules::rulesText(edition, rules);
    // The empty name marks the edition without a notice: its rules come back untouched, without
    // the line breaks that are otherwise put around them.
    if (name.isEmpty()) {
        QCOMPARE(text, rules);
        QVERIFY(BigPassListRules::disclaimer(edition).isEmpty());
        return;
    }
    const QString notice = QStringLiteral("声明:本活动由“%1”主办，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。").arg(name);
    QCOMPARE(BigPassListRules::disclaimer(edition), notice);
    QCOMPARE(text, QStringLiteral("\n1. 规则\n\n") + notice);
}

// With Is_Start 0, the stages and the task sent along are dropped. In a running challenge an
// absent list counts as an empty one, and a mastTask of null still gives a task object. Data that
// is a text leads to an empty summary that is still handed on, while a bare {} leads to no call at
// all.
void tst_BigPassListRules::replyOfRequest128_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("called");
    QTest::addColumn<int>("stages");
    QTest::addColumn<bool>("hasMast");
    QTest::newRow("not joined ignores the stages")
        << QByteArray(R"({"Code":"0000","Data":{"Is_Start":0,"taskDetailList":[{"Id":1}],"mastTask":{"Id":2}}})") << true << 0 << false;
    QTest::newRow("running with no stages")
        << QByteArray(R"({"Code":"0000","Data":{"Is_Start":1,"taskDetailList":[],"mastTask":{"Id":2}}})") << true << 0 << true;
    // imgurl and IsShow are sent along here although the page fills them itself, so the test can
    // see them ignored.
    QTest::newRow("numbers as texts")
        << QByteArray(R"({"Code":"0000","Data":{"Is_Start":"1","taskDetailList":[{"Id":"7","state":"1","is_take":"1","imgurl":"x","IsShow":true}],"mastTask":{"Id":"2"}}})")
        << true << 1 << true;
    QTest::newRow("list absent, task null")
        << QByteArray(R"({"Code":"0000","Data":{"Is_Start":1,"mastTask":null}})") << true << 0 << true;
    QTest::newRow("Data a text") << QByteArray(R"({"Code":"4001","Message":"x","Data":""})") << true << 0 << false;
    QTest::newRow("empty reply") << QByteArray("{}") << false << 0 << false;
}

void tst_BigPassListRules::replyOfRequest128()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, called);
    QFETCH(int, stages);
    QFETCH(bool, hasMast);
    const ReplyDecoder::Result result = ReplyDecoder::decode(128, QJsonValue(QJsonDocument::fromJson(reply).object()), true);
    QCOMPARE(result.call, called);
    if (!called)
        return;
    // value() gives a null pointer if data holds another type, which the next line catches.
    const auto summary = result.data.value<std::shared_ptr<BigPassModel>>();
    QVERIFY(summary);
    QCOMPARE(int(summary->ListArr.size()), stages);
    QCOMPARE(bool(summary->mastTask), hasMast);
    // Only the row with numbers as texts keeps a stage, so the loop body runs for that one alone;
    // its is_take must come through as 1.
    for (const auto &stage : summary->ListArr) {
        // The page's own fields are never taken from the reply.
        QVERIFY(stage->imgurl.isEmpty());
        QVERIFY(!stage->IsShow);
        QCOMPARE(stage->is_take.toString(), QStringLiteral("1"));
    }
}

MALL_TEST_GUILESS_MAIN(tst_BigPassListRules)
#include "tst_BigPassListRules.moc"
