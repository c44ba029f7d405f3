// The level challenge of the play-and-earn tab: one challenge per seller at a time, eleven
// stages worked through in order, money gathered in exact fen and paid once into the seller's
// red-packet account when the challenge ends.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/RedPackets.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// Runs a seller's level challenge on three tables: `challenges` holds the gathered and paid money,
// `challenge_runs` one row per stage reached, `challenge_stages` the fixed kinds. Launching opens
// a challenge with a run at stage 1; `advanceChallenge` counts progress and adds a stage's prize
// once it is full; the seller's moves then open the next stage, draw a multiplier card, stop or
// collect. The highest Id marks both the seller's current challenge and its current stage, so ids
// must keep growing. A challenge goes from state 0 (running), through 9 if stopped, to 2 (paid
// out). The handlers' writes go through one transaction wrapper.
constexpr int challengeLastStage = 11;
// Feeds the `endtime` shown to the seller; neither the moves nor the progress count test it.
constexpr int challengeLengthDays = 30;

// The newest challenge, whatever its state, or an empty map for a seller who never joined. An
// empty map reads as state 0, the same as a running challenge, so callers test for emptiness as
// well as for the state.
QVariantMap latestChallenge(Store &store, qint64 sellerId)
{
    return store.one(QStringLiteral("SELECT * FROM challenges WHERE seller_id = ? ORDER BY Id DESC LIMIT 1"), { sellerId });
}

// The stages reached, in order, with their kinds.
QList<QVariantMap> challengeRunRows(Store &store, const QVariant &mastId)
{
    // `r.*` supplies Id, state and the counts of the run, while the prize, the required count and
    // the card text come from the stage kind. The order by Id makes the last row the current
    // stage, which the callers rely on.
    return store.all(QStringLiteral("SELECT r.*, s.no, s.detal_name, s.detal_request, s.totalcount, s.amount, s.is_take,"
                                    " s.fold FROM challenge_runs r JOIN challenge_stages s ON s.type_id = r.type_id"
                                    " WHERE r.mast_id = ? ORDER BY r.Id"),
                     { mastId });
}

// Amounts are stored as whole fen; an absent or null value reads as 0.
qint64 challengeFen(const QVariant &value)
{
    return value.toLongLong();
}

// Half of the gathered cash, rounded half up to the fen: what giving up keeps.
qint64 challengeGiveUpFen(qint64 willGet)
{
    // 1001 fen gives 501, 1000 gives 500, and 0 stays 0.
    return (willGet + 1) / 2;
}

// The gathered cash times a card's multiplier ("1.5"), half up to the fen.
std::optional<qint64> challengeMultiplied(qint64 fen, const QString &fold)
{
    // The yuan parser doubles as an exact decimal parser here: "1.5" comes back as 150, the
    // multiplier in hundredths, so no floating point touches the money.
    const auto hundredths = fenFromYuanText(fold);
    // A stage without a usable multiplier yields no value, and the draw is then refused.
    if (!hundredths || *hundredths <= 0)
        return std::nullopt;
    // 333 fen at "1.5": 333 * 150 = 49950, plus 50 is 50000, divided by 100 is 500, which is 499.5
    // rounded up.
    return (fen * *hundredths + 50) / 100;
}

QString challengeNow(const Context &c)
{
    return beijingText(c.now());
}

// Counts the days from the creation moment; a creation time that cannot be read gives an empty
// text.
QString challengeEnd(const QVariant &createdAt)
{
    const auto created = beijingMoment(createdAt);
    return created ? serverDateText(beijingText(created->addDays(challengeLengthDays))) : QString();
}

// Expects a row with both run and stage columns, as `challengeRunRows` joins them;
// `challengePreview` fills in the run's part itself. The amount is converted from fen to yuan on
// the way out.
QJsonObject challengeStageObject(const QVariantMap &row)
{
    return QJsonObject {
        { QStringLiteral("Id"), numberJson(row.value(QStringLiteral("Id"))) },
        { QStringLiteral("mast_id"), numberJson(row.value(QStringLiteral("mast_id"))) },
        { QStringLiteral("state"), numberJson(row.value(QStringLiteral("state"))) },
        { QStringLiteral("createtime"), serverDateText(row.value(QStringLiteral("created_at"))) },
        { QStringLiteral("updatetime"), serverDateText(row.value(QStringLiteral("updated_at"))) },
        { QStringLiteral("no"), numberJson(row.value(QStringLiteral("no"))) },
        { QStringLiteral("finishedcount"), numberJson(row.value(QStringLiteral("finishedcount"))) },
        { QStringLiteral("totalcount"), numberJson(row.value(QStringLiteral("totalcount"))) },
        { QStringLiteral("todaycount"), numberJson(row.value(QStringLiteral("todaycount"))) },
        { QStringLiteral("type_id"), numberJson(row.value(QStringLiteral("type_id"))) },
        { QStringLiteral("amount"), yuanJson(challengeFen(row.value(QStringLiteral("amount")))) },
        { QStringLiteral("EntityState"), 0 },
        { QStringLiteral("detal_name"), textOf(row.value(QStringLiteral("detal_name"))) },
        { QStringLiteral("detal_request"), textOf(row.value(QStringLiteral("detal_request"))) },
        { QStringLiteral("is_take"), numberJson(row.value(QStringLiteral("is_take"))) },
    };
}

