#pragma once

#include "Home/Models/FirstPageAdsModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// One home floor: the type text that names its cell and its items in display order.
class Buy_List_Model
{
    Q_GADGET
    Q_PROPERTY(QString Type MEMBER Type)
    Q_PROPERTY(QList<std::shared_ptr<FirstPageAdsModel>> ListArr MEMBER ListArr)

public:
    QString Type;
    QList<std::shared_ptr<FirstPageAdsModel>> ListArr;
};

using Buy_List_ModelList = QList<std::shared_ptr<Buy_List_Model>>;
