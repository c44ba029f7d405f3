// The shop page a buyer opens from a shared shop link and a seller from 预览店铺
// (/shop.html?seller_id=<seller>&logo=<0|1>): the shop as the sandbox holds it, in the frame of
// data/web/shop.html. The brand mark that "logo" asks for is the client's edition's, which the
// link does not name, so the page shows the shop alone.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

QString shopEscaped(const QVariant &value)
{
    return value.toString().toHtmlEscaped();
}

QString shopAddress(const QVariant &address, const QString &base)
{
    return address.toString().replace(QStringLiteral("{base}"), base).toHtmlEscaped();
}

QString shopBody(Store &store, const QVariantMap &shop, qint64 sellerId, const QString &base)
{
    QString body;
    if (!shop.value(QStringLiteral("paper_img")).toString().isEmpty())
        body += QStringLiteral("<img id=\"sign\" class=\"sign\" src=\"%1\" alt=\"\">")
                    .arg(shopAddress(shop.value(QStringLiteral("paper_img")), base));
    body += QStringLiteral("<header>");
    if (!shop.value(QStringLiteral("zshoplogo")).toString().isEmpty())
        body += QStringLiteral("<img id=\"logo\" src=\"%1\" alt=\"\">").arg(shopAddress(shop.value(QStringLiteral("zshoplogo")), base));
    body += QStringLiteral("<h1 id=\"name\">%1</h1></header>").arg(shopEscaped(shop.value(QStringLiteral("zshop_name"))));
    if (!shop.value(QStringLiteral("zannouncement")).toString().isEmpty())
        body += QStringLiteral("<p id=\"notice\" class=\"notice\">公告：%1</p>").arg(shopEscaped(shop.value(QStringLiteral("zannouncement"))));

    const QList<QVariantMap> goods = store.all(
        QStringLiteral("SELECT s.id, s.copy_good_id, g.good_name, g.img_url FROM shelf_goods s"
                       " JOIN goods g ON g.good_id = s.copy_good_id WHERE s.seller_id = ? ORDER BY s.position, s.id"),
        { sellerId });
    body += QStringLiteral("<section id=\"goods\"><h2>本店商品（%1）</h2>").arg(goods.size());
    if (goods.isEmpty())
        body += QStringLiteral("<p id=\"empty\" class=\"note\">本店还没有上架商品</p>");
    for (const QVariantMap &row : goods) {
        const qint64 goodsId = row.value(QStringLiteral("copy_good_id")).toLongLong();
        const qint64 price = shelfLowestPrice(store, row.value(QStringLiteral("id")).toLongLong(), goodsId);
        // Each goods opens the shop's own goods page, where a customer buys it at the shop's price.
        body += QStringLiteral("<a class=\"goods\" href=\"/shop/goods.html?shop=%1&amp;id=%2\"><img src=\"%3\" alt=\"\">"
                               "<span>%4<br><b class=\"price\">￥%5</b></span></a>")
                    .arg(sellerId)
                    .arg(row.value(QStringLiteral("id")).toLongLong())
                    .arg(shopAddress(row.value(QStringLiteral("img_url")), base), shopEscaped(row.value(QStringLiteral("good_name"))),
                         yuanText(price));
    }
    body += QStringLiteral("</section>");
    return body;
}

} // namespace

bool isShopWebPage(const HttpRequest &request)
{
    return (request.method == "GET" || request.method == "HEAD") && request.path == QLatin1String("/shop.html");
}

HttpResponse shopWebPage(Store &store, const QString &dataDir, const HttpRequest &request, const QString &base)
{
    HttpResponse response;
    response.contentType = "text/html; charset=utf-8";
    QFile frame(QDir(dataDir).filePath(QStringLiteral("web/shop.html")));
    if (!frame.open(QIODevice::ReadOnly)) {
        response.status = 500;
        return response;
    }
    bool numbered = false;
    const qint64 sellerId = QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("seller_id")).toLongLong(&numbered);
    const QVariantMap shop = numbered ? store.one(QStringLiteral("SELECT * FROM shops WHERE seller_id = ?"), { sellerId })
                                      : QVariantMap();
    QString title = QStringLiteral("店铺");
    QString body = QStringLiteral("<p id=\"missing\" class=\"note\">该店铺不存在或已关闭</p>");
    if (shop.isEmpty()) {
        response.status = 404;
    } else {
        title = shop.value(QStringLiteral("zshop_name")).toString();
        body = shopBody(store, shop, sellerId, base);
    }
    // The frame's two slots are filled apart, so that a name holding a slot's mark stays text.
    const QString html = QString::fromUtf8(frame.readAll());
    const QString slot = QStringLiteral("{{body}}");
    const qsizetype at = html.indexOf(slot);
    QString head = html.left(at < 0 ? html.size() : at);
    head.replace(QStringLiteral("{{title}}"), title.toHtmlEscaped());
    response.body = (head + body + (at < 0 ? QString() : html.mid(at + slot.size()))).toUtf8();
    return response;
}

} // namespace Sandbox::Handlers
