// The annual-meeting activity: its timetable file, the shake lottery's prizes and draws, the
// red-packet rain's grabs, the server clock and the participants' OA accounts. Every outcome
// comes from a seeded generator and is applied once, for the seller of the credentials only.
#include "sandbox/handlers/Handlers.h"
#include "sandbox/handlers/RedPackets.h"
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/Values.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

namespace Sandbox::Handlers {

namespace {

// The C library's classic step, its state in a sandbox setting.
qint64 nextMeetingNumber(Store &store)
{
    // Without the setting the sequence starts from a fixed number, so a fresh store gives the same
    // outcomes for the same order of calls. Setting the key by hand replays a sequence.
    const quint64 state = store.setting(QStringLiteral("meeting_rng"), QStringLiteral("940000")).toULongLong();
    // The mask keeps 31 bits, so the product stays below 2 to the power 63 and cannot overflow. A
    // state of 1 gives 1103515245 + 12345 = 1103527590, which is both the result and the next
    // state.
    const quint64 next = (state * 1103515245ULL + 12345ULL) & 0x7fffffffULL;
    // Saved before the number is used, so each call moves the sequence on. All draws and grabs
    // share this one state, so a call by one seller shifts what the next one gets.
    store.exec(QStringLiteral("INSERT OR REPLACE INTO sandbox_settings (key, value) VALUES (?, ?)"),
               { QStringLiteral("meeting_rng"), QString::number(next) });
    return qint64(next);
}

// Pads the fen to two digits: 1205 gives "12.05" and 5 gives "0.05". Meant for amounts of zero or
// more; a negative remainder would put a sign after the point.
QString fenText(qint64 fen)
{
    return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
}

// The last window of a meeting in a list ("yj" or "hb"), or none.
QVariantMap windowOf(Store &store, qint64 meetingId, const QString &kind)
{
    // If a meeting has several windows of one kind, the highest seq decides, and rob tests the
    // time against that one alone.
    return store.one(QStringLiteral("SELECT name, begin_at, end_at FROM meeting_windows WHERE id = ? AND kind = ?"
                                    " ORDER BY seq DESC LIMIT 1"),
                     { meetingId, kind });
}

// An unknown id gives an empty row, which the callers test with isEmpty() to answer that the
// activity does not exist.
QVariantMap meetingOf(Store &store, qint64 meetingId)
{
    return store.one(QStringLiteral("SELECT * FROM meetings WHERE meeting_id = ?"), { meetingId });
}

Reply rewardList(Context &c)
{
    const auto meetingId = c.integer(QStringLiteral("meeting_id"));
    // The missing or unreadable id is tested first, because dereferencing the empty optional would
    // be undefined.
    if (!meetingId || meetingOf(c.store(), *meetingId).isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("活动不存在"));
    QJsonArray list;
    for (const QVariantMap &prize : c.store().all(
             QStringLiteral("SELECT name, count FROM meeting_prizes WHERE meeting_id = ? ORDER BY seq"), { *meetingId }))
        list.append(QJsonObject{ { QStringLiteral("name"), prize.value(QStringLiteral("name")).toString() },
                                 { QStringLiteral("count"), prize.value(QStringLiteral("count")).toLongLong() } });
    // The list is sent as a string that itself holds JSON, not as a nested array, so the client
    // has to parse rewardlist a second time.
    return Reply::ok(QJsonObject{ { QStringLiteral("rewardlist"),
                                    QString::fromUtf8(jsonText(list)) } });
}

// The time is the reply's whole data, as plain text. It comes from the same beijingText() that rob
// compares with the windows, so a client that follows it agrees with the server on when a window
// is open.
Reply serverTime(Context &c)
{
    if (c.store().setting(QStringLiteral("annual_meeting_closed"), QStringLiteral("0")) == u"1")
        return Reply::fail(QStringLiteral("0001"), QStringLiteral("活动已结束"));
    return Reply::ok(c.beijingText());
}

Reply robLog(Context &c)
{
    const auto meetingId = c.integer(QStringLiteral("meeting_id"));
    const QVariantMap meeting = meetingId ? meetingOf(c.store(), *meetingId) : QVariantMap();
    if (meeting.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("活动不存在"));
    // Counts only the rain's successful grabs (rob_type 2, is_get 1); shakes and misses are left
    // out. SUM over no rows is NULL, so COALESCE turns it into 0 and the amount reads "0.00".
    const QVariantMap grabs = c.store().one(
        QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(amount), 0) AS fen FROM meeting_grabs"
                       " WHERE seller_id = ? AND meeting_id = ? AND rob_type = 2 AND is_get = 1"),
        { c.sellerId(), *meetingId });
    return Reply::ok(QJsonObject{ { QStringLiteral("valid_num"), meeting.value(QStringLiteral("valid_num")).toLongLong() },
                                  { QStringLiteral("valid_time"), meeting.value(QStringLiteral("valid_time")).toLongLong() },
                                  { QStringLiteral("isRob"), meeting.value(QStringLiteral("is_rob")).toLongLong() },
                                  { QStringLiteral("grab_count"), grabs.value(QStringLiteral("n")).toLongLong() },
                                  { QStringLiteral("grab_amount"), fenText(grabs.value(QStringLiteral("fen")).toLongLong()) } });
}

