// The web pages the mall serves for its catalogue: the goods web page (/goods.html and
// /shop_goods.html?pid=<goods id>) with the goods' picture, name, price, specs, import-tax rule
// and detail, and the topic pages (/topic.html?id=<item id>) that list catalogue goods as goods
// links. Every link a page offers leads to something that exists.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

// The one-yuan draw's item in the play-and-earn list: its topic is the draw page.
constexpr qint64 oneYuanTopic = 17;

// Turns any stored value into text for a page: toHtmlEscaped replaces <, >, & and the double
// quote, so the result fits both between tags and inside a double-quoted attribute. A null value
// gives an empty string.
QString webEscaped(const QVariant &value)
{
    return value.toString().toHtmlEscaped();
}

// Stored picture addresses carry the placeholder {base} in place of the server's own address, so
// "{base}/a.png" becomes the base followed by "/a.png". An address without the placeholder comes
// back unchanged. The result is not escaped yet; callers escape it after the replacement, so that
// the base is escaped too.
QString withBase(const QVariant &address, const QString &base)
{
    return address.toString().replace(QStringLiteral("{base}"), base);
}

// The spec groups of a goods' products in their first order, each with its values.
QList<QPair<QString, QStringList>> specGroups(Store &store, qint64 goodsId)
{
    // A list of pairs rather than a map, because a map would sort the names and lose the order in
    // which the products introduce them.
    QList<QPair<QString, QStringList>> groups;
    for (const QVariantMap &product :
         store.all(QStringLiteral("SELECT spec_array FROM goods_products WHERE goods_id = ? ORDER BY id"), { goodsId })) {
        // spec_array holds a JSON array of objects with name and value. Text that does not parse
        // gives an empty array, so that product simply adds nothing.
        const QJsonArray specs = QJsonDocument::fromJson(product.value(QStringLiteral("spec_array")).toByteArray()).array();
        for (const QJsonValue &value : specs) {
            const QString name = value.toObject().value(QStringLiteral("name")).toString();
            const QString choice = value.toObject().value(QStringLiteral("value")).toString();
            if (name.isEmpty() || choice.isEmpty())
                continue;
            // Products repeat the same specs, so each pair is merged into its group by name. With
            // A=x, B=1 on the first product and A=x, B=2 on the second, the result is A with x and
            // B with 1, 2.
            auto group = std::find_if(groups.begin(), groups.end(), [&name](const auto &g) { return g.first == name; });
            if (group == groups.end()) {
                groups.append({ name, {} });
                // Appending may move the list's storage and invalidates the earlier iterator, so
                // it is taken again to point at the new last group.
                group = groups.end() - 1;
            }
            if (!group->second.contains(choice))
                group->second.append(choice);
        }
    }
    return groups;
}

// An import tax rate given as a fraction ("0.119") in percent ("11.9").
QString ratePercent(const QString &rate)
{
    // Six significant digits hide the binary rounding of the multiplication and drop trailing
    // zeros, so "0.1" gives "10". Text that is not a number gives an empty string.
    bool ok = false;
    const double fraction = rate.toDouble(&ok);
    return ok ? QString::number(fraction * 100, 'g', 6) : QString();
}

// Builds the price lines of points goods. The three ways to pay are independent, and each appears
// only when its leading amount is above zero; a missing column converts to 0 and so leaves its
// line out. The names ending in Fen are amounts in fen, which yuanText turns into the yuan text
// shown.
QString pointsPrices(const QVariantMap &goods)
{
    const qint64 points = goods.value(QStringLiteral("zintegral")).toLongLong();
    const qint64 mixPoints = goods.value(QStringLiteral("zintegral_money")).toLongLong();
    const qint64 mixFen = goods.value(QStringLiteral("zmoney_integral")).toLongLong();
    const qint64 cashFen = goods.value(QStringLiteral("zmoney")).toLongLong();
    QString html;
    if (points > 0)
        html += QStringLiteral("<p class=\"price\" id=\"points\">积分直兑：%1积分</p>").arg(points);
    if (mixPoints > 0)
        html += QStringLiteral("<p class=\"price\" id=\"mixed\">换购：%1积分+%2元</p>").arg(mixPoints).arg(yuanText(mixFen));
    if (cashFen > 0)
        html += QStringLiteral("<p class=\"price\" id=\"cash\">直购价：%1元</p>").arg(yuanText(cashFen));
    return html;
}

