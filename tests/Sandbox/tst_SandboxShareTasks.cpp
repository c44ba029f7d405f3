// Wealth tasks, novice steps and share tasks as the sandbox keeps them: the full records of
// requests 109 and 110, the novice claims (paid once, refused otherwise, nothing half-done) and
// the share reports that lower a task's count and pay a seller its share reward once.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace SandboxTest;
using Sandbox::Seed::seller;

namespace {

// Follows rewards from the service's replies down to the database. The helpers below send one kind
// of request or read one figure straight from the store, so that a payment is judged by what was
// really booked and not by what the reply claims. A typical test notes the balance, acts,
// compares, and then repeats the act to show that nothing more is paid. Novice steps have to be
// finished before they can be claimed, while a share task pays on the report itself. Money is
// counted in fen and score in points.
const QString shareTaskActivity = QStringLiteral("ActivityService");
const QString shareTaskMain = QStringLiteral("ActivityMain");

qint64 scoreOf(Fixture &f, qint64 sellerId)
{
    return f.server.store().value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = ?"), {sellerId}).toLongLong();
}

// A column name cannot be bound as an SQL parameter, so it is put into the text; the seller id is
// bound. The column therefore has to come from the tests themselves.
qint64 walletFenOf(Fixture &f, const QString &column, qint64 sellerId)
{
    return f.server.store()
        .value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = ?").arg(column), {sellerId})
        .toLongLong();
}

// For a task that does not exist this gives the same figure before and after a report, so the
// comparisons also work for the unknown sid.
qint64 surplusOf(Fixture &f, qint64 sid)
{
    return f.server.store().value(QStringLiteral("SELECT surplus_number FROM share_tasks WHERE sid = ?"), {sid}).toLongLong();
}

// The account supplies both the seller_id parameter and the credentials, so the two agree; the
// services refuse a seller id that does not belong to the login.
Sandbox::SoapClient::Result details(Fixture &f, int task, const Sandbox::SeedAccount &account = seller)
{
    return f.asSeller(shareTaskActivity, shareTaskMain,
                      {{QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task")},
                       {QStringLiteral("seller_id"), account.sellerId},
                       {QStringLiteral("wealthTask_id"), task}},
                      account);
}

// The step is the Id found in the records of details(), not the number of the wealth task that
// contains it.
Sandbox::SoapClient::Result claim(Fixture &f, qint64 step, const Sandbox::SeedAccount &account = seller)
{
    return f.asSeller(shareTaskActivity, shareTaskMain,
                      {{QStringLiteral("ActivityAction"), QStringLiteral("set_wealth_task_closed")},
                       {QStringLiteral("seller_id"), account.sellerId},
                       {QStringLiteral("n_task_id"), step}},
                      account);
}

// Goes to the PlayEarn service, which reads its action from PlayEarnAction, although the method is
// called ActivityMain there as well.
Sandbox::SoapClient::Result reportShare(Fixture &f, qint64 sid, const Sandbox::SeedAccount &account = seller)
{
    return f.asSeller(QStringLiteral("PlayEarn"), shareTaskMain,
                      {{QStringLiteral("PlayEarnAction"), QStringLiteral("change_share_state")},
                       {QStringLiteral("seller_id"), account.sellerId},
                       {QStringLiteral("share_id"), sid}},
                      account);
}

// The condition is appended to the SQL as it stands. Callers pass "1" to count every report and
// "refused = ''" to count those that were paid.
qint64 reportsOf(Fixture &f, qint64 sid, qint64 sellerId, const QString &where)
{
    return f.server.store()
        .value(QStringLiteral("SELECT COUNT(*) FROM share_task_reports WHERE share_id = ? AND seller_id = ? AND ") + where,
               {sid, sellerId})
        .toLongLong();
}

} // namespace

class tst_SandboxShareTasks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wealthRecordsCarryEveryKey();
    void noviceStepsArePerSeller();
    void noviceStepsFinishWhenDone_data();
    void noviceStepsFinishWhenDone();
    void claimPaysOnce_data();
    void claimPaysOnce();
    void claimedMoneyGoesThroughTheLedger();
    void shareListOffersRunningTasks();
    void shareReportPays_data();
    void shareReportPays();
    void shareRewardPaysEachSellerOnce();
};

