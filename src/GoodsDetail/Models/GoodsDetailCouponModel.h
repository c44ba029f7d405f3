#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// A coupon that can be claimed for a goods; `state` 0 means not yet claimed by this user.
class GoodsDetailCouponModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QString begin_date MEMBER begin_date)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString end_date MEMBER end_date)
    Q_PROPERTY(QVariant meet_amount MEMBER meet_amount)
    Q_PROPERTY(QString promo_code MEMBER promo_code)
    Q_PROPERTY(QVariant state MEMBER state)

public:
    QVariant Id;
    QVariant amount;
    QString begin_date;
    QString content;
    QString end_date;
    QVariant meet_amount;
    QString promo_code;
    QVariant state;

    bool isClaimed() const; // state holds a value other than 0
    // The tag text "满%.f减%.f" of the minimum amount and the value, without decimals.
    QString tagText() const;
};

using GoodsDetailCouponModelList = QList<std::shared_ptr<GoodsDetailCouponModel>>;