// Assembles the goods page from top to bottom, adding a section only when there is data for it.
// Everything put into body must already be HTML, since mallWebPage inserts it unchanged.
HttpResponse goodsPage(Store &store, qint64 goodsId, const QString &base)
{
    const QVariantMap goods = store.one(QStringLiteral("SELECT * FROM goods WHERE good_id = ?"), { goodsId });
    if (goods.isEmpty())
        return mallWebPage(404, QStringLiteral("商品详情"), QStringLiteral("<p id=\"missing\">该商品不存在或已下架</p>"));
    const QString name = goods.value(QStringLiteral("good_name")).toString();
    // Both values go into one arg call, which fills the placeholders in a single pass. With
    // chained calls, a goods name containing "%2" would itself be taken for a placeholder.
    QString body = QStringLiteral("<img id=\"picture\" src=\"%1\" alt=\"%2\"><h1 id=\"name\">%2</h1>")
                       .arg(withBase(goods.value(QStringLiteral("img_url")), base).toHtmlEscaped(), name.toHtmlEscaped());
    // A goods without a details row gives an empty map, whose values all read as empty, so the
    // caption and the detail section drop out without a separate check.
    const QVariantMap detail = store.one(QStringLiteral("SELECT caption, pIntro, introImage FROM goods_details WHERE good_id = ?"),
                                         { goodsId });
    if (!detail.value(QStringLiteral("caption")).toString().isEmpty())
        body += QStringLiteral("<p class=\"note\" id=\"caption\">%1</p>").arg(webEscaped(detail.value(QStringLiteral("caption"))));
    // Type 1 is goods bought with points; every other type, including a missing one that reads as
    // 0, shows cash prices.
    if (goods.value(QStringLiteral("good_type")).toInt() == 1) {
        body += pointsPrices(goods);
    } else {
        body += QStringLiteral("<p class=\"price\" id=\"price\">￥%1</p>").arg(yuanText(goods.value(QStringLiteral("sell_price")).toLongLong()));
        const qint64 marketFen = goods.value(QStringLiteral("market_price")).toLongLong();
        // The market price is shown only when it is strictly higher than the selling price: 12900
        // fen against 9900 appears, 9900 against 9900 does not.
        if (marketFen > goods.value(QStringLiteral("sell_price")).toLongLong())
            body += QStringLiteral("<p class=\"market\" id=\"market\">市场价 ￥%1</p>").arg(yuanText(marketFen));
    }
    const auto groups = specGroups(store, goodsId);
    if (!groups.isEmpty()) {
        body += QStringLiteral("<section id=\"specs\"><h2>规格</h2>");
        for (const auto &group : groups)
            body += QStringLiteral("<p>%1：%2</p>").arg(group.first.toHtmlEscaped(), group.second.join(QStringLiteral(" / ")).toHtmlEscaped());
        body += QStringLiteral("</section>");
    }
    const QString rate = goods.value(QStringLiteral("rate")).toString();
    // A filled rate is what marks goods as cross-border here; for the others the whole tax section
    // is left out.
    if (!rate.isEmpty()) {
        // Products may differ in tax, so the lowest amount is shown. Without products MIN yields
        // NULL, which converts to 0.
        const qint64 taxFen = store.value(QStringLiteral("SELECT MIN(rate_amount) FROM goods_products WHERE goods_id = ?"),
                                          { goodsId }).toLongLong();
        // The percent sign after %1 stays in the text, because arg only replaces a percent sign
        // followed by a place number.
        body += QStringLiteral("<section id=\"tax\"><h2>跨境税费</h2>"
                               "<p>本商品为保税区发货的跨境商品，适用税率为%1%，每件税费￥%2；"
                               "若订单总税额≤50元则免征。</p>"
                               "<p>跨境商品每单金额不超过2000元，下单需填写收货人身份证号码。</p></section>")
                    .arg(ratePercent(rate), yuanText(taxFen));
    }
    const QString intro = detail.value(QStringLiteral("pIntro")).toString();
    const QJsonArray images = QJsonDocument::fromJson(detail.value(QStringLiteral("introImage")).toByteArray()).array();
    if (!intro.isEmpty() || !images.isEmpty()) {
        // The parameters table is the mall's own HTML.
        body += QStringLiteral("<section id=\"detail\"><h2>商品详情</h2>") + intro;
        for (const QJsonValue &image : images)
            body += QStringLiteral("<img src=\"%1\" alt=\"\">").arg(withBase(image.toString(), base).toHtmlEscaped());
        body += QStringLiteral("</section>");
    }
    // The name is passed unescaped because mallWebPage escapes the title itself; escaping it here
    // would show entities in the title.
    return mallWebPage(200, name, body);
}

