#pragma once

#include "Common/Money.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The Alipay transfer channel of one order as the server states it: the steps of the transfer
// with their times, the amount, the goods and order time, the receiving account, the accepted
// trade-number lengths and, once a number was reported, that number and when it came. Every
// field may be missing.
class AlipayZhuanZhangModel
{
    Q_GADGET
    Q_PROPERTY(QVariantList operaters MEMBER operaters)
    Q_PROPERTY(QVariant transfer_amount MEMBER transfer_amount)
    Q_PROPERTY(QString order_time MEMBER order_time)
    Q_PROPERTY(QString goodDesc MEMBER goodDesc)
    Q_PROPERTY(QString ali_seller_email MEMBER ali_seller_email)
    Q_PROPERTY(QString ali_seller_rq MEMBER ali_seller_rq)
    Q_PROPERTY(QVariantList trande_scope MEMBER trande_scope)
    Q_PROPERTY(QString aliTrade MEMBER aliTrade)
    Q_PROPERTY(QString apply_time MEMBER apply_time)
    Q_PROPERTY(QVariant handle_hours MEMBER handle_hours)
    Q_PROPERTY(QString desc_url MEMBER desc_url)

public:
    // The reply's "Data"; null when it is no object.
    static std::shared_ptr<AlipayZhuanZhangModel> fromData(const QVariant &data);

    // The amount to transfer, exact; zero when missing or unreadable.
    Money transferAmount() const;
    // With two decimals ("25.00").
    QString transferAmountText() const;
    // A step's "name" and "datetime"; empty past the end of the list or for a step that is no
    // object.
    QString operaterName(int index) const;
    QString operaterDatetime(int index) const;
    // The handling hours as the server wrote them ("24"); empty when missing.
    QString handleHoursText() const;

    QVariantList operaters;
    QVariant transfer_amount;
    QString order_time;
    QString goodDesc;
    QString ali_seller_email;
    QString ali_seller_rq;
    QVariantList trande_scope;
    QString aliTrade;
    QString apply_time;
    QVariant handle_hours;
    QString desc_url;

private:
    QVariantMap operater(int index) const;
};
