// The money function of the sandbox: every change of a seller's money is a ledger line written
// here, so that every wallet figure, a sum over the ledger, always adds up.
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QHash>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

// Plans changes to a seller's money as lists of moves, writes them to `money_flows`, and serves
// the real-name payment page. balanceDraw, withdrawalDraw and orderGiveBack only read the store
// and return moves; nothing changes until a list reaches moveMoney, which inserts the lines and
// then checks the resulting wallet. spendOnOrder and settleWithdrawal do both halves, but only
// settleWithdrawal opens its own transaction, so callers of moveMoney and spendOnOrder must hold
// one that they roll back on a throw. The payment page is separate from the ledger: its state is
// the `paid` mark in `real_name_checks`.
bool isMoneyAccount(const QString &account)
{
    static const QStringList accounts = { QStringLiteral("revenue"), QStringLiteral("subsidies"),
                                          QStringLiteral("giving"), QStringLiteral("red"),
                                          QStringLiteral("virtual"), QStringLiteral("limit"),
                                          QStringLiteral("withdrawal"), QStringLiteral("mention") };
    return accounts.contains(account);
}

// Takes `fen` from the accounts in order, each within what it holds; empty when they do not
// hold it together.
std::optional<QList<MoneyMove>> drawInOrder(const QVariantMap &wallet, qint64 sellerId, qint64 fen,
                                            const QList<QPair<QString, QString>> &order, const QString &kind,
                                            const QString &state, const QString &orderNo, qint64 withdrawalId)
{
    // A negative amount is refused, since it would otherwise pass as covered with nothing drawn.
    // Zero is valid and gives an empty list, which callers must tell apart from no value.
    if (fen < 0)
        return std::nullopt;
    QList<MoneyMove> moves;
    qint64 left = fen;
    for (const auto &[account, figure] : order) {
        // A missing or negative figure counts as 0, so it gives nothing and never raises what is
        // left to draw. With red 30 and subsidies 50, drawing 60 makes the moves -30 and -30 and
        // leaves 0.
        const qint64 part = qMin(left, qMax<qint64>(0, wallet.value(figure).toLongLong()));
        if (part > 0)
            moves.append({ sellerId, account, -part, kind, state, orderNo, withdrawalId });
        left -= part;
    }
    // Whatever is still left is a shortfall. The moves gathered so far are dropped, so a caller
    // never gets a partial draw.
    if (left > 0)
        return std::nullopt;
    return moves;
}

// The result is an empty map when the seller has no wallet row. The draws then read every figure
// as 0, while moveMoney treats it as an error.
QVariantMap walletOf(Store &store, qint64 sellerId)
{
    return store.one(QStringLiteral("SELECT * FROM wallets WHERE seller_id = ?"), { sellerId });
}

// Fills in the status and content type of `response` as well as returning the text. The title is
// escaped here but the body goes in as it is, so callers must escape what they put into it. Both
// values go through one `arg` call, which does not scan inserted text again, so percent signs in
// the body survive.
QString walletPageHtml(int status, const QString &title, const QString &body, HttpResponse &response)
{
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;margin:16px;font-size:16px}"
                          "a{display:block;margin:12px 0;padding:10px;border:1px solid #ccc;"
                          "text-align:center;color:#333;text-decoration:none}</style></head>"
                          "<body><h3>%1</h3>%2</body></html>")
        .arg(title.toHtmlEscaped(), body);
}

HttpResponse walletPage(int status, const QString &title, const QString &body)
{
    HttpResponse response;
    response.body = walletPageHtml(status, title, body, response).toUtf8();
    return response;
}

} // namespace