// One entry of a topic's list. The link leads back to the goods page through pid, and the price is
// in points for type 1 goods and in yuan for the rest.
QString goodsLink(const QVariantMap &goods, const QString &base)
{
    const bool points = goods.value(QStringLiteral("good_type")).toInt() == 1;
    const QString price = points ? QStringLiteral("%1积分").arg(goods.value(QStringLiteral("zintegral")).toLongLong())
                                 : QStringLiteral("￥%1").arg(yuanText(goods.value(QStringLiteral("sell_price")).toLongLong()));
    return QStringLiteral("<a class=\"goods\" href=\"/goods.html?pid=%1\"><img src=\"%2\" alt=\"\">"
                          "<span>%3<br><b class=\"price\">%4</b></span></a>")
        .arg(goods.value(QStringLiteral("good_id")).toLongLong())
        .arg(withBase(goods.value(QStringLiteral("img_url")), base).toHtmlEscaped(), webEscaped(goods.value(QStringLiteral("good_name"))),
             price);
}

// Answers with a page for any id: a missing, non-numeric or unknown one leaves item empty, which
// gives the default title, no note and the best-seller list.
HttpResponse topicPage(Store &store, const QString &dataDir, const QUrlQuery &query, const QString &base)
{
    bool numbered = false;
    const qint64 id = query.queryItemValue(QStringLiteral("id")).toLongLong(&numbered);
    const QVariantMap item = numbered ? store.one(QStringLiteral("SELECT * FROM play_earn_items WHERE Id = ?"), { id })
                                      : QVariantMap();
    // The draw page is chosen by id alone, whether or not the item has a row. If its file cannot
    // be opened, control falls through to the ordinary topic page.
    if (numbered && id == oneYuanTopic) {
        QFile page(QDir(dataDir).filePath(QStringLiteral("web/one_yuan.html")));
        if (page.open(QIODevice::ReadOnly)) {
            HttpResponse response;
            response.contentType = "text/html; charset=utf-8";
            response.body = page.readAll();
            return response;
        }
    }
    const QString title = item.isEmpty() ? QStringLiteral("精选专题") : item.value(QStringLiteral("title")).toString();
    QString body = QStringLiteral("<h1 id=\"title\">%1</h1>").arg(title.toHtmlEscaped());
    if (!item.value(QStringLiteral("note")).toString().isEmpty())
        body += QStringLiteral("<p class=\"note\">%1</p>").arg(webEscaped(item.value(QStringLiteral("note"))));
    // New-goods topics list the new goods; the others the best sellers and two points goods.
    const bool newGoods = item.value(QStringLiteral("type")).toInt() == 11;
    // The plus binds tighter than the conditional, so the points goods are added to the best
    // sellers only. Either way a topic lists at most eight goods: 8 new ones, or 6 and 2. Ordering
    // by good_id after sell_num keeps equal sellers in a stable order.
    const QList<QVariantMap> goods = newGoods
        ? store.all(QStringLiteral("SELECT * FROM goods WHERE good_type = 0 AND is_new = 1 ORDER BY good_id LIMIT 8"))
        : store.all(QStringLiteral("SELECT * FROM goods WHERE good_type = 0 AND store_nums > 0"
                                   " ORDER BY sell_num DESC, good_id LIMIT 6"))
            + store.all(QStringLiteral("SELECT * FROM goods WHERE good_type = 1 ORDER BY good_id LIMIT 2"));
    body += QStringLiteral("<section id=\"goods\">");
    for (const QVariantMap &row : goods)
        body += goodsLink(row, base);
    body += QStringLiteral("</section><a class=\"plain\" id=\"rules\" href=\"/rules.html\">活动规则</a>");
    return mallWebPage(200, title, body);
}

} // namespace

