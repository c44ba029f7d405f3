#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One spec value of a product: its group id, kind, value text and group heading.
class SpeInfo
{
    Q_GADGET
    Q_CLASSINFO("json:speInfoId", "id")
    Q_PROPERTY(int speInfoId MEMBER speInfoId)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString name MEMBER name)

public:
    int speInfoId = 0;
    int type = 0;
    QString value;
    QString name;
};

using SpeInfoList = QList<std::shared_ptr<SpeInfo>>;
