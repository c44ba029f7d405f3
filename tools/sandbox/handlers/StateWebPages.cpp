// The web pages the mall draws from its state rather than serves as files: where a parcel is,
// the goods that take pocket money and who grabbed the most of it. A page shows what the mall
// knows, never the address it was asked with.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QTimeZone>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

// The carrier's name: the order's own, else the one the client sent, else the mall's carrier
// list's for the code.
QString carrierName(Store &store, const QString &orderName, const QString &code, const QString &sentName)
{
    // The result comes back unescaped, so trackingPage escapes it at both places where it goes
    // into the page.
    if (!orderName.isEmpty())
        return orderName;
    if (!sentName.isEmpty())
        return sentName;
    const QString listed = store.value(QStringLiteral("SELECT name FROM parcel_carriers WHERE code = ?"), { code }).toString();
    // A code that the list lacks is shown as it stands, so the result is empty only when the code
    // is empty too.
    return listed.isEmpty() ? code : listed;
}

// Follows the parcel by the waybill number in dCode; fcode and fname only help to name the
// carrier. There are three outcomes: without a waybill a 200 page says that nothing was shipped, a
// waybill unknown to orders, prizes and parcel events gets a 404, and otherwise the page shows
// state, carrier and history.
HttpResponse trackingPage(Store &store, const QUrlQuery &query)
{
    const QString title = QStringLiteral("物流跟踪");
    // FullyDecoded turns percent escapes back into plain characters, so that the values compare
    // with the stored text. It also brings back characters such as "<", which is why the page runs
    // them through toHtmlEscaped.
    const QString code = query.queryItemValue(QStringLiteral("fcode"), QUrl::FullyDecoded).trimmed();
    const QString waybill = query.queryItemValue(QStringLiteral("dCode"), QUrl::FullyDecoded).trimmed();
    if (waybill.isEmpty()) {
        // The order has not left the shop: there is no parcel to follow yet.
        return mallWebPage(200, title,
                           QStringLiteral("<h1 id=\"state\">暂无物流信息</h1>"
                                          "<p class=\"note\" id=\"none\">商家尚未发货，发货后可在这里查看包裹的物流跟踪。</p>"));
    }
    // Several orders may travel under one waybill. The one with the lowest order_id stands for
    // them, so repeated requests show the same carrier and status.
    const QVariantMap order = store.one(QStringLiteral("SELECT freight_name, status FROM orders WHERE delivery_code = ?"
                                                       " ORDER BY order_id LIMIT 1"),
                                        { waybill });
    // Prizes are asked about only when no order has the waybill. A match merely keeps the page
    // from answering 404; the carrier's name then comes from the request or the carrier list.
    const bool prize = order.isEmpty()
        && store.value(QStringLiteral("SELECT COUNT(*) FROM prizes WHERE delivery_code = ?"), { waybill }).toInt() > 0;
    // Newest first, with the id deciding between events of the same second. The signed-for test
    // below relies on this order, since it reads events.first() as the latest event.
    const QList<QVariantMap> events = store.all(
        QStringLiteral("SELECT at, text FROM parcel_events WHERE delivery_code = ? ORDER BY at DESC, id DESC"), { waybill });
    if (order.isEmpty() && !prize && events.isEmpty()) {
        return mallWebPage(404, title,
                           QStringLiteral("<h1 id=\"state\">查无此单</h1><p class=\"note\" id=\"none\">未查到运单号 %1 的物流信息，"
                                          "请核对后再试。</p>")
                               .arg(waybill.toHtmlEscaped()));
    }
    const QString carrier = carrierName(store, order.value(QStringLiteral("freight_name")).toString(), code,
                                        query.queryItemValue(QStringLiteral("fname"), QUrl::FullyDecoded).trimmed());
    // Without an order this is 0, so a prize parcel counts as signed for only through the text of
    // its latest event.
    const int status = order.value(QStringLiteral("status")).toInt();
    const bool signedFor = status == 5 || status == 6
        || (!events.isEmpty() && events.first().value(QStringLiteral("text")).toString().contains(QStringLiteral("已签收")));
    // The empty history is tested first, so an order with status 5 but no events still reads 已发货.
    // The three texts go in with one arg call, which fills all places in a single pass: a "%1"
    // inside a carrier's name stays text.
    QString body = QStringLiteral("<h1 id=\"state\">%1</h1><p id=\"carrier\">物流公司：%2</p><p id=\"waybill\">运单号：%3</p>")
                       .arg(events.isEmpty() ? QStringLiteral("已发货") : signedFor ? QStringLiteral("已签收") : QStringLiteral("运输中"),
                            carrier.toHtmlEscaped(), waybill.toHtmlEscaped());
    body += QStringLiteral("<section id=\"history\"><h2>物流跟踪</h2>");
    if (events.isEmpty()) {
        body += QStringLiteral("<p class=\"note\">包裹已交给%1，物流信息稍后更新。</p>").arg(carrier.toHtmlEscaped());
    } else {
        body += QStringLiteral("<ol class=\"track\">");
        for (const QVariantMap &event : events)
            body += QStringLiteral("<li><time>%1</time>%2</li>")
                        .arg(event.value(QStringLiteral("at")).toString().toHtmlEscaped(),
                             event.value(QStringLiteral("text")).toString().toHtmlEscaped());
        body += QStringLiteral("</ol>");
    }
    return mallWebPage(200, title, body + QStringLiteral("</section>"));
}