QList<qint64> moveMoney(Store &store, const QDateTime &now, const QList<MoneyMove> &moves)
{
    // One time is taken for the whole batch, so all lines of a step carry the same `created_at`.
    const QString at = now.toString(Qt::ISODate);
    QList<qint64> ids;
    QList<qint64> sellers;
    for (const MoneyMove &move : moves) {
        // The name is tested before the zero amount, so an unknown account throws even for a move
        // of 0. Lines inserted earlier in the loop stay until the caller rolls back.
        if (!isMoneyAccount(move.account))
            throw StoreError("unknown money account " + move.account.toStdString());
        if (move.fen == 0)
            continue;
        // An empty order number and a withdrawal id of 0 are stored as NULL, so such lines match
        // no order or withdrawal when orderGiveBack and settleWithdrawal look theirs up.
        ids.append(store.insert(QStringLiteral("INSERT INTO money_flows (seller_id, account, kind, state, fen, order_no,"
                                               " withdrawal_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                { move.sellerId, move.account, move.kind, move.state, move.fen,
                                  move.orderNo.isEmpty() ? QVariant() : QVariant(move.orderNo),
                                  move.withdrawalId == 0 ? QVariant() : QVariant(move.withdrawalId), at }));
        // Each seller is kept once, so a batch with many lines for one seller reads that wallet a
        // single time below.
        if (!sellers.contains(move.sellerId))
            sellers.append(move.sellerId);
    }
    // No account of anyone goes below zero: a step that would is undone whole.
    for (const qint64 seller : sellers) {
        // The wallet is read after all the inserts, so only the end result of the batch counts. A
        // batch may take from an account before the line that fills it.
        const QVariantMap w = walletOf(store, seller);
        // Money belongs to an account; a line for no one would be money lost.
        if (w.isEmpty())
            throw StoreError(QStringLiteral("seller %1 has no account").arg(seller).toStdString());
        for (const char *figure : { "revenue_amount", "subsidies_amount", "giving_amount", "red_amount",
                                    "can_virtual_amount", "frozen_virtual_amount", "withdrawal_amount" }) {
            if (w.value(QString::fromLatin1(figure)).toLongLong() < 0)
                throw StoreError(QStringLiteral("%1 of seller %2 would go below zero").arg(QLatin1String(figure)).arg(seller).toStdString());
        }
    }
    return ids;
}

// Plans a payment but writes nothing. With red 30, subsidies 50, revenue 100 and giving 20, a
// payment of 120 gives -30, -50 and -40 and leaves giving alone; 250 exceeds the 200 held and
// gives no value. The figures are those of the moment, so write the moves before planning another
// draw for the same seller.
std::optional<QList<MoneyMove>> balanceDraw(Store &store, qint64 sellerId, qint64 fen, const QString &kind,
                                            const QString &orderNo)
{
    static const QList<QPair<QString, QString>> order = {
        { QStringLiteral("red"), QStringLiteral("red_amount") },
        { QStringLiteral("subsidies"), QStringLiteral("subsidies_amount") },
        { QStringLiteral("revenue"), QStringLiteral("revenue_amount") },
        { QStringLiteral("giving"), QStringLiteral("giving_amount") } };
    return drawInOrder(walletOf(store, sellerId), sellerId, fen, order, kind, QStringLiteral("done"), orderNo, 0);
}

// Plans the lines that hold money for a withdrawal. With red 30, revenue 50 and pocket money 40, a
// cash part of 100 and a quota of 20 give red -30, revenue -50, virtual -20, giving -20, limit -20
// and withdrawal +120.
std::optional<QList<MoneyMove>> withdrawalDraw(Store &store, qint64 sellerId, qint64 cash, qint64 quota,
                                               qint64 withdrawalId)
{
    static const QList<QPair<QString, QString>> order = {
        { QStringLiteral("red"), QStringLiteral("red_amount") },
        { QStringLiteral("subsidies"), QStringLiteral("subsidies_amount") },
        { QStringLiteral("revenue"), QStringLiteral("revenue_amount") },
        { QStringLiteral("virtual"), QStringLiteral("can_virtual_amount") } };
    const QVariantMap wallet = walletOf(store, sellerId);
    const QString kind = QStringLiteral("withdrawal");
    const QString applied = QStringLiteral("applied");
    auto moves = drawInOrder(wallet, sellerId, cash, order, kind, applied, QString(), withdrawalId);
    // The quota is compared with `limit_amount` only. `giving_amount` is among the figures
    // moveMoney checks once the lines are written.
    if (!moves || quota < 0 || quota > wallet.value(QStringLiteral("limit_amount")).toLongLong())
        return std::nullopt;
    // The quota is gift money leaving the balance: the gift account and its quota both go down.
    moves->append({ sellerId, QStringLiteral("giving"), -quota, kind, applied, QString(), withdrawalId });
    moves->append({ sellerId, QStringLiteral("limit"), -quota, kind, applied, QString(), withdrawalId });
    // Apart from the limit line, which counts quota, the moves sum to zero: what leaves the
    // sources arrives in "withdrawal". settleWithdrawal later takes the row's `amount` out again,
    // so that amount has to equal cash plus quota.
    moves->append({ sellerId, QStringLiteral("withdrawal"), cash + quota, kind, applied, QString(), withdrawalId });
    return moves;
}