// Checks presence and type of the keys more than their values, since a client reading these
// records depends on each key being there.
void tst_SandboxShareTasks::wealthRecordsCarryEveryKey()
{
    Fixture f;
    const auto tasks = f.asSeller(shareTaskActivity, shareTaskMain,
                                  {{QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_task")},
                                   {QStringLiteral("seller_id"), 1001}});
    const QJsonArray list = tasks.reply().value(QStringLiteral("Data")).toArray();
    // Without this an empty list would pass, because the loop below would check nothing.
    QVERIFY(!list.isEmpty());
    const QStringList taskKeys{"Id", "task_name", "imgurl", "create_time", "state", "is_visible", "expire_time",
                               "type_id", "describe", "EntityState", "EntityKey", "notice"};
    for (const QJsonValue &task : list) {
        for (const QString &key : taskKeys)
            QVERIFY2(task.toObject().contains(key), qPrintable(key));
        // isDouble() is true for any JSON number and false for a string, so 1 passes and "1" does
        // not.
        for (const char *whole : {"Id", "state", "is_visible", "type_id", "EntityState"})
            QVERIFY2(task.toObject().value(QLatin1String(whole)).isDouble(), whole);
    }

    const QStringList detailKeys{"Id", "name", "imgurl", "is_finished", "finished_count", "total_count", "descrip",
                                 "is_closed", "is_total_task", "linkurl", "reward_desc", "type_id", "is_activity",
                                 "is_need_apply", "is_visible", "share_url"};
    QStringList shareUrls;
    for (int task : {1, 2, 3, 5, 6}) {
        // Looping over this chain of temporaries works because toArray() returns an array of its
        // own, which the loop keeps alive.
        for (const QJsonValue &detail : details(f, task).reply().value(QStringLiteral("Data")).toArray()) {
            for (const QString &key : detailKeys)
                QVERIFY2(detail.toObject().contains(key), qPrintable(key));
            QVERIFY(detail.toObject().value(QStringLiteral("share_url")).isString());
            shareUrls << detail.toObject().value(QStringLiteral("share_url")).toString();
        }
    }
    // Together with the next line this asks for a mix: at least one record with an empty share
    // address and at least one with a filled one. Either kind alone fails.
    QVERIFY(shareUrls.contains(QString()));
    QVERIFY(shareUrls.count(QString()) < shareUrls.size());
}

void tst_SandboxShareTasks::noviceStepsArePerSeller()
{
    Fixture f;
    // Writes each step as its id, a colon, the finished digit and the closed digit, so "21:10" is
    // step 21 finished and not yet collected. Comparing the lists also pins the order of the
    // steps.
    auto states = [&f](const Sandbox::SeedAccount &account) {
        QStringList out;
        for (const QJsonValue &step : details(f, 2, account).reply().value(QStringLiteral("Data")).toArray())
            out << QStringLiteral("%1:%2%3")
                       .arg(step.toObject().value(QStringLiteral("Id")).toInt())
                       .arg(step.toObject().value(QStringLiteral("is_finished")).toInt())
                       .arg(step.toObject().value(QStringLiteral("is_closed")).toInt());
        return out;
    };
    // The seller covers the four combinations of the two digits, including 740103, which is closed
    // without being finished.
    QCOMPARE(states(seller), QStringList({"21:10", "740101:11", "740102:00", "740103:01"}));
    // The merchant's steps come from what its shop holds: goods on the shelf, a name, logo and
    // notice, paid customer orders; it never shared the shop.
    QCOMPARE(states(Sandbox::Seed::merchant), QStringList({"21:10", "740101:10", "740102:00", "740103:10"}));
    QCOMPARE(states(Sandbox::Seed::promoter), QStringList({"21:00", "740101:00", "740102:00", "740103:10"}));
}

// One novice step's state for a seller, "finished closed".
QString stepState(Fixture &f, qint64 step, const Sandbox::SeedAccount &account)
{
    // Asks the service for the list again on each call, so the answer reflects what the previous
    // action changed. A step that is not listed gives "missing", which makes a failed comparison
    // easy to read.
    for (const QJsonValue &entry : details(f, 2, account).reply().value(QStringLiteral("Data")).toArray()) {
        const QJsonObject o = entry.toObject();
        if (o.value(QStringLiteral("Id")).toInteger() == step)
            return QStringLiteral("%1%2").arg(o.value(QStringLiteral("is_finished")).toInt()).arg(o.value(QStringLiteral("is_closed")).toInt());
    }
    return QStringLiteral("missing");
}

// The amounts are in the unit of the figure they raise: 100 points, 500 fen (5.00) and 188 fen
// (1.88).
void tst_SandboxShareTasks::noviceStepsFinishWhenDone_data()
{
    QTest::addColumn<qint64>("step");
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("reward"); // the wallet figure or "points" that the reward raises
    QTest::addColumn<qint64>("amount");
    QTest::newRow("goods on the shelf") << qint64(21) << "shelf" << "points" << qint64(100);
    QTest::newRow("the shop's name, logo and notice") << qint64(740101) << "profile" << "can_virtual_amount" << qint64(500);
    QTest::newRow("a share of the shop") << qint64(740102) << "share" << "red_amount" << qint64(188);
}

// A step stays unfinished, its reward refused, until the seller does it; then it is finished,
// its reward collected once, and it stays finished.
void tst_SandboxShareTasks::noviceStepsFinishWhenDone()
{
    QFETCH(qint64, step);
    QFETCH(QString, act);
    QFETCH(QString, reward);
    QFETCH(qint64, amount);
    Fixture f;
    const Sandbox::SeedAccount &promoter = Sandbox::Seed::promoter; // a new shop: nothing done yet
    // Reads the figure anew on each call, so the same expression serves before and after the
    // claim.
    const auto figure = [&] {
        return reward == u"points" ? scoreOf(f, promoter.sellerId) : walletFenOf(f, reward, promoter.sellerId);
    };
    // Takes the parameters by value because it adds the seller_id to them. It returns just the
    // code, which is what the steps below compare.
    const auto ask = [&](const QString &service, const QString &method, QJsonObject params) {
        params.insert(QStringLiteral("seller_id"), promoter.sellerId);
        return f.asSeller(service, method, params, promoter).code();
    };
    QCOMPARE(stepState(f, step, promoter), QStringLiteral("00"));
    QVERIFY(claim(f, step, promoter).code() != QStringLiteral("0000"));
    // Noted before the act, so that a payment made by the act itself would show up further down.
    const qint64 before = figure();
    if (act == u"shelf") {
        // One product put on the shelf is enough to finish this step.
        QCOMPARE(ask(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
                     { { QStringLiteral("goodAction"), QStringLiteral("one_key") }, { QStringLiteral("state"), QStringLiteral("0") },
                       { QStringLiteral("goods"), QJsonArray { 110001 } } }),
                 QStringLiteral("0000"));
    } else if (act == u"profile") {
        // Name and notice alone leave the step open: the logo belongs to it too.
        QCOMPARE(ask(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
                     { { QStringLiteral("goodAction"), QStringLiteral("set_seller") }, { QStringLiteral("name"), QStringLiteral("老王茶铺") },
                       { QStringLiteral("announcement"), QStringLiteral("好茶推荐") } }),
                 QStringLiteral("0000"));
        QCOMPARE(stepState(f, step, promoter), QStringLiteral("00"));
        // A tiny picture drawn in memory gives the upload a real JPEG without a file next to the
        // test.
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        // The buffer has to be open for writing before the save. QImage::save returns false when
        // no JPEG writer is available, which stops the test here rather than at the upload.
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(logo.save(&buffer, "JPG"));
        QCOMPARE(ask(QStringLiteral("UploadService"), QStringLiteral("UploadSellerImg"),
                     { { QStringLiteral("logodata"), QString::fromLatin1(jpeg.toBase64()) } }),
                 QStringLiteral("0000"));
    } else {
        // Another share's report leaves the shop's step open.
        ask(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
            { { QStringLiteral("ActivityAction"), QStringLiteral("set_total_task_finished") }, { QStringLiteral("t_type"), 3227 } });
        // The two reports differ only in t_type, 3227 against 3226, so the type is what decides
        // whether the step counts as done. The code of the first report is not checked.
        QCOMPARE(stepState(f, step, promoter), QStringLiteral("00"));
        QCOMPARE(ask(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                     { { QStringLiteral("ActivityAction"), QStringLiteral("set_total_task_finished") }, { QStringLiteral("t_type"), 3226 } }),
                 QStringLiteral("0000"));
    }
    // Doing the step finishes it but does not pay: the state goes from 00 to 10 while the figure
    // stays at its earlier value.
    QCOMPARE(stepState(f, step, promoter), QStringLiteral("10"));
    QCOMPARE(figure(), before);
    // The claim pays the amount, and the second one is refused and leaves the figure alone. The
    // state ends at 11, finished and closed.
    QCOMPARE(claim(f, step, promoter).code(), QStringLiteral("0000"));
    QCOMPARE(figure(), before + amount);
    QVERIFY(claim(f, step, promoter).code() != QStringLiteral("0000"));
    QCOMPARE(figure(), before + amount);
    QCOMPARE(stepState(f, step, promoter), QStringLiteral("11"));
    // The merchant's steps are its own.
    QCOMPARE(stepState(f, 740102, Sandbox::Seed::merchant), QStringLiteral("00"));
}

// Only step 21 pays in this table. The other rows each give a different reason for a refusal, and
// their points are 0.
void tst_SandboxShareTasks::claimPaysOnce_data()
{
    QTest::addColumn<qint64>("step");
    QTest::addColumn<bool>("asOther"); // the promoter, who has no goods on a shelf
    QTest::addColumn<bool>("paid");
    QTest::addColumn<qint64>("points");
    QTest::newRow("finished, unclosed") << qint64(21) << false << true << qint64(100);
    QTest::newRow("collected already") << qint64(740101) << false << false << qint64(0);
    QTest::newRow("not finished") << qint64(740102) << false << false << qint64(0);
    QTest::newRow("closed, not finished") << qint64(740103) << false << false << qint64(0);
    QTest::newRow("no such step") << qint64(999) << false << false << qint64(0);
    // Step 21 is ready to be collected for the seller but unfinished for the promoter, so the
    // promoter's claim must neither succeed nor use up the seller's.
    QTest::newRow("another seller's step") << qint64(21) << true << false << qint64(0);
}

void tst_SandboxShareTasks::claimPaysOnce()
{
    QFETCH(qint64, step);
    QFETCH(bool, asOther);
    QFETCH(bool, paid);
    QFETCH(qint64, points);
    Fixture f;
    const auto &account = asOther ? Sandbox::Seed::promoter : seller;
    const qint64 score = scoreOf(f, account.sellerId);
    // Kept separately from the claimant's score, so that a claim by the promoter which paid the
    // seller would be noticed.
    const qint64 sellerScore = scoreOf(f, 1001);
    const qint64 flows = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM money_flows")).toLongLong();

    // Compares two booleans, so one line serves the paid and the refused rows.
    QCOMPARE(claim(f, step, account).code() == QStringLiteral("0000"), paid);
    QCOMPARE(scoreOf(f, account.sellerId), score + points);
    // A repeat pays nothing more.
    QVERIFY(claim(f, step, account).code() != QStringLiteral("0000"));
    QCOMPARE(scoreOf(f, account.sellerId), score + points);
    if (asOther)
        QCOMPARE(scoreOf(f, 1001), sellerScore);
    // The number of money flows stays the same even in the paid row: its reward is points, which
    // are not booked as money.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM money_flows")).toLongLong(), flows);
    // Reads the seller's own steps whoever made the claim. Step 21 has to be closed after the paid
    // row and still open after the others.
    const QJsonArray steps = details(f, 2).reply().value(QStringLiteral("Data")).toArray();
    for (const QJsonValue &s : steps) {
        if (s.toObject().value(QStringLiteral("Id")).toInteger() == 21)
            QCOMPARE(s.toObject().value(QStringLiteral("is_closed")).toInt(), paid ? 1 : 0);
    }
}

void tst_SandboxShareTasks::claimedMoneyGoesThroughTheLedger()
{
    Fixture f;
    // The seller starts with 740101 collected and 740102 not done. These two updates bring both to
    // finished and not closed, so each can be claimed once.
    f.server.store().exec(QStringLiteral("UPDATE novice_progress SET is_closed = 0 WHERE seller_id = 1001 AND detail_id = 740101"));
    f.server.store().exec(QStringLiteral("UPDATE novice_progress SET is_finished = 1 WHERE seller_id = 1001 AND detail_id = 740102"));
    const qint64 virtualFen = walletFenOf(f, QStringLiteral("virtual_amount"), 1001);
    const qint64 redFen = walletFenOf(f, QStringLiteral("red_amount"), 1001);
    QCOMPARE(claim(f, 740101).code(), QStringLiteral("0000"));
    QCOMPARE(claim(f, 740102).code(), QStringLiteral("0000"));
    // The repeat has to leave no trace: the balance and the ledger below still show a single 188.
    QVERIFY(claim(f, 740102).code() != QStringLiteral("0000"));
    QCOMPARE(walletFenOf(f, QStringLiteral("virtual_amount"), 1001), virtualFen + 500);
    QCOMPARE(walletFenOf(f, QStringLiteral("red_amount"), 1001), redFen + 188);
    // Joins the ledger lines in booking order into one text, so the check covers the accounts, the
    // amounts, their order and their number. A line from a repeated claim would make the text
    // longer.
    QCOMPARE(f.server.store()
                 .value(QStringLiteral("SELECT GROUP_CONCAT(line) FROM (SELECT account || ':' || fen AS line FROM money_flows "
                                       "WHERE seller_id = 1001 AND kind = 'novice_reward' ORDER BY id)"))
                 .toString(),
             QStringLiteral("virtual:500,red:188"));
}

void tst_SandboxShareTasks::shareListOffersRunningTasks()
{
    Fixture f;
    // A large reward travels exact to the fen.
    f.server.store().exec(QStringLiteral("UPDATE share_tasks SET reward_total = 123456789 WHERE sid = 740004"));
    const auto result = f.asSeller(QStringLiteral("PlayEarn"), shareTaskMain,
                                   {{QStringLiteral("PlayEarnAction"), QStringLiteral("get_share_list")},
                                    {QStringLiteral("seller_id"), 1001}});
    QCOMPARE(result.code(), QStringLiteral("0000"));
    QVERIFY(!result.reply().value(QStringLiteral("Content")).toString().isEmpty());
    const QJsonArray tasks = result.reply().value(QStringLiteral("Data")).toArray();
    QStringList sids;
    for (const QJsonValue &task : tasks)
        sids << QString::number(task.toObject().value(QStringLiteral("sid")).toInteger());
    // 740005 has no shares left and is listed all the same, while 740008, which has ended, is
    // missing.
    QCOMPARE(sids, QStringList({"740001", "740002", "740003", "740004", "740005", "740006", "740007"}));
    // Index 3 is the fourth sid, 740004, the task whose reward was raised above.
    const QJsonObject big = tasks.at(3).toObject();
    // Searches the unparsed text, because parsing would hide how the number was written. 123456789
    // fen has to appear as 1234567.89, without an exponent or lost digits.
    QVERIFY(result.resultText.contains(QStringLiteral("\"reward_total\":1234567.89")));
    QVERIFY(big.value(QStringLiteral("end_time")).toString().startsWith(QStringLiteral("/Date(")));
    // The client reads the addresses with the result element's "&amp;".
    QVERIFY(big.value(QStringLiteral("link_url")).toString().contains(QStringLiteral("sid=740004&amp;from=app")));
    // Index 4 is 740005, so a task that is used up reports its 0 to the client.
    QCOMPARE(tasks.at(4).toObject().value(QStringLiteral("surplus_number")).toInt(), 0);
}

// The gain is in fen for the wallet columns and in points for "score". Rows that are not paid have
// a gain of 0, so the same comparisons serve them.
void tst_SandboxShareTasks::shareReportPays_data()
{
    QTest::addColumn<qint64>("sid");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QString>("column"); // the wallet column paid, or "score"
    QTest::addColumn<qint64>("gain");
    QTest::addColumn<qint64>("reward"); // the fixture's own reward total in fen, or 0 for the seed's
    QTest::newRow("red packet, share only") << qint64(740001) << true << "red_amount" << qint64(50) << qint64(0);
    QTest::newRow("red packet, two rewards") << qint64(740002) << true << "red_amount" << qint64(120) << qint64(0);
    QTest::newRow("pocket money, share only") << qint64(740003) << true << "virtual_amount" << qint64(200) << qint64(0);
    QTest::newRow("pocket money, two rewards") << qint64(740004) << true << "virtual_amount" << qint64(666) << qint64(0);
    QTest::newRow("pocket money, large, exact to the fen")
        << qint64(740004) << true << "virtual_amount" << qint64(123456789) << qint64(123456789);
    QTest::newRow("points, two rewards") << qint64(740006) << true << "score" << qint64(30) << qint64(0);
    QTest::newRow("no shares left") << qint64(740005) << false << "score" << qint64(0) << qint64(0);
    // This task is offered in the share list, yet a report on it pays nothing and has to leave its
    // remaining shares as they were.
    QTest::newRow("unknown reward") << qint64(740007) << false << "red_amount" << qint64(0) << qint64(0);
    QTest::newRow("ended") << qint64(740008) << false << "red_amount" << qint64(0) << qint64(0);
    QTest::newRow("no such task") << qint64(999) << false << "red_amount" << qint64(0) << qint64(0);
}

void tst_SandboxShareTasks::shareReportPays()
{
    QFETCH(qint64, sid);
    QFETCH(bool, paid);
    QFETCH(QString, column);
    QFETCH(qint64, gain);
    QFETCH(qint64, reward);
    Fixture f;
    // Replaces the seed's reward before anything is measured. The row that uses it checks that
    // 123456789 fen are credited without rounding.
    if (reward > 0)
        f.server.store().exec(QStringLiteral("UPDATE share_tasks SET reward_total = ? WHERE sid = ?"), {reward, sid});
    // Picks the table by the column's name, since the score is kept with the seller and the money
    // in the wallet.
    auto held = [&] { return column == u"score" ? scoreOf(f, 1001) : walletFenOf(f, column, 1001); };
    const qint64 before = held();
    const qint64 surplus = surplusOf(f, sid);

    QCOMPARE(reportShare(f, sid).code() == QStringLiteral("0000"), paid);
    QCOMPARE(held(), before + gain);
    // A paid report uses up one share and a refused one leaves the count alone.
    QCOMPARE(surplusOf(f, sid), paid ? surplus - 1 : surplus);
    // Every report is kept; a second one by the same seller pays nothing and says so.
    const auto again = reportShare(f, sid);
    QVERIFY(again.code() != QStringLiteral("0000"));
    QVERIFY(!again.reply().value(QStringLiteral("Message")).toString().isEmpty());
    QCOMPARE(held(), before + gain);
    QCOMPARE(surplusOf(f, sid), paid ? surplus - 1 : surplus);
    // Two reports were made by now. A paid row has one that was not refused, the first; the other
    // rows have none.
    QCOMPARE(reportsOf(f, sid, 1001, QStringLiteral("refused = ''")), paid ? 1 : 0);
    // Refused reports are recorded too, even for the sid that has no task.
    QCOMPARE(reportsOf(f, sid, 1001, QStringLiteral("1")), 2);
    // The credited sum holds points multiplied by 100: 30 points give 3000, while 120 fen stay
    // 120. SUM over no rows is NULL, which IFNULL turns into 0.
    QCOMPARE(f.server.store()
                 .value(QStringLiteral("SELECT IFNULL(SUM(credited), 0) FROM share_task_reports WHERE share_id = ?"), {sid})
                 .toLongLong(),
             paid && column != u"score" ? gain : (paid ? gain * 100 : 0));
}

// The client reports every tap of the share panel, before the share: repeated reports pay a
// seller once, and the shares left stay for the other sellers.
void tst_SandboxShareTasks::shareRewardPaysEachSellerOnce()
{
    Fixture f;
    const qint64 sid = 740003; // 2.00 of pocket money, three shares
    const auto pocket = [&f](qint64 id) { return walletFenOf(f, QStringLiteral("virtual_amount"), id); };
    const qint64 first = pocket(1001);
    const qint64 second = pocket(Sandbox::Seed::merchant.sellerId);
    // The codes of the five reports are not looked at; the balance, the count and the reports
    // below show what they did.
    for (int tap = 0; tap < 5; ++tap)
        reportShare(f, sid);
    QCOMPARE(pocket(1001), first + 200);
    // Three shares less the one paid report leave 2. Counting each tap would have used up the task
    // before the merchant's turn.
    QCOMPARE(surplusOf(f, sid), 2);
    QCOMPARE(reportsOf(f, sid, 1001, QStringLiteral("1")), 5);
    QCOMPARE(reportsOf(f, sid, 1001, QStringLiteral("refused = ''")), 1);
    // A first report by another seller is paid in spite of the repeats before it, so the once-only
    // rule applies per seller and not per task.
    QCOMPARE(reportShare(f, sid, Sandbox::Seed::merchant).code(), QStringLiteral("0000"));
    QVERIFY(reportShare(f, sid, Sandbox::Seed::merchant).code() != QStringLiteral("0000"));
    QCOMPARE(pocket(Sandbox::Seed::merchant.sellerId), second + 200);
    // The merchant's refused repeat takes no share either: 3 less two paid reports is 1.
    QCOMPARE(surplusOf(f, sid), 1);
    // The ledger holds one reward line per seller.
    QCOMPARE(f.server.store()
                 .value(QStringLiteral("SELECT COUNT(*) FROM money_flows WHERE kind = 'share_task_reward'"))
                 .toLongLong(),
             2);
}

MALL_TEST_MAIN(tst_SandboxShareTasks)
#include "tst_SandboxShareTasks.moc"
