#pragma once

#include <QString>
#include <QVariant>
#include <memory>

// One row of the goods page's table: its title, kind and data. The data of the coupon,
// promotion, freight and service rows is the goods record's own list (its elements shared),
// of the name row the record itself, of the other rows a text.
class GoodsDetailShowModel
{
public:
    QString Titile;
    QString Type;
    QVariant obj;
    int IsAllCoungh = 0;
};

using GoodsDetailShowModelList = QList<std::shared_ptr<GoodsDetailShowModel>>;
