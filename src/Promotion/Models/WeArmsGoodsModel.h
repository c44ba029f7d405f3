#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One item of sharing material, filled field by field from the reply. `is_checkOnsell` 0: picture
// material (`imgUrls`); otherwise goods material (`goodobjList`: "goodID", "onSell", "imgUrls"),
// 1 with the put-on-shelf control. `goodsButtonFlag` is "1" once the pictures were saved here.
class WeArmsGoodsModel
{
public:
    QVariant armid;
    QString type_name;
    QString share_url;
    QString desc;
    int is_checkOnsell = 0;
    int share_times = 0;
    QStringList imgUrls;
    QVariantList goodobjList;
    QString goodsButtonFlag = QStringLiteral("0");
};

using WeArmsGoodsList = QList<std::shared_ptr<WeArmsGoodsModel>>;