// The shake lottery's draw: a prize by weight among those left.
Reply drawPrize(Context &c, qint64 meetingId)
{
    // A count of 0 means used up, while a negative count passes this filter and is never reduced
    // below, so it acts as an unlimited prize. Weights of zero or less are left out to keep the
    // sum and the walk correct.
    const QList<QVariantMap> prizes = c.store().all(
        QStringLiteral("SELECT seq, reward_type, msg, count, weight, amount FROM meeting_prizes"
                       " WHERE meeting_id = ? AND count != 0 AND weight > 0 ORDER BY seq"),
        { meetingId });
    qint64 total = 0;
    for (const QVariantMap &prize : prizes)
        total += prize.value(QStringLiteral("weight")).toLongLong();
    QVariantMap chosen;
    // With no prize left the total is 0; the guard avoids a modulo by zero, leaves the generator
    // untouched and lets the draw end as a miss.
    if (total > 0) {
        // The roll lies between 0 and total - 1, and the prize whose weight takes it below zero
        // wins. With weights 5, 3 and 2 a roll of 6 goes to 1 and then -2, so the second prize
        // wins; rolls 0 to 4 give the first.
        qint64 roll = nextMeetingNumber(c.store()) % total;
        for (const QVariantMap &prize : prizes) {
            roll -= prize.value(QStringLiteral("weight")).toLongLong();
            if (roll < 0) {
                chosen = prize;
                break;
            }
        }
    }
    // Without a chosen prize the kind is 0 and the text is the consolation. A prize row can also
    // have reward_type 0, and it is then recorded as a miss through is_get.
    const qint64 kind = chosen.isEmpty() ? 0 : chosen.value(QStringLiteral("reward_type")).toLongLong();
    const QString msg = chosen.isEmpty() ? QStringLiteral("谢谢参与") : chosen.value(QStringLiteral("msg")).toString();
    // An empty row converts to 0 here, so a miss grants no red packet.
    const qint64 fen = chosen.value(QStringLiteral("amount")).toLongLong();
    if (!chosen.isEmpty() && chosen.value(QStringLiteral("count")).toLongLong() > 0)
        c.store().exec(QStringLiteral("UPDATE meeting_prizes SET count = count - 1 WHERE seq = ?"),
                       { chosen.value(QStringLiteral("seq")) });
    // Cash won comes as a red packet the winner opens.
    if (fen > 0)
        grantRedPacket(c.store(), c.now(), c.sellerId(), fen, QStringLiteral("年会抽奖红包"));
    // Written for a miss as well, since rob counts these rows against the limit. The new row's id
    // goes back to the client as rob_id.
    const qint64 grabId = c.store().insert(
        QStringLiteral("INSERT INTO meeting_grabs (seller_id, meeting_id, rob_type, is_get, amount, reward_type, result, created_at)"
                       " VALUES (?, ?, 1, ?, ?, ?, ?, ?)"),
        { c.sellerId(), meetingId, kind != 0 ? 1 : 0, fen, kind, msg, c.beijingText() });
    return Reply::ok(QJsonObject{ { QStringLiteral("RewardType"), kind },
                                  { QStringLiteral("msg"), msg },
                                  { QStringLiteral("rob_id"), grabId } });
}

