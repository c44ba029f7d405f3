// The payment web pages the sandbox serves in place of the card gateway, the installment
// partner and the mall's installment page. Their pay links mark the pay order paid as a
// provider's notice does (the amount shown, to the fen), then lead to the success address.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

// Ids handled here are 16, 17 and 24. Only payPagesCard gets the card wording and the card error
// address; the other two share the installment variant.
constexpr int payPagesCard = 16;
constexpr int payPagesInstallment = 24;

// Escapes the angle brackets, the ampersand and the double quote, but not the single quote, so a
// value passed through here belongs in element text or in a double-quoted attribute.
QString payPagesEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Escapes the title but inserts the body as markup, so callers must have escaped every value
// inside the body. Passing both to one arg call fills the placeholders in a single pass, and a
// "%1" occurring in the title or body is not replaced again.
HttpResponse payPagesHtml(int status, const QString &title, const QString &body)
{
    HttpResponse response;
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    response.body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                   "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                                   "<style>body{font-family:sans-serif;margin:16px;font-size:16px}"
                                   "a{display:block;margin:12px 0;padding:10px;border:1px solid #ccc;"
                                   "text-align:center;color:#333;text-decoration:none}</style></head>"
                                   "<body><h3>%1</h3>%2</body></html>")
                        .arg(payPagesEscaped(title), body)
                        .toUtf8();
    return response;
}

// One answer for an unknown page, an order with nothing to pay and a refused marking: status 404
// with the reason, escaped, in the element with id "error".
HttpResponse payPagesRefused(const QString &why)
{
    return payPagesHtml(404, QStringLiteral("无法支付"), QStringLiteral("<p id=\"error\">%1</p>").arg(payPagesEscaped(why)));
}

// Sends the browser on with a temporary redirect; the body stays empty because the Location header
// does the work.
HttpResponse payPagesRedirect(const QString &location)
{
    HttpResponse response;
    response.status = 302;
    response.contentType = "text/plain; charset=utf-8";
    response.headers << qMakePair(QByteArray("Location"), location.toUtf8());
    return response;
}

// A page that moves on to `next` by itself once it has been shown.
HttpResponse payPagesForward(const QString &title, const QString &text, const QString &next)
{
    // Escaped once for the href. The script reads the address back from the link element, where
    // the browser has already undone the escaping, so it need not be quoted a second time for the
    // script. location.replace keeps this page out of the history, so going back does not trigger
    // the forward again.
    const QString target = payPagesEscaped(next);
    return payPagesHtml(200, title,
                        QStringLiteral("<p>%1</p><a id=\"next\" href=\"%2\">返回商户</a>"
                                       "<script>window.addEventListener('load',function(){"
                                       "setTimeout(function(){location.replace(document.getElementById('next').href);},300);"
                                       "});</script>")
                            .arg(payPagesEscaped(text), target));
}

// Address and text are escaped here, so callers pass them plain; the id is inserted as it is and
// has to be a fixed word. The single arg call also leaves percent sequences in the address alone.
QString payPagesLink(const QString &id, const QString &href, const QString &text)
{
    return QStringLiteral("<a id=\"%1\" href=\"%2\">%3</a>").arg(id, payPagesEscaped(href), payPagesEscaped(text));
}

// The amount still to pay of a pay order, in fen; nothing when it has no unpaid order.
std::optional<qint64> payPagesDue(Store &store, const QString &payOrderId)
{
    if (payOrderId.isEmpty())
        return std::nullopt;
    // Bounty pay orders are asked first; the orders table is consulted only when that gives no
    // amount.
    if (auto bounty = bountyPayOrderDue(store, payOrderId))
        return bounty;
    // The count is needed beside the sum, because the sum is 0 both for no unpaid orders and for
    // orders that cost nothing. Two unpaid orders of 1250 and 300 fen give 1550.
    const QVariantMap row = store.one(QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(order_amount), 0) AS fen FROM orders"
                                                     " WHERE pay_orderid = ? AND status = 1 AND pay_status = 0"),
                                      {payOrderId});
    if (row.value(QStringLiteral("n")).toLongLong() == 0)
        return std::nullopt;
    return row.value(QStringLiteral("fen")).toLongLong();
}

// Every id other than the card's gets the installment name, so callers check first that the id is
// a known one.
QString payPagesChannelName(int paymentId)
{
    return paymentId == payPagesCard ? QStringLiteral("银行卡支付") : QStringLiteral("分期支付");
}