void spendOnOrder(Store &store, const QDateTime &now, qint64 sellerId, qint64 balanceFen, qint64 pocketFen,
                  const QString &orderNo)
{
    const QString spend = QStringLiteral("spend");
    const auto parts = balanceDraw(store, sellerId, balanceFen, spend, orderNo);
    if (!parts)
        throw StoreError("the balance does not hold the payment");
    QList<MoneyMove> moves = *parts;
    // The pocket money is not compared with the wallet first. If it does not suffice, moveMoney
    // finds `can_virtual_amount` below zero and throws. A part of 0 leaves no line.
    moves.append({ sellerId, QStringLiteral("virtual"), -pocketFen, spend, QStringLiteral("done"), orderNo });
    moveMoney(store, now, moves);
}

// Spend lines are negative and refunds positive, so the negated sum is what the order still holds:
// -100 spent and +40 refunded gives 60. Accounts already repaid in full are left out, so a
// repeated call returns nothing for them. That relies on the give-back being written with kind
// "refund", as lines of other kinds are not counted here. The caller passes the moves to
// moveMoney.
QList<MoneyMove> orderGiveBack(Store &store, qint64 sellerId, const QString &orderNo, const QString &kind)
{
    QList<MoneyMove> moves;
    const auto rows = store.all(QStringLiteral("SELECT account, -SUM(fen) AS taken FROM money_flows"
                                               " WHERE seller_id = ? AND order_no = ? AND kind IN ('spend', 'refund')"
                                               " AND account IN ('red', 'subsidies', 'revenue', 'giving', 'virtual')"
                                               " GROUP BY account ORDER BY MIN(id)"),
                                { sellerId, orderNo });
    for (const QVariantMap &row : rows) {
        const qint64 taken = row.value(QStringLiteral("taken")).toLongLong();
        if (taken > 0)
            moves.append({ sellerId, row.value(QStringLiteral("account")).toString(), taken, kind,
                           QStringLiteral("done"), orderNo });
    }
    return moves;
}