// The stage kind after `typeId`, as a preview (nothing done yet).
QJsonArray challengePreview(Store &store, int typeId)
{
    // Type 0 previews stage 1, which is what a seller who has not joined sees. A type with no
    // successor in the table gives an empty list.
    QVariantMap kind = store.one(QStringLiteral("SELECT * FROM challenge_stages WHERE type_id = ?"), { typeId + 1 });
    if (kind.isEmpty())
        return {};
    // A stage kind has no run behind it, so the run's columns are set to zero before the shared
    // object builder reads them.
    kind.insert(QStringLiteral("Id"), 0);
    kind.insert(QStringLiteral("mast_id"), 0);
    kind.insert(QStringLiteral("state"), 0);
    kind.insert(QStringLiteral("finishedcount"), 0);
    kind.insert(QStringLiteral("todaycount"), 0);
    return { challengeStageObject(kind) };
}

// State 1 is set when the count is full, 3 and 5 when a multiplier card is drawn. An open run (0)
// and one given up (9) are not cleared.
bool challengeCleared(int state)
{
    return state == 1 || state == 3 || state == 5;
}

// 128: the challenge of the caller: not joined (Is_Start 0), running (1) or over (2).
Reply challengeOfCaller(Context &c)
{
    Store &s = c.store();
    const QVariantMap challenge = latestChallenge(s, c.sellerId());
    if (challenge.isEmpty()) {
        return Reply::ok(QJsonObject { { QStringLiteral("Is_Start"), 0 },
                                       { QStringLiteral("Is_canTake"), 0 },
                                       { QStringLiteral("willGet_Amount"), 0 },
                                       { QStringLiteral("levelName"), QString() },
                                       { QStringLiteral("show_detal"), challengePreview(s, 0) } });
    }
    const QList<QVariantMap> runs = challengeRunRows(s, challenge.value(QStringLiteral("Id")));
    QJsonArray stages;
    for (const QVariantMap &run : runs)
        stages.append(challengeStageObject(run));
    // Without runs the current stage is an empty map: its type reads as 0 and the preview below
    // starts again from stage 1.
    const QVariantMap current = runs.isEmpty() ? QVariantMap() : runs.last();
    const int currentType = current.value(QStringLiteral("type_id")).toInt();
    const int state = challenge.value(QStringLiteral("state")).toInt();
    // Cashing out is offered only while the challenge runs, and only on a cleared stage whose kind
    // allows it.
    const bool canTake = state == 0 && challengeCleared(current.value(QStringLiteral("state")).toInt())
        && current.value(QStringLiteral("is_take")).toInt() == 1;
    const qint64 willGet = challengeFen(challenge.value(QStringLiteral("will_get")));
    const QJsonObject mast {
        { QStringLiteral("Id"), numberJson(challenge.value(QStringLiteral("Id"))) },
        { QStringLiteral("state"), numberJson(challenge.value(QStringLiteral("state"))) },
        { QStringLiteral("userid"), numberJson(challenge.value(QStringLiteral("seller_id"))) },
        { QStringLiteral("createtime"), serverDateText(challenge.value(QStringLiteral("created_at"))) },
        { QStringLiteral("updatetime"), serverDateText(challenge.value(QStringLiteral("updated_at"))) },
        { QStringLiteral("endtime"), challengeEnd(challenge.value(QStringLiteral("created_at"))) },
        { QStringLiteral("amount"), yuanJson(willGet) },
        { QStringLiteral("giveup_amount"), yuanJson(challengeGiveUpFen(willGet)) },
    };
    // Only a paid-out challenge (state 2) reports 2. One that was stopped but still awaits its
    // payment (state 9) reports 1.
    return Reply::ok(QJsonObject {
        { QStringLiteral("Is_Start"), state == 2 ? 2 : 1 },
        { QStringLiteral("Is_canTake"), canTake ? 1 : 0 },
        { QStringLiteral("willGet_Amount"), yuanJson(willGet) },
        { QStringLiteral("levelName"), QStringLiteral("第%1关").arg(currentType) },
        { QStringLiteral("taskDetailList"), stages },
        { QStringLiteral("mastTask"), mast },
        { QStringLiteral("show_detal"), challengePreview(s, currentType) },
    });
}

