#pragma once

#include <QList>
#include <QString>

// One down-line merchant's shop position. Nothing shows these yet (a map would).
struct SupplierPosition
{
    QString name;
    QString address;
    QString mobile;
    int tag = 0;
};

using SupplierPositionList = QList<SupplierPosition>;