// The common frame of the pages. The title is escaped here, while the body is inserted as finished
// HTML, so callers must escape the values they put into it.
HttpResponse mallWebPage(int status, const QString &title, const QString &body)
{
    HttpResponse response;
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    // Title and body are filled in by one arg call, so percent signs within them are left alone.
    // The styles are part of the same template: a percent sign directly followed by a digit there
    // would be read as a placeholder. The class names must match those the page builders write.
    response.body = QStringLiteral("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                                   "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                                   "<title>%1</title><style>"
                                   "body{font-family:sans-serif;margin:0;padding:12px;color:#333;background:#fff}"
                                   "h1{font-size:19px;margin:10px 0}h2{font-size:16px;border-left:4px solid #ff3d00;"
                                   "padding-left:8px}img{max-width:100%;display:block}"
                                   ".price{color:#ff3d00;font-size:20px;margin:6px 0}.market{color:#999;"
                                   "text-decoration:line-through}.note{color:#666;font-size:14px}"
                                   "a.goods{display:flex;align-items:center;margin:8px 0;padding:6px;"
                                   "background:#fff3e0;color:#333;text-decoration:none}"
                                   "a.goods img{width:72px;height:72px;margin-right:10px}"
                                   "a.plain{display:block;padding:12px;margin:6px 0;color:#d84315}"
                                   "ol.track{list-style:none;margin:0;padding:0 0 0 12px;border-left:2px solid #ddd}"
                                   "ol.track li{margin:0 0 12px;padding-left:8px;color:#666}ol.track li:first-child{color:#ff3d00}"
                                   "ol.track time{display:block;font-size:12px;color:#999}"
                                   "table.rank{width:100%;border-collapse:collapse}table.rank td{padding:8px 4px;"
                                   "border-bottom:1px solid #eee}"
                                   "</style></head><body>%2</body></html>")
                        .arg(title.toHtmlEscaped(), body)
                        .toUtf8();
    return response;
}

// Decides whether goodsWebPage should get the request. Paths are compared exactly, and HEAD is
// accepted along with GET.
bool isGoodsWebPage(const HttpRequest &request)
{
    return (request.method == "GET" || request.method == "HEAD")
        && (request.path == QLatin1String("/goods.html") || request.path == QLatin1String("/shop_goods.html")
            || request.path == QLatin1String("/topic.html"));
}

// Expects a request that isGoodsWebPage has accepted: it does not look at the method, and treats
// every path other than /topic.html as a goods page. A new path therefore has to be added in both
// functions.
HttpResponse goodsWebPage(Store &store, const QString &dataDir, const HttpRequest &request, const QString &base)
{
    const QUrlQuery query(QString::fromUtf8(request.query));
    if (request.path == QLatin1String("/topic.html"))
        return topicPage(store, dataDir, query, base);
    bool ok = false;
    // A missing or non-numeric pid ends here without asking the store; a number that matches no
    // goods gets the same 404 text from goodsPage.
    const qint64 goodsId = query.queryItemValue(QStringLiteral("pid")).toLongLong(&ok);
    if (!ok)
        return mallWebPage(404, QStringLiteral("商品详情"), QStringLiteral("<p id=\"missing\">该商品不存在或已下架</p>"));
    return goodsPage(store, goodsId, base);
}

} // namespace Sandbox::Handlers
