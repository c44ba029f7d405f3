#pragma once

#include "Promotion/Models/WeArmsGoodsModel.h"

#include <QRectF>
#include <optional>

// The sharing material page's reading of its reply, its row geometry and its shelf choice, free
// of widgets.
namespace WeArmsRules {

struct Material
{
    QVariantList sections; // "armList" as it came
    QList<WeArmsGoodsList> goods; // one list per section, same order
    QString shopUrl;
    QString shareUrl; // "#" made "&"
    QString short_shopUrl;
    QString short_shareUrl;
};

// The material of a reply whose "Data" is a dictionary; nothing for any other "Data".
std::optional<Material> materialFrom(const QVariant &data);
std::shared_ptr<WeArmsGoodsModel> itemFrom(const QVariantMap &arm);

// The item's picture addresses: its goods' pictures for goods material, else its own.
QStringList picturesOf(const WeArmsGoodsModel &item);
// The picture area's height for `count` pictures on a screen `width` wide.
double pictureAreaHeight(double width, qsizetype count);
// T + P + 60, T being the text's height.
double rowHeight(double width, double textHeight, qsizetype pictureCount);
// Where picture `index` of `count` lies in the row.
QRectF pictureFrame(double width, double textHeight, qsizetype index, qsizetype count);
// The ids of the item's goods not yet on the user's shelf, in order.
QList<qint64> goodsToPutOnShelf(const WeArmsGoodsModel &item);
bool hasShelfControl(const WeArmsGoodsModel &item);

} // namespace WeArmsRules
