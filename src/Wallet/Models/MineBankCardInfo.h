#pragma once

#include <QObject>
#include <QString>

// One bank card of the card list; every field optional.
class MineBankCardInfo
{
    Q_GADGET
    Q_PROPERTY(QString imageName MEMBER imageName)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString bankName MEMBER bankName)
    Q_PROPERTY(QString number MEMBER number)

public:
    QString imageName; // the bank's logo picture
    QString name;      // the card holder
    QString bankName;
    QString number;
};