// The goods a buyer may pay for with pocket money, each with what of its price pocket money pays.
HttpResponse feastPage(Store &store, const QString &base)
{
    // Goods with is_virtual 2 are listed on their own stock alone; the others also need a product
    // in stock that takes pocket money. MAX gives NULL for goods without products, which is read
    // as 0 below.
    const QList<QVariantMap> goods = store.all(QStringLiteral(
        "SELECT g.good_id, g.good_name, g.img_url, g.sell_price, g.is_virtual,"
        " (SELECT MAX(p.virtual_amount) FROM goods_products p WHERE p.goods_id = g.good_id) AS pocket"
        " FROM goods g WHERE g.good_type = 0 AND g.store_nums > 0"
        " AND (g.is_virtual = 2 OR EXISTS (SELECT 1 FROM goods_products p WHERE p.goods_id = g.good_id"
        " AND p.virtual_amount > 0 AND p.store_nums > 0))"
        " ORDER BY g.is_virtual DESC, g.good_id"));
    QString body = QStringLiteral("<h1 id=\"title\">饕餮盛宴</h1><p class=\"note\">用私房钱吃好喝好：下列商品可用私房钱抵扣，"
                                  "私房钱专享商品只能用私房钱兑换。</p><section id=\"goods\">");
    for (const QVariantMap &row : goods) {
        const bool only = row.value(QStringLiteral("is_virtual")).toInt() == 2;
        const qint64 priceFen = row.value(QStringLiteral("sell_price")).toLongLong();
        // Pocket money never covers more than the price shown: a price of 1000 fen with a pocket
        // amount of 1500 gives 1000, while an amount of 300 stays 300.
        const qint64 pocketFen = qMin(priceFen, row.value(QStringLiteral("pocket")).toLongLong());
        const QString terms = only ? QStringLiteral("私房钱专享")
                                   : QStringLiteral("私房钱可抵￥%1").arg(yuanText(pocketFen));
        // The id goes in first and by itself; the remaining four texts follow in one call. A
        // percent sign in a goods name or picture address is therefore not taken for another place
        // to fill.
        body += QStringLiteral("<a class=\"goods\" href=\"/goods.html?pid=%1\"><img src=\"%2\" alt=\"\">"
                               "<span>%3<br><b class=\"price\">￥%4</b> <small>%5</small></span></a>")
                    .arg(row.value(QStringLiteral("good_id")).toLongLong())
                    .arg(row.value(QStringLiteral("img_url")).toString().replace(QStringLiteral("{base}"), base).toHtmlEscaped(),
                         row.value(QStringLiteral("good_name")).toString().toHtmlEscaped(), yuanText(priceFen), terms);
    }
    if (goods.isEmpty())
        body += QStringLiteral("<p class=\"note\" id=\"empty\">私房钱商品正在补货，请稍后再来。</p>");
    body += QStringLiteral("</section><a class=\"plain\" id=\"rules\" href=\"/agreement/shifanqian.html\">私房钱规则</a>");
    return mallWebPage(200, QStringLiteral("饕餮盛宴"), body);
}

