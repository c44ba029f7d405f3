#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// A spec-and-price block with a message text: the spec groups and the price of every
// combination.
class ShowInfo
{
    Q_GADGET
    Q_PROPERTY(QString showInfoMessage MEMBER showInfoMessage)
    Q_PROPERTY(QVariantList spec_Array MEMBER spec_Array)
    Q_PROPERTY(QVariantMap price_Dic MEMBER price_Dic)

public:
    QString showInfoMessage;
    QVariantList spec_Array;
    QVariantMap price_Dic;
};
