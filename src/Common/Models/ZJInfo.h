#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One menu row (icon, title, secondary text), built in code by pages.
class ZJInfo
{
    Q_GADGET
    Q_PROPERTY(QString imageName MEMBER imageName)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString des MEMBER des)

public:
    QString imageName;
    QString name;
    QString des;
};

using ZJInfoList = QList<std::shared_ptr<ZJInfo>>;
