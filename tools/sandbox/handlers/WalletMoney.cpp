// The money function of the sandbox: every change of a seller's money goes through here, so
// that the wallet and its ledger always add up.
#include "sandbox/handlers/WalletMoney.h"

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QHash>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

QString walletColumn(const QString &account)
{
    static const QHash<QString, QString> columns = {
        { QStringLiteral("balance"), QStringLiteral("balance_amount") },
        { QStringLiteral("virtual"), QStringLiteral("virtual_amount") },
        { QStringLiteral("gold"), QStringLiteral("gold_amount") },
        { QStringLiteral("red"), QStringLiteral("red_amount") },
        { QStringLiteral("can_total"), QStringLiteral("can_total_amount") },
        { QStringLiteral("limit"), QStringLiteral("limit_amount") },
        { QStringLiteral("giving"), QStringLiteral("giving_amount") },
        { QStringLiteral("withdrawal"), QStringLiteral("withdrawal_amount") },
        { QStringLiteral("mention"), QStringLiteral("mention_amount") },
        { QStringLiteral("revenue"), QStringLiteral("revenue_amount") },
        { QStringLiteral("subsidies"), QStringLiteral("subsidies_amount") },
    };
    return columns.value(account);
}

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

void moveMoney(Store &store, const QDateTime &now, const QList<MoneyMove> &moves)
{
    const QString at = now.toString(Qt::ISODate);
    for (const MoneyMove &move : moves) {
        const QString column = walletColumn(move.account);
        if (column.isEmpty())
            throw StoreError("unknown money account " + move.account.toStdString());
        if (move.fen == 0)
            continue;
        store.exec(QStringLiteral("UPDATE wallets SET %1 = %1 + ? WHERE seller_id = ?").arg(column),
                   { move.fen, move.sellerId });
        store.insert(QStringLiteral("INSERT INTO money_flows (seller_id, account, kind, state, fen, order_no,"
                                    " withdrawal_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     { move.sellerId, move.account, move.kind, move.state, move.fen,
                       move.orderNo.isEmpty() ? QVariant() : QVariant(move.orderNo),
                       move.withdrawalId == 0 ? QVariant() : QVariant(move.withdrawalId), at });
    }
}

QString settleWithdrawal(Store &store, qint64 id, const QString &state, const QDateTime &now)
{
    if (state != u"paid" && state != u"refused")
        return QStringLiteral("state must be paid or refused");
    const QVariantMap row = store.one(QStringLiteral("SELECT * FROM withdrawals WHERE id = ?"), { id });
    if (row.isEmpty())
        return QStringLiteral("no withdrawal %1").arg(id);
    if (row.value(QStringLiteral("state")).toString() != u"applied")
        return QStringLiteral("withdrawal %1 is %2 already").arg(id).arg(row.value(QStringLiteral("state")).toString());
    const qint64 seller = row.value(QStringLiteral("seller_id")).toLongLong();
    const qint64 amount = row.value(QStringLiteral("amount")).toLongLong();
    const qint64 quota = row.value(QStringLiteral("quota")).toLongLong();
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
            const qint64 cash = amount - quota;
            moveMoney(store, now,
                      { { seller, QStringLiteral("withdrawal"), -amount, QStringLiteral("withdrawal_refused"),
                          QStringLiteral("done"), QString(), id },
                        { seller, QStringLiteral("can_total"), cash, QStringLiteral("withdrawal_refused"),
                          QStringLiteral("done"), QString(), id },
                        { seller, QStringLiteral("balance"), cash, QStringLiteral("withdrawal_refused"),
                          QStringLiteral("done"), QString(), id },
                        { seller, QStringLiteral("limit"), quota, QStringLiteral("withdrawal_refused"),
                          QStringLiteral("done"), QString(), id },
                        { seller, QStringLiteral("giving"), quota, QStringLiteral("withdrawal_refused"),
                          QStringLiteral("done"), QString(), id } });
        }
        store.commit();
    } catch (...) {
        store.rollback();
        throw;
    }
    return QString();
}

bool isRealNamePayPage(const HttpRequest &request)
{
    return request.method == "GET" && request.path.startsWith(QStringLiteral("/pay/web/auth"));
}

HttpResponse realNamePayPage(Store &store, const HttpRequest &request, const QString &base)
{
    const QUrlQuery query(QString::fromUtf8(request.query));
    const QString authId = query.queryItemValue(QStringLiteral("auth_id"), QUrl::FullyDecoded);
    const QVariantMap check = store.one(QStringLiteral("SELECT * FROM real_name_checks WHERE auth_id = ?"), { authId });
    const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(authId));
    const QString back = base + QStringLiteral("/pay/web/back?auth_id=") + encoded;
    const auto refused = [] {
        return walletPage(404, QStringLiteral("无法支付"), QStringLiteral("<p id=\"error\">认证支付单不存在或已支付</p>"));
    };
    const bool payable = !check.isEmpty() && check.value(QStringLiteral("state")).toInt() == 2
        && check.value(QStringLiteral("paid")).toInt() == 0;
    if (request.path == u"/pay/web/auth") {
        if (!payable)
            return refused();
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
        store.exec(QStringLiteral("UPDATE real_name_checks SET paid = 1 WHERE auth_id = ?"), { authId });
        HttpResponse response;
        response.status = 302;
        response.contentType = "text/plain; charset=utf-8";
        response.headers << qMakePair(QByteArray("Location"),
                                      QString(base + QStringLiteral("/pay/web/auth/success?auth_id=") + encoded).toUtf8());
        return response;
    }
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
