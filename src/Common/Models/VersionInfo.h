#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The result of the version check. `isdown` and `isupdate` are required; an empty `url`
// means no update is offered.
class VersionInfo
{
    Q_GADGET
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString describe MEMBER describe)
    Q_PROPERTY(int isdown MEMBER isdown)
    Q_PROPERTY(int isupdate MEMBER isupdate)

public:
    QString url;
    QString describe;
    int isdown = 0;
    int isupdate = 0;
};

using VersionInfoList = QList<std::shared_ptr<VersionInfo>>;