// The rain's grab: a red packet in fen between the meeting's bounds, or none.
Reply grabPacket(Context &c, const QVariantMap &meeting, qint64 meetingId)
{
    const qint64 percent = meeting.value(QStringLiteral("win_percent")).toLongLong();
    // The remainder runs from 0 to 99, so a win_percent of 30 wins on 0 to 29; 0 never wins and
    // 100 always does.
    const bool won = nextMeetingNumber(c.store()) % 100 < percent;
    qint64 fen = 0;
    QString result = QStringLiteral("很遗憾，这次没有抢到红包");
    if (won) {
        const qint64 low = meeting.value(QStringLiteral("win_min")).toLongLong();
        // An upper bound below the lower one is raised to it, which keeps the divisor below at 1
        // or more.
        const qint64 high = qMax(low, meeting.value(QStringLiteral("win_max")).toLongLong());
        // Both bounds can come up: from 100 to 200 the remainder is taken by 101 and gives 0 to
        // 100. A win uses a second number from the generator, a miss only the one.
        fen = low + nextMeetingNumber(c.store()) % (high - low + 1);
        result = fenText(fen);
        grantRedPacket(c.store(), c.now(), c.sellerId(), fen, QStringLiteral("年会红包"));
    }
    // A miss is stored with amount 0 and also uses up one of the seller's grabs. rob_type 2 keeps
    // these rows apart from the shakes, which drawPrize stores as 1.
    const qint64 grabId = c.store().insert(
        QStringLiteral("INSERT INTO meeting_grabs (seller_id, meeting_id, rob_type, is_get, amount, reward_type, result, created_at)"
                       " VALUES (?, ?, 2, ?, ?, 0, ?, ?)"),
        { c.sellerId(), meetingId, won ? 1 : 0, fen, result, c.beijingText() });
    return Reply::ok(QJsonObject{ { QStringLiteral("isGet"), won },
                                  { QStringLiteral("result"), result },
                                  { QStringLiteral("rob_id"), grabId } },
                     won ? QStringLiteral("恭喜您抢到红包") : QStringLiteral("成功"));
}

Reply rob(Context &c)
{
    const auto meetingId = c.integer(QStringLiteral("meeting_id"));
    const auto robType = c.integer(QStringLiteral("rob_type"));
    const QVariantMap meeting = meetingId ? meetingOf(c.store(), *meetingId) : QVariantMap();
    if (meeting.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("活动不存在"));
    // An empty optional is unequal to both numbers, so a missing type is refused here too and the
    // dereferences below are valid.
    if (robType != 1 && robType != 2)
        return Reply::fail(QStringLiteral("1004"), QStringLiteral("抽奖类型无效"));
    // Type 1 is the shake with the "yj" windows and max_draws, type 2 the rain with "hb" and
    // max_grabs. The two limits are counted separately for the same seller and meeting.
    const QVariantMap window = windowOf(c.store(), *meetingId, *robType == 1 ? QStringLiteral("yj") : QStringLiteral("hb"));
    const QString now = c.beijingText();
    // Texts of one pattern compare as their moments do.
    if (window.isEmpty() || now < window.value(QStringLiteral("begin_at")).toString()
        || now > window.value(QStringLiteral("end_at")).toString())
        return Reply::fail(QStringLiteral("1002"), QStringLiteral("不在活动时间内"));
    const qint64 used = c.store().value(QStringLiteral("SELECT COUNT(*) FROM meeting_grabs WHERE seller_id = ? AND meeting_id = ?"
                                                       " AND rob_type = ?"),
                                        { c.sellerId(), *meetingId, *robType }).toLongLong();
    const QString limitColumn = *robType == 1 ? QStringLiteral("max_draws") : QStringLiteral("max_grabs");
    // Wins and misses count alike. With a limit of 3, used values of 0, 1 and 2 pass and the
    // fourth try is refused; a limit of 0 closes the game.
    if (used >= meeting.value(limitColumn).toLongLong())
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("您的次数已用完"));
    // The prize and its record in one transaction: a store error undoes both.
    return moneyTransaction(c.store(), [&] {
        // The generator's state is saved in the same store inside this call, next to the stock,
        // the red packet and the record.
        return *robType == 1 ? drawPrize(c, *meetingId) : grabPacket(c, meeting, *meetingId);
    });
}

Reply morvikAccount(Context &c)
{
    const QVariant state = c.store().value(QStringLiteral("SELECT is_auth FROM meeting_accounts WHERE seller_id = ?"),
                                           { c.sellerId() });
    // A participant without an OA account on record is asked for one.
    return Reply::ok(QJsonObject{ { QStringLiteral("is_auth"), state.isValid() ? state.toLongLong() : 3 } });
}