// An empty table has no maximum, which reads as 0, so the first id is 890001; after 890004 comes
// 890005. The table name is joined into the SQL because a name cannot be bound, so pass only fixed
// names.
qint64 challengeNextId(Store &store, const QString &table)
{
    return qMax<qint64>(store.value(QStringLiteral("SELECT MAX(Id) FROM ") + table).toLongLong(), 890000) + 1;
}

// Opens a stage in state 0. Being the newest row, it becomes the current stage at once, so the
// caller must have checked that the one before it is cleared.
void challengeAddRun(Context &c, qint64 mastId, int typeId)
{
    c.store().exec(QStringLiteral("INSERT INTO challenge_runs (Id, mast_id, type_id, state, created_at, updated_at)"
                                  " VALUES (?, ?, ?, 0, ?, ?)"),
                   { challengeNextId(c.store(), QStringLiteral("challenge_runs")), mastId, typeId, challengeNow(c), challengeNow(c) });
}

// Pays a challenge's payout as a red packet the seller opens, once, and closes it.
void challengePayOut(Context &c, const QVariantMap &challenge, qint64 fen)
{
    // Both callers run this inside `challengeTransaction`, after checking that the challenge is
    // due for payment. The payout is recorded in the same step that closes the challenge.
    c.store().exec(QStringLiteral("UPDATE challenges SET state = 2, paid = 1, payout = ?, updated_at = ? WHERE Id = ? AND paid = 0"),
                   { fen, challengeNow(c), challenge.value(QStringLiteral("Id")) });
    // A payout of 0 closes the challenge without a red packet.
    if (fen > 0)
        grantRedPacket(c.store(), c.now(), c.sellerId(), fen, QStringLiteral("闯关红包"));
}

// Runs `step` as one unit: an exception rolls everything back and is passed on. A refusal is an
// ordinary return value and gets committed, so a step must make its checks before its first write.
template<class Step> Reply challengeTransaction(Context &c, Step step)
{
    c.store().transaction();
    try {
        Reply reply = step();
        c.store().commit();
        return reply;
    } catch (...) {
        c.store().rollback();
        throw;
    }
}

// 127: a new challenge at stage 1; refused while one runs. A given-up one not yet paid is
// paid first.
Reply challengeLaunch(Context &c)
{
    return challengeTransaction(c, [&c] {
        const QVariantMap old = latestChallenge(c.store(), c.sellerId());
        const int state = old.value(QStringLiteral("state")).toInt();
        // The emptiness test lets a first-time seller through, whose missing challenge also reads
        // as state 0.
        if (!old.isEmpty() && state == 0)
            return Reply::fail(QStringLiteral("4001"), QStringLiteral("您正在闯关中，请先完成当前挑战"));
        // This has to come before the insert: afterwards the new challenge is the latest one, and
        // the collect move would no longer find the old payout.
        if (!old.isEmpty() && state == 9 && old.value(QStringLiteral("paid")).toInt() == 0)
            challengePayOut(c, old, challengeFen(old.value(QStringLiteral("payout"))));
        const qint64 id = challengeNextId(c.store(), QStringLiteral("challenges"));
        c.store().exec(QStringLiteral("INSERT INTO challenges (Id, seller_id, state, created_at, updated_at) VALUES (?, ?, 0, ?, ?)"),
                       { id, c.sellerId(), challengeNow(c), challengeNow(c) });
        // A challenge without a run does not count as running for the moves, so the first stage is
        // created together with it.
        challengeAddRun(c, id, 1);
        return Reply::ok();
    });
}

Reply challengeRefused(const QString &message)
{
    return Reply::fail(QStringLiteral("4002"), message);
}