// Shop owners by the pocket money their grabs brought in all (the ledger's grab lines), the most
// first; a shop's name where the owner has one.
HttpResponse rankingPage(Store &store)
{
    // The left joins keep owners without a shop, who appear under their seller name or else 店主 and
    // their id; empty names count as missing. The sums rely on at most one shops row and one
    // sellers row per owner, as a second row would count each grab twice. Equal sums are ordered
    // by the earliest grab, then by seller id.
    const QList<QVariantMap> rows = store.all(QStringLiteral(
        "SELECT g.seller_id, SUM(g.fen) AS fen, COUNT(*) AS grabs,"
        " COALESCE(NULLIF(sh.zshop_name, ''), NULLIF(s.seller_name, ''), '店主' || g.seller_id) AS name"
        " FROM money_flows g LEFT JOIN shops sh ON sh.seller_id = g.seller_id"
        " LEFT JOIN sellers s ON s.seller_id = g.seller_id"
        " WHERE g.account = 'virtual' AND g.kind = 'grab' AND g.fen > 0"
        " GROUP BY g.seller_id ORDER BY fen DESC, MIN(g.created_at), g.seller_id LIMIT 50"));
    QString body = QStringLiteral("<h1 id=\"title\">私房钱排行榜</h1><p class=\"note\">店主们每晚20:00抢兑私房钱，"
                                  "按累计抢得的私房钱排名。</p>");
    if (rows.isEmpty()) {
        body += QStringLiteral("<p class=\"note\" id=\"empty\">还没有人抢到私房钱，今晚20:00来争第一吧。</p>");
        return mallWebPage(200, QStringLiteral("私房钱排行榜"), body);
    }
    body += QStringLiteral("<table class=\"rank\" id=\"ranking\">");
    // Places simply count up from 1, so owners with equal sums still get different places.
    int place = 0;
    for (const QVariantMap &row : rows) {
        ++place;
        body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>抢兑%3次</td><td class=\"price\">￥%4</td></tr>")
                    .arg(place)
                    .arg(row.value(QStringLiteral("name")).toString().toHtmlEscaped())
                    .arg(row.value(QStringLiteral("grabs")).toLongLong())
                    .arg(yuanText(row.value(QStringLiteral("fen")).toLongLong()));
    }
    return mallWebPage(200, QStringLiteral("私房钱排行榜"), body + QStringLiteral("</table>"));
}

} // namespace

// The three paths here and the choice in stateWebPage belong together: a path added only here
// would be answered with the ranking.
bool isStateWebPage(const HttpRequest &request)
{
    return (request.method == "GET" || request.method == "HEAD")
        && (request.path == QLatin1String("/express.html") || request.path == QLatin1String("/pocket_feast.html")
            || request.path == QLatin1String("/pocket_ranking.html"));
}

// Expects a request that isStateWebPage has accepted, since any path but the first two ends at the
// ranking. HEAD is answered with the same page as GET.
HttpResponse stateWebPage(Store &store, const HttpRequest &request, const QString &base)
{
    if (request.path == QLatin1String("/express.html"))
        return trackingPage(store, QUrlQuery(QString::fromUtf8(request.query)));
    if (request.path == QLatin1String("/pocket_feast.html"))
        return feastPage(store, base);
    return rankingPage(store);
}

// Writes the history that trackingPage reads. A text containing 已签收 turns the page to signed for
// as long as it is the latest event of its waybill.
void addParcelEvent(Store &store, const QString &freightCode, const QString &deliveryCode, const QDateTime &at,
                    const QString &text)
{
    // The moment is stored as Beijing time at a fixed offset of eight hours, whatever zone it came
    // in: 18:30 UTC becomes 02:30:00 of the next day. The year-first form makes the text sort in
    // order of time, which the history query needs.
    store.exec(QStringLiteral("INSERT INTO parcel_events (freight_code, delivery_code, at, text) VALUES (?, ?, ?, ?)"),
               { freightCode, deliveryCode,
                 at.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), text });
}

} // namespace Sandbox::Handlers