// The salt goes before the password, both as UTF-8, and the result is lower-case hex. A stored
// pwd_hash must be made in just this way, as setOaAccount compares the texts exactly.
QString passwordHash(const QString &salt, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Each outcome is a successful reply, with the result in is_auth: 1 for a match, 2 for a wrong
// number or password, 3 when there is no account with a password to compare with.
Reply setOaAccount(Context &c)
{
    const QVariantMap account = c.store().one(
        QStringLiteral("SELECT mrv_user_no, pwd_salt, pwd_hash FROM meeting_accounts WHERE seller_id = ?"), { c.sellerId() });
    // An empty stored hash is treated like a missing account, so such a row cannot be confirmed by
    // whatever the client sends.
    if (account.isEmpty() || account.value(QStringLiteral("pwd_hash")).toString().isEmpty())
        return Reply::ok(QJsonObject{ { QStringLiteral("is_auth"), 3 } });
    const bool matches = c.text(QStringLiteral("mrv_user_no")) == account.value(QStringLiteral("mrv_user_no")).toString()
        && passwordHash(account.value(QStringLiteral("pwd_salt")).toString(), c.text(QStringLiteral("mrv_pwd")))
            == account.value(QStringLiteral("pwd_hash")).toString();
    if (!matches)
        return Reply::ok(QJsonObject{ { QStringLiteral("is_auth"), 2 } });
    // Only a match is written, and morvikAccount then reports it on later requests. A failed try
    // leaves an earlier confirmation as it was.
    c.store().exec(QStringLiteral("UPDATE meeting_accounts SET is_auth = 1 WHERE seller_id = ?"), { c.sellerId() });
    return Reply::ok(QJsonObject{ { QStringLiteral("is_auth"), 1 } });
}

// Draws the picture on each call, so no image file has to be shipped. Drawing text needs a running
// QGuiApplication for its fonts.
QByteArray headerPicture()
{
    QImage image(750, 516, QImage::Format_RGB32);
    image.fill(QColor(225, 6, 73));
    QPainter painter(&image);
    painter.setPen(QColor(254, 244, 162));
    QFont font = painter.font();
    // A pixel size keeps the text at the same height whatever the resolution of the machine, which
    // a point size would not.
    font.setPixelSize(72);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("年会 2016"));
    // The painter has to let go of the image before it is saved, so that the drawing is complete.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Compares the whole list of path parts, so an extra or differently cased part ends in the 404. No
// file is read from disk: both answers are built from the store or drawn on the spot.
HttpResponse annualMeetingFile(Store &store, const QStringList &parts)
{
    HttpResponse response;
    if (parts == QStringList{ QStringLiteral("app_hbyj.txt") }) {
        QJsonObject timetable;
        // Both keys are present even when a kind has no windows, so the client finds an empty list
        // instead of a missing entry. All rows are listed here, while rob uses the last one of a
        // meeting.
        for (const QString &kind : { QStringLiteral("yj"), QStringLiteral("hb") }) {
            QJsonArray list;
            for (const QVariantMap &row : store.all(
                     QStringLiteral("SELECT id, name, begin_at, end_at FROM meeting_windows WHERE kind = ? ORDER BY seq"), { kind }))
                list.append(QJsonObject{ { QStringLiteral("id"), row.value(QStringLiteral("id")).toLongLong() },
                                         { QStringLiteral("name"), row.value(QStringLiteral("name")).toString() },
                                         { QStringLiteral("begin"), row.value(QStringLiteral("begin_at")).toString() },
                                         { QStringLiteral("end"), row.value(QStringLiteral("end_at")).toString() } });
            timetable.insert(kind, list);
        }
        response.contentType = "text/plain; charset=utf-8";
        response.body = QJsonDocument(timetable).toJson(QJsonDocument::Indented);
        return response;
    }
    if (parts == QStringList{ QStringLiteral("imgs"), QStringLiteral("index_back_top.png") }) {
        response.contentType = "image/png";
        response.body = headerPicture();
        return response;
    }
    response.status = 404;
    response.contentType = "text/plain; charset=utf-8";
    response.body = "not found";
    return response;
}

void registerAnnualMeeting(Dispatcher &d)
{
    const QString service = QStringLiteral("AnnualMeetingService");
    const QString method = QStringLiteral("AnnualMeetingMain");
    d.add(service, method, QStringLiteral("get_annualmeeting_rewardlist"), Access::Seller, rewardList);
    d.add(service, method, QStringLiteral("get_server_time"), Access::Seller, serverTime);
    d.add(service, method, QStringLiteral("get_rob_annualmeeting_log"), Access::Seller, robLog);
    // Only this action is wrapped in refusingGuest, as it is the one that can grant a red packet;
    // the others read data or deal with the OA account.
    d.add(service, method, QStringLiteral("rob_annualmeeting"), Access::Seller, refusingGuest(rob));
    d.add(service, method, QStringLiteral("get_morvik_account"), Access::Seller, morvikAccount);
    d.add(service, method, QStringLiteral("set_oa_morvik_account"), Access::Seller, setOaAccount);
}

} // namespace Sandbox::Handlers
