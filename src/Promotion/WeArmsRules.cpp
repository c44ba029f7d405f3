/*
 * Converts loosely typed reply maps into item models and derives from a model its picture list,
 * row measures and shelf ids. materialFrom walks the sections and hands their arms to itemFrom,
 * where is_checkOnsell decides which picture source is filled; picturesOf later reads by the same
 * test. The size of its result goes to rowHeight and pictureFrame, which need the same count for a
 * row to fit its pictures.
 */
#include "Promotion/WeArmsRules.h"

#include "Promotion/QDDRules.h"

#include <cmath>

namespace WeArmsRules {

namespace {

QString textOrEmpty(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::shared_ptr<WeArmsGoodsModel> itemFrom(const QVariantMap &arm)
{
    auto item = std::make_shared<WeArmsGoodsModel>();
    item->share_url = textOrEmpty(arm.value(QStringLiteral("share_url")));
    item->desc = textOrEmpty(arm.value(QStringLiteral("desc")));
    item->is_checkOnsell = arm.value(QStringLiteral("is_checkOnsell")).toInt();
    item->share_times = arm.value(QStringLiteral("share_times")).toInt();
    item->type_name = textOrEmpty(arm.value(QStringLiteral("type_name")));
    item->armid = arm.value(QStringLiteral("armid")).toLongLong();
    // "0" marks pictures not yet saved; the page sets "1" after a full save, so freshly loaded
    // items begin unsaved.
    item->goodsButtonFlag = QStringLiteral("0");
    if (item->is_checkOnsell != 0) {
        for (const QVariant &goods : arm.value(QStringLiteral("goodobjList")).toList()) {
            if (goods.typeId() == QMetaType::QVariantMap)
                item->goodobjList << goods;
        }
    } else {
        for (const QVariant &url : arm.value(QStringLiteral("imgUrls")).toList())
            item->imgUrls << url.toString();
    }
    return item;
}

std::optional<Material> materialFrom(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap d = data.toMap();
    Material material;
    material.shopUrl = textOrEmpty(d.value(QStringLiteral("shopurl")));
    material.shareUrl = QDDRules::shareLink(textOrEmpty(d.value(QStringLiteral("shareurl"))));
    material.short_shopUrl = textOrEmpty(d.value(QStringLiteral("short_shopurl")));
    material.short_shareUrl = textOrEmpty(d.value(QStringLiteral("short_shareurl")));
    for (const QVariant &section : d.value(QStringLiteral("armList")).toList()) {
        // Each section keeps its place even when it is no dictionary: titles and rows stay aligned.
        material.sections << section;
        WeArmsGoodsList items;
        for (const QVariant &arm : section.toMap().value(QStringLiteral("MicroArm")).toList()) {
            if (arm.typeId() == QMetaType::QVariantMap)
                items << itemFrom(arm.toMap());
        }
        material.goods << items;
    }
    return material;
}

// Goods material gives one entry per goods, an empty string where no address is found, so
// positions match goodobjList.
QStringList picturesOf(const WeArmsGoodsModel &item)
{
    if (item.is_checkOnsell == 0)
        return item.imgUrls;
    QStringList pictures;
    for (const QVariant &goods : item.goodobjList)
        pictures << goods.toMap().value(QStringLiteral("imgUrls")).toString();
    return pictures;
}

// Three pictures share a line: at width 375, four need ceil(4 / 3) = 2 lines of (375 - 80) / 3 =
// 98.33, so 196.67, while a lone picture takes 187.5.
double pictureAreaHeight(double width, qsizetype count)
{
    if (count <= 0)
        return 0;
    if (count == 1)
        return width / 2;
    return std::ceil(double(count) / 3.0) * (width - 80) / 3;
}

double rowHeight(double width, double textHeight, qsizetype pictureCount)
{
    return textHeight + 10 + pictureAreaHeight(width, pictureCount) + 20 + 30;
}

QRectF pictureFrame(double width, double textHeight, qsizetype index, qsizetype count)
{
    if (count == 1)
        return QRectF(10, textHeight + 20, width / 2, width / 2);
    const double side = (width - 80) / 3;
    const qsizetype column = index % 3;
    const qsizetype line = index / 3;
    return QRectF(column * side + 10, textHeight + line * side + 20, side - 10, side - 10);
}

// Goods whose onSell is missing or not "0" are skipped, as are ids that do not parse. Reading
// through a string accepts ids sent as numbers or as text.
QList<qint64> goodsToPutOnShelf(const WeArmsGoodsModel &item)
{
    QList<qint64> ids;
    for (const QVariant &goods : item.goodobjList) {
        const QVariantMap map = goods.toMap();
        if (map.value(QStringLiteral("onSell")).toString() != u"0")
            continue;
        bool ok = false;
        const qint64 id = map.value(QStringLiteral("goodID")).toString().toLongLong(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

// Exactly 1 is needed: another nonzero value still shows goods pictures but gets no shelf button.
bool hasShelfControl(const WeArmsGoodsModel &item)
{
    return item.is_checkOnsell == 1;
}

} // namespace WeArmsRules
