#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One top-up offer of the offers reply; every field may be missing. Amounts stay as the server
// sent them (number or text): they are compared and shown through Money only.
class TelephoneFeeChargingModel
{
    Q_GADGET
    Q_PROPERTY(QVariant total_amount MEMBER total_amount)
    Q_PROPERTY(QVariant real_amount MEMBER real_amount)
    Q_PROPERTY(QVariant product_Id MEMBER product_Id)
    Q_PROPERTY(QVariant max_virtual_amount MEMBER max_virtual_amount)
    Q_PROPERTY(QVariant max_goldstamp_amount MEMBER max_goldstamp_amount)
    Q_PROPERTY(QString text_value MEMBER text_value)

public:
    QVariant total_amount; // face value, yuan
    QVariant real_amount; // price, yuan
    QVariant product_Id;
    QVariant max_virtual_amount; // most pocket money it takes, yuan
    QVariant max_goldstamp_amount; // most gold-ticket value it takes, yuan
    QString text_value; // note under the amount grid
};

using TelephoneFeeChargingModelList = QList<std::shared_ptr<TelephoneFeeChargingModel>>;
