#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One region of the region table (province, city or district).
class AreaInfo
{
    Q_GADGET
    Q_PROPERTY(int area_id MEMBER area_id)
    Q_PROPERTY(int parent_id MEMBER parent_id)
    Q_PROPERTY(QString area_name MEMBER area_name)

public:
    int area_id = 0;
    int parent_id = 0;
    QString area_name;
    // The picker's state, never from a reply (so no mapped property).
    bool IsSelected = false;
};

using AreaInfoList = QList<std::shared_ptr<AreaInfo>>;
