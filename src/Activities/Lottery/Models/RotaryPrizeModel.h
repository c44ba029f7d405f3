#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One prize of the lottery wheel. Values are kept as the reply gives them.
class RotaryPrizeModel
{
    Q_GADGET
    Q_CLASSINFO("json:Id", "id")
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QVariant type MEMBER type)

public:
    QVariant Id;
    QString name;
    QString img;
    QVariant type;
};

using RotaryPrizeModelList = QList<std::shared_ptr<RotaryPrizeModel>>;