// 130: one legal move of the challenge; anything else is refused and changes nothing.
Reply challengeDoState(Context &c)
{
    // The moves are 2 (next stage), 3 and 5 (draw a card), 9 (stop) and 4 (collect).
    const auto wanted = c.integer(QStringLiteral("state"));
    if (!wanted)
        return challengeRefused(QStringLiteral("参数错误"));
    return challengeTransaction(c, [&c, wanted] {
        Store &s = c.store();
        const QVariantMap challenge = latestChallenge(s, c.sellerId());
        if (challenge.isEmpty())
            return challengeRefused(QStringLiteral("您还未参加任务大闯关"));
        const qint64 mastId = challenge.value(QStringLiteral("Id")).toLongLong();
        const int state = challenge.value(QStringLiteral("state")).toInt();
        const QList<QVariantMap> runs = challengeRunRows(s, mastId);
        const QVariantMap current = runs.isEmpty() ? QVariantMap() : runs.last();
        const int type = current.value(QStringLiteral("type_id")).toInt();
        const int stageState = current.value(QStringLiteral("state")).toInt();
        const qint64 willGet = challengeFen(challenge.value(QStringLiteral("will_get")));
        // A move needs a current stage as well as an open challenge, since the checks below read
        // the stage's type and state.
        const bool running = state == 0 && !current.isEmpty();
        switch (*wanted) {
        // The next stage opens only from a cleared one, and the last stage has none after it.
        case 2:
            if (!running || !challengeCleared(stageState) || type >= challengeLastStage)
                return challengeRefused(QStringLiteral("当前关卡尚未完成"));
            challengeAddRun(c, mastId, type + 1);
            return Reply::ok();
        case 3:
        case 5: {
            // Move 5 draws the card of stage 3, move 3 that of stage 7.
            const int cardStage = *wanted == 5 ? 3 : 7;
            const auto total = challengeMultiplied(willGet, current.value(QStringLiteral("fold")).toString());
            // A draw leaves the run in state 3 or 5, neither of which is accepted here, so the
            // gathered cash cannot be multiplied twice on one stage.
            if (!running || type != cardStage || (stageState != 0 && stageState != 2) || !total)
                return challengeRefused(QStringLiteral("当前关卡不能抽取倍数卡"));
            // The move's own number becomes the run's state. `challengeCleared` accepts it, which
            // opens the way to the next stage.
            s.exec(QStringLiteral("UPDATE challenge_runs SET state = ?, updated_at = ? WHERE Id = ?"),
                   { *wanted, challengeNow(c), current.value(QStringLiteral("Id")) });
            // The multiplied total replaces the gathered cash: 1000 fen at "1.5" becomes 1500.
            s.exec(QStringLiteral("UPDATE challenges SET will_get = ?, updated_at = ? WHERE Id = ?"), { *total, challengeNow(c), mastId });
            // The floating-point value is only for the reply; the money was computed from the
            // text.
            const double fold = current.value(QStringLiteral("fold")).toString().toDouble();
            return Reply::ok(QJsonObject { { QStringLiteral("fold"), fold } });
        }
        case 9: {
            if (!running)
                return challengeRefused(QStringLiteral("当前没有进行中的挑战"));
            // Stopping after a cleared cash-out stage keeps everything; stopping anywhere else
            // is giving up, which keeps half.
            const bool cashOut = s.value(QStringLiteral("SELECT is_take FROM challenge_stages WHERE type_id = ?"), { type }).toInt() == 1;
            // With 1001 fen gathered, a cleared cash-out stage keeps 1001 and any other stop keeps
            // 501.
            const qint64 payout = challengeCleared(stageState) && cashOut ? willGet : challengeGiveUpFen(willGet);
            // A cleared run keeps its state; only an unfinished one is marked as given up.
            if (!challengeCleared(stageState))
                s.exec(QStringLiteral("UPDATE challenge_runs SET state = 9, updated_at = ? WHERE Id = ?"),
                       { challengeNow(c), current.value(QStringLiteral("Id")) });
            // Fixes the payout without paying it. The money follows with move 4, or with the next
            // launch.
            s.exec(QStringLiteral("UPDATE challenges SET state = 9, payout = ?, updated_at = ? WHERE Id = ?"),
                   { payout, challengeNow(c), mastId });
            return Reply::ok();
        }
        // Two ways lead to the money: a stopped challenge not yet paid, which gets the payout
        // fixed when it stopped, or a cleared last stage, which gets all the gathered cash without
        // a stop first.
        case 4: {
            const bool afterGiveUp = state == 9 && challenge.value(QStringLiteral("paid")).toInt() == 0;
            const bool finished = running && type == challengeLastStage && challengeCleared(stageState);
            if (!afterGiveUp && !finished)
                return challengeRefused(QStringLiteral("暂无可发放的奖金"));
            challengePayOut(c, challenge, finished ? willGet : challengeFen(challenge.value(QStringLiteral("payout"))));
            return Reply::ok();
        }
        default:
            return challengeRefused(QStringLiteral("不支持的操作"));
        }
    });
}

