// Goods detail: the goods opener's summary of a goods by its number.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// "good_type" 0 answers a mall goods summary, 1 a points goods summary, under "good_model".
// Each request is kept in goods_views.
Reply goodShowModel(Context &c)
{
    c.store().insert(QStringLiteral("INSERT INTO goods_views (seller_id, good_id, created_at) VALUES (?, ?, ?)"),
                     {c.params().value(QStringLiteral("seller_id")).toVariant(),
                      c.params().value(QStringLiteral("good_id")).toVariant(), c.beijingText()});
    const QVariantMap goods = goodsByNumber(c.store(), c.text(QStringLiteral("good_id")));
    if (goods.isEmpty())
        return Reply::fail(QStringLiteral("3001"), QStringLiteral("商品不存在或已下架"), QJsonValue(QJsonValue::Null));
    return Reply::ok(QJsonObject{{QStringLiteral("good_type"), numberJson(goods.value(QStringLiteral("good_type")))},
                                 {QStringLiteral("good_model"), goodsSummary(goods)}});
}

// The pieces the seller has bought of a goods (of one spec when "products_id" is given), as a
// plain text number: the purchase-limit count the buy panel asks for synchronously.
Reply quotaNum(Context &c)
{
    const QString goods = c.text(QStringLiteral("goods_id"));
    const QString product = c.text(QStringLiteral("products_id"));
    const QVariant count = c.store().value(
        QStringLiteral("SELECT COALESCE(SUM(nums), 0) FROM bought_pieces WHERE user_id = ? AND goods_id = ?"
                       " AND (? = '' OR products_id = ?)"),
        {c.sellerId(), goods, product, product});
    return Reply::plainText(QString::number(count.toLongLong()));
}

} // namespace

void registerGoodsDetail(Dispatcher &d)
{
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"), QStringLiteral("get_good_showmodel"),
          Access::Public, goodShowModel);
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadSellerFile"), QStringLiteral("get_quota_num"),
          Access::Seller, quotaNum);
}

} // namespace Sandbox::Handlers
