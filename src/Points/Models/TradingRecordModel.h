#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// One gold-ticket trade order of the user, from the trade list.
class TradingRecordModel
{
    Q_GADGET
    Q_PROPERTY(QVariant orderId MEMBER orderId)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QString state_desc MEMBER state_desc)
    Q_PROPERTY(float goldstamp_amount MEMBER goldstamp_amount)
    Q_PROPERTY(float pay_amount MEMBER pay_amount)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QVariant is_sell MEMBER is_sell)

public:
    QVariant orderId;
    QVariant state;
    QString state_desc;
    float goldstamp_amount = 0; // face value of the traded ticket, yuan (shown only)
    float pay_amount = 0;       // trade price, yuan (shown only)
    QString createtime;
    QVariant is_sell;
    // The two amounts as the reply gave them, for exact display.
    QVariant goldstampAmountValue;
    QVariant payAmountValue;

    // A record from one element of the list; unknown keys are ignored, a missing or null
    // amount reads as 0.
    static std::shared_ptr<TradingRecordModel> fromElement(const QVariantMap &element);
};

using TradingRecordModelList = QList<std::shared_ptr<TradingRecordModel>>;
