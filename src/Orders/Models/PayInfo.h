#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One payment part of an order: the payment method (`is_show` set) or a deduction. Every
// field is required.
class PayInfo
{
    Q_GADGET
    Q_PROPERTY(int payment_id MEMBER payment_id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(bool is_show MEMBER is_show)

public:
    int payment_id = 0;
    QString name;
    double amount = 0;
    bool is_show = false;
};

using PayInfoList = QList<std::shared_ptr<PayInfo>>;