// 132: the rules (type 0), or a stage's description and strategy by its type (stage 6 by its
// number).
Reply challengeRules(Context &c)
{
    const auto type = c.integer(QStringLiteral("type_id"));
    if (!type)
        return challengeRefused(QStringLiteral("参数错误"));
    if (*type == 0) {
        return Reply::ok(QStringLiteral("1. 每位用户同一时间只能参加一次任务大闯关，共十一关。\n"
                                        "2. 每完成一关即可获得该关奖金，奖金累计发放到红包账户。\n"
                                        "3. 中途放弃只能获得已累计奖金的一半。"));
    }
    const QVariantMap kind = c.store().one(
        QStringLiteral("SELECT * FROM challenge_stages WHERE (type_id = ? AND type_id != 6) OR (type_id = 6 AND no = ?)"),
        { *type, *type });
    // A stage without a row is answered as a success with null, not as a refusal.
    if (kind.isEmpty())
        return Reply::ok(QJsonValue(QJsonValue::Null));
    return Reply::ok(QJsonObject { { QStringLiteral("desc"), textOf(kind.value(QStringLiteral("task_desc"))) },
                                   { QStringLiteral("guides"), textOf(kind.value(QStringLiteral("task_guides"))) } });
}

} // namespace

// Adds progress to the current stage and returns an empty text on success, otherwise the reason
// why nothing was changed.
QString advanceChallenge(Store &store, qint64 sellerId, int count, const QDateTime &now)
{
    const QVariantMap challenge = latestChallenge(store, sellerId);
    if (challenge.isEmpty() || challenge.value(QStringLiteral("state")).toInt() != 0)
        return QStringLiteral("no running challenge");
    const QList<QVariantMap> runs = challengeRunRows(store, challenge.value(QStringLiteral("Id")));
    // Only an open run takes progress. Once it is cleared, further calls end here, so its prize is
    // added only once.
    if (runs.isEmpty() || runs.last().value(QStringLiteral("state")).toInt() != 0)
        return QStringLiteral("the current stage is not open");
    const QVariantMap current = runs.last();
    const int total = current.value(QStringLiteral("totalcount")).toInt();
    // A count below 1 counts as 1, and the sum stops at the required total: 3 done of 5 plus 4
    // gives 5.
    const int done = qMin(total, current.value(QStringLiteral("finishedcount")).toInt() + qMax(count, 1));
    const QString stamp = beijingText(now);
    store.transaction();
    // The run is cleared in the same update that fills its count. `todaycount` grows by the
    // uncapped count, 4 in that example.
    store.exec(QStringLiteral("UPDATE challenge_runs SET finishedcount = ?, todaycount = todaycount + ?, state = ?, updated_at = ? WHERE Id = ?"),
               { done, qMax(count, 1), done >= total ? 1 : 0, stamp, current.value(QStringLiteral("Id")) });
    // The prize joins the gathered cash only when the stage is full; partial progress earns
    // nothing yet.
    if (done >= total)
        store.exec(QStringLiteral("UPDATE challenges SET will_get = will_get + ?, updated_at = ? WHERE Id = ?"),
                   { challengeFen(current.value(QStringLiteral("amount"))), stamp, challenge.value(QStringLiteral("Id")) });
    store.commit();
    return QString();
}

// The four actions share one service and method and differ by the third name. The two that write
// are wrapped in `refusingGuest`; the two that only read are not.
void registerPlayEarn(Dispatcher &d)
{
    const QString service = QStringLiteral("ActivityService");
    const QString method = QStringLiteral("ActivityMain");
    d.add(service, method, QStringLiteral("seller_get_largeentries"), Access::Seller, challengeOfCaller);
    d.add(service, method, QStringLiteral("seller_launch_largeentries"), Access::Seller, refusingGuest(challengeLaunch));
    d.add(service, method, QStringLiteral("seller_dostate_largeentries"), Access::Seller, refusingGuest(challengeDoState));
    d.add(service, method, QStringLiteral("seller_getrule_largeentries"), Access::Seller, challengeRules);
}

} // namespace Sandbox::Handlers
