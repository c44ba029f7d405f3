#pragma once

#include "Home/Models/FirstPageAdsModel.h"
#include "Plaza/ShopFront/Models/ShopMessageModel.h"

#include <QString>
#include <memory>
#include <optional>

// One row of a floor page: its type (which decides the cell and the height) and its items.
// The shop header row carries its one shop record in `shop`; every other row carries
// `FirstPageAdsModel` items in `Data`. A row made with neither has no type.
class PGSectionModel
{
public:
    std::optional<QString> type;
    FirstPageAdsModelList Data;
    std::shared_ptr<ShopMessageModel> shop;

    QString typeText() const { return type.value_or(QString()); }
    // The number of items the row holds.
    qsizetype itemCount() const { return shop ? 1 : Data.size(); }
};

using PGSectionModelList = QList<std::shared_ptr<PGSectionModel>>;
