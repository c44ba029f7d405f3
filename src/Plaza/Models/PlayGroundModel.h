#pragma once

#include "Plaza/ShopFront/Models/PGSectionModel.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// One shop section of the native plaza page: its header (id, name, logo) and its rows of
// picture buttons. Only rows with at least one item are kept.
class PlayGroundModel
{
public:
    QVariant vid;
    QString name;
    // The empty text when the reply has no logo.
    QString logo;
    PGSectionModelList Data;
};

using PlayGroundModelList = QList<std::shared_ptr<PlayGroundModel>>;