QString settleWithdrawal(Store &store, qint64 id, const QString &state, const QDateTime &now)
{
    // The refusals up to the transaction return a text and change nothing. Failures after that are
    // thrown instead, so a caller has to handle both.
    if (state != u"paid" && state != u"refused")
        return QStringLiteral("state must be paid or refused");
    const QVariantMap row = store.one(QStringLiteral("SELECT * FROM withdrawals WHERE id = ?"), { id });
    if (row.isEmpty())
        return QStringLiteral("no withdrawal %1").arg(id);
    // Only an "applied" withdrawal can be settled, and the update below ends that state, so the
    // money moves once however often this is called.
    if (row.value(QStringLiteral("state")).toString() != u"applied")
        return QStringLiteral("withdrawal %1 is %2 already").arg(id).arg(row.value(QStringLiteral("state")).toString());
    const qint64 seller = row.value(QStringLiteral("seller_id")).toLongLong();
    const qint64 amount = row.value(QStringLiteral("amount")).toLongLong();
    // The state change and the ledger lines share this transaction. If moveMoney throws, the row
    // returns to "applied" and can be settled again.
    store.transaction();
    try {
        // When it was settled: the cash-out record's processing time.
        store.exec(QStringLiteral("UPDATE withdrawals SET state = ?, settled_at = ? WHERE id = ?"),
                   { state, now.toString(Qt::ISODate), id });
        if (state == u"paid") {
            moveMoney(store, now,
                      { { seller, QStringLiteral("withdrawal"), -amount, QStringLiteral("withdrawal_paid"),
                          QStringLiteral("done"), QString(), id },
                        { seller, QStringLiteral("mention"), amount, QStringLiteral("withdrawal_paid"),
                          QStringLiteral("done"), QString(), id } });
        } else {
            // Every part goes back to the account it came from.
            QList<MoneyMove> back { { seller, QStringLiteral("withdrawal"), -amount, QStringLiteral("withdrawal_refused"),
                                      QStringLiteral("done"), QString(), id } };
            // The lines withdrawalDraw wrote are negated account by account, including "limit", so
            // the gift quota comes back too. The "withdrawal" line is left out because `back`
            // already starts with it. A withdrawal that took red 30, revenue 50, virtual 20,
            // giving 20 and limit 20 returns just those amounts, against -120 on "withdrawal".
            const auto parts = store.all(QStringLiteral("SELECT account, -SUM(fen) AS taken FROM money_flows"
                                                        " WHERE withdrawal_id = ? AND seller_id = ? AND kind = 'withdrawal'"
                                                        " AND account <> 'withdrawal' GROUP BY account ORDER BY MIN(id)"),
                                         { id, seller });
            for (const QVariantMap &part : parts)
                back.append({ seller, part.value(QStringLiteral("account")).toString(),
                              part.value(QStringLiteral("taken")).toLongLong(), QStringLiteral("withdrawal_refused"),
                              QStringLiteral("done"), QString(), id });
            moveMoney(store, now, back);
        }
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return QString();
}

// This is a prefix match, so it also accepts longer paths that realNamePayPage does not know;
// those get its 404 page.
bool isRealNamePayPage(const HttpRequest &request)
{
    return request.method == "GET" && request.path.startsWith(QStringLiteral("/pay/web/auth"));
}

HttpResponse realNamePayPage(Store &store, const HttpRequest &request, const QString &base)
{
    const QUrlQuery query(QString::fromUtf8(request.query));
    const QString authId = query.queryItemValue(QStringLiteral("auth_id"), QUrl::FullyDecoded);
    const QVariantMap check = store.one(QStringLiteral("SELECT * FROM real_name_checks WHERE auth_id = ?"), { authId });
    // The id was decoded for the database lookup and is encoded again here, so that characters
    // such as `&` in it cannot split the addresses built below.
    const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(authId));
    const QString back = base + QStringLiteral("/pay/web/back?auth_id=") + encoded;
    const auto refused = [] {
        return walletPage(404, QStringLiteral("无法支付"), QStringLiteral("<p id=\"error\">认证支付单不存在或已支付</p>"));
    };
    // A check can be paid only while its row exists, its state is 2 and it is not yet paid. An
    // unknown id gives an empty map and fails the first test.
    const bool payable = !check.isEmpty() && check.value(QStringLiteral("state")).toInt() == 2
        && check.value(QStringLiteral("paid")).toInt() == 0;
    if (request.path == u"/pay/web/auth") {
        if (!payable)
            return refused();
        // Both values are filled in by one `arg` call. Chained calls could take a percent sequence
        // of the encoded id for a placeholder.
        const QString pay = QStringLiteral("%1/pay/web/auth/pay?auth_id=%2&amount=1").arg(base, encoded);
        return walletPage(200, QStringLiteral("实名认证支付"),
                          QStringLiteral("<p>银行卡支付</p><p>支付金额：<span id=\"amount\">0.01</span>元</p>"
                                         "<a id=\"pay\" href=\"%1\">支付</a>"
                                         "<a id=\"fail\" href=\"%2\">失败</a><a id=\"back\" href=\"%3\">返回</a>")
                              .arg(pay.toHtmlEscaped(), QString(base + QStringLiteral("/pay/web/error")).toHtmlEscaped(),
                                   back.toHtmlEscaped()));
    }
    if (request.path == u"/pay/web/auth/pay") {
        // Exactly one fen, once.
        if (!payable || query.queryItemValue(QStringLiteral("amount")) != u"1")
            return refused();
        // Setting `paid` makes `payable` false for the next request, so opening the pay link a
        // second time gets the refusal page.
        store.exec(QStringLiteral("UPDATE real_name_checks SET paid = 1 WHERE auth_id = ?"), { authId });
        HttpResponse response;
        // The redirect puts the browser on the success address, so reloading that page does not
        // request the pay link again.
        response.status = 302;
        response.contentType = "text/plain; charset=utf-8";
        response.headers << qMakePair(QByteArray("Location"),
                                      QString(base + QStringLiteral("/pay/web/auth/success?auth_id=") + encoded).toUtf8());
        return response;
    }
    // `payable` is already false after a payment, so it is not tested here. The script follows the
    // link 300 ms after loading and uses `replace`, which keeps this page out of the browser's
    // history; the link also works by hand.
    if (request.path == u"/pay/web/auth/success") {
        return walletPage(200, QStringLiteral("支付成功"),
                          QStringLiteral("<p>支付成功，正在返回商户</p><a id=\"next\" href=\"%1\">返回商户</a>"
                                         "<script>window.addEventListener('load',function(){"
                                         "setTimeout(function(){location.replace(document.getElementById('next').href);},300);"
                                         "});</script>")
                              .arg(back.toHtmlEscaped()));
    }
    return refused();
}

} // namespace Sandbox::Handlers