// The card and partner pages: /pay/web/<channel> (the payment page), /pay/web/pay (its pay link), and the
// success, back and failure addresses the cashier's pay fields name.
HttpResponse payPagesWeb(Store &store, const HttpRequest &request, const QString &base)
{
    const QUrlQuery query(QString::fromUtf8(request.query));
    const auto item = [&query](const char *key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
    const QString payOrderId = item("pay_orderid");
    // The payment page is /pay/web?payment_id=&pay_orderid= or /pay/web/<channel>?pay_orderid=.
    const QString segment = request.path.section(QLatin1Char('/'), 3, 3);
    // toInt succeeds only when the whole segment is a number: "/pay/web/16" yields 16, while
    // "success", "pay" or a missing segment leave the flag false and fall through to the named
    // pages below.
    bool channelInPath = false;
    const int pathChannel = segment.toInt(&channelInPath);
    // A channel in the path wins over the query item. When neither gives a number the id is 0,
    // which is not known and is refused where a channel matters.
    const int paymentId = channelInPath ? pathChannel : item("payment_id").toInt();
    const bool known = paymentId == payPagesCard || paymentId == 17 || paymentId == payPagesInstallment;
    const QString back = base + QStringLiteral("/pay/web/back");

    if (request.path == QLatin1String("/pay/web") || channelInPath) {
        const auto due = payPagesDue(store, payOrderId);
        // An unknown channel and an order with nothing left to pay get the same message. Checking
        // due here also allows it to be dereferenced below.
        if (!known || !due)
            return payPagesRefused(QStringLiteral("支付单不存在或已支付"));
        QString body = QStringLiteral("<p>%1</p><p>支付金额：<span id=\"amount\">%2</span>元</p>")
                           .arg(payPagesChannelName(paymentId), yuanText(*due));
        const QString pay = QStringLiteral("%1/pay/web/pay?payment_id=%2&pay_orderid=%3&amount=%4")
                                .arg(base)
                                .arg(paymentId)
                                .arg(QString::fromUtf8(QUrl::toPercentEncoding(payOrderId)))
                                .arg(*due);
        body += payPagesLink(QStringLiteral("pay"), pay, QStringLiteral("支付"));
        // The failure address depends on the channel, as the cashier's fields do, though both
        // addresses end in the same failure page below. Following it changes nothing in the store.
        body += payPagesLink(QStringLiteral("fail"),
                             base + (paymentId == payPagesCard ? QStringLiteral("/pay/web/error") : QStringLiteral("/pay/web/fail")),
                             QStringLiteral("失败"));
        body += payPagesLink(QStringLiteral("back"), back, QStringLiteral("返回"));
        if (paymentId != payPagesCard) {
            body += payPagesLink(QStringLiteral("copy"), base + QStringLiteral("/pay/web/partner?param_type=copy"),
                                 QStringLiteral("复制名称"));
            body += payPagesLink(QStringLiteral("app"), base + QStringLiteral("/pay/web/partner?param_type=app"),
                                 QStringLiteral("打开应用"));
        }
        return payPagesHtml(200, QStringLiteral("订单支付"), body);
    }
    if (request.path == QLatin1String("/pay/web/pay")) {
        // Looked up again because the order may have been paid or closed since the payment page
        // was shown.
        const auto fen = payPagesDue(store, payOrderId);
        bool amountOk = false;
        // The amount the page displayed, in fen, brought along by its link. It is not compared
        // here: markPayOrderPaid checks it against what is due at that moment, so a total that
        // changed in between is refused.
        const qint64 shown = item("amount").toLongLong(&amountOk);
        if (!known || !fen || !amountOk)
            return payPagesRefused(QStringLiteral("支付单不存在或已支付"));
        // No trade number is passed, as no provider is involved.
        const PayMarking marked = markPayOrderPaid(store, payOrderId, shown, paymentId);
        if (marked.refused())
            return payPagesRefused(marked.why);
        // Success has an address of its own, so reloading the page shown afterwards does not run
        // the pay step a second time.
        return payPagesRedirect(base + QStringLiteral("/pay/web/success?pay_orderid=")
                                + QString::fromUtf8(QUrl::toPercentEncoding(payOrderId)));
    }
    if (request.path == QLatin1String("/pay/web/success"))
        return payPagesForward(QStringLiteral("支付成功"), QStringLiteral("支付成功，正在返回商户"), back);
    if (request.path == QLatin1String("/pay/web/error") || request.path == QLatin1String("/pay/web/fail"))
        return payPagesHtml(200, QStringLiteral("支付失败"),
                            QStringLiteral("<p>支付失败</p>") + payPagesLink(QStringLiteral("back"), back, QStringLiteral("返回")));
    if (request.path == QLatin1String("/pay/web/back"))
        return payPagesHtml(200, QStringLiteral("返回商户"), QStringLiteral("<p>返回商户</p>"));
    if (request.path == QLatin1String("/pay/web/partner"))
        return payPagesHtml(200, QStringLiteral("分期"), QStringLiteral("<p>%1</p>").arg(payPagesEscaped(item("param_type"))));
    return payPagesRefused(QStringLiteral("页面不存在"));
}

// The mall's installment page (/fundshare/FundShareOrderPay.aspx?orderpayid=), its pay step and
// its result address carrying "respCode".
HttpResponse payPagesFundShare(Store &store, const HttpRequest &request, const QString &base)
{
    const QUrlQuery query(QString::fromUtf8(request.query));
    const QString payOrderId = query.queryItemValue(QStringLiteral("orderpayid"), QUrl::FullyDecoded);
    const QString encodedId = QString::fromUtf8(QUrl::toPercentEncoding(payOrderId));
    // Common start of the result address; each use appends its own respCode.
    const QString result = base + QStringLiteral("/fundshare/FundShareResult.aspx?orderpayid=") + encodedId;
    // Compared in lower case because isPayPage accepts any casing of these addresses. The literals
    // below must therefore stay in lower case, although the links are written with capitals.
    const QString path = request.path.toLower();

    if (path == QLatin1String("/fundshare/fundshareorderpay.aspx")) {
        const auto due = payPagesDue(store, payOrderId);
        if (!due)
            return payPagesRefused(QStringLiteral("支付单不存在或已支付"));
        QString body = QStringLiteral("<p>分期支付</p><p>支付金额：<span id=\"amount\">%1</span>元</p>").arg(yuanText(*due));
        body += payPagesLink(QStringLiteral("pay"),
                             QStringLiteral("%1/fundshare/FundSharePay.aspx?orderpayid=%2&amount=%3").arg(base, encodedId).arg(*due),
                             QStringLiteral("支付"));
        // Leads straight to the result page and leaves the pay order unpaid, so the payment can be
        // tried again.
        body += payPagesLink(QStringLiteral("fail"), result + QStringLiteral("&respCode=1001"), QStringLiteral("失败"));
        return payPagesHtml(200, QStringLiteral("分期支付"), body);
    }
    if (path == QLatin1String("/fundshare/fundsharepay.aspx")) {
        // The same second look as in payPagesWeb: an order paid since the page was shown has
        // nothing due and is refused before any marking.
        const auto due = payPagesDue(store, payOrderId);
        bool amountOk = false;
        const qint64 shown = query.queryItemValue(QStringLiteral("amount")).toLongLong(&amountOk);
        if (!due || !amountOk)
            return payPagesRefused(QStringLiteral("支付单不存在或已支付"));
        // This page has no channel parameter, so the payment is booked under payPagesInstallment.
        const PayMarking marked = markPayOrderPaid(store, payOrderId, shown, payPagesInstallment);
        if (marked.refused())
            return payPagesRefused(marked.why);
        return payPagesForward(QStringLiteral("支付成功"), QStringLiteral("支付成功"), result + QStringLiteral("&respCode=0000"));
    }
    if (path == QLatin1String("/fundshare/fundshareresult.aspx")) {
        // The result is taken from respCode alone, without a look at the pay order. A missing code
        // or any value other than "0000" shows the failure text.
        const bool paid = query.queryItemValue(QStringLiteral("respCode")) == QLatin1String("0000");
        return payPagesHtml(200, paid ? QStringLiteral("支付成功") : QStringLiteral("支付失败"),
                            QStringLiteral("<p id=\"result\">%1</p>").arg(paid ? QStringLiteral("支付成功") : QStringLiteral("支付失败")));
    }
    return payPagesRefused(QStringLiteral("页面不存在"));
}

} // namespace

// Matches "/pay/web" itself or anything below it, so a path such as "/pay/website" stays out. Only
// GET requests qualify, and "/fundshare/" is matched in any casing.
bool isPayPage(const HttpRequest &request)
{
    return request.method == "GET"
        && (request.path == QLatin1String("/pay/web") || request.path.startsWith(QStringLiteral("/pay/web/"))
            || request.path.startsWith(QStringLiteral("/fundshare/"), Qt::CaseInsensitive));
}

// Expects a request that isPayPage accepted: whatever is not under "/fundshare/" goes to
// payPagesWeb, which refuses paths it does not know. The prefix test has to ignore case just as
// isPayPage does.
HttpResponse payPage(Store &store, const HttpRequest &request, const QString &base)
{
    if (request.path.startsWith(QStringLiteral("/fundshare/"), Qt::CaseInsensitive))
        return payPagesFundShare(store, request, base);
    return payPagesWeb(store, request, base);
}

} // namespace Sandbox::Handlers
