/*
 * Declares a plain partner record whose members can be read and written by name through Qt's
 * meta-object system.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One partner (a seller the user or a partner brought in). `downNums`, `seller_id`, `level`
// and `rank` are required.
class PartnerInfo
{
    // Gives the class properties without making it a QObject, so it stays copyable but has no
    // signals.
    Q_GADGET
    Q_PROPERTY(int downNums MEMBER downNums)
    Q_PROPERTY(QString shopName MEMBER shopName)
    Q_PROPERTY(QString reg_time MEMBER reg_time)
    Q_PROPERTY(int seller_id MEMBER seller_id)
    Q_PROPERTY(QString seller_name MEMBER seller_name)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString logo_url MEMBER logo_url)
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(QString leveldis MEMBER leveldis)
    Q_PROPERTY(QVariant is_Withdrawal MEMBER is_Withdrawal)
    Q_PROPERTY(int rank MEMBER rank)

public:
    int downNums = 0;
    QString shopName;
    QString reg_time;
    // A number here, while MyCommercialTenantModel keeps its `seller_id` as text; convert before
    // comparing the two.
    int seller_id = 0;
    QString seller_name;
    QString mobile;
    QString logo_url;
    int level = 0;
    QString leveldis;
    // Being a variant, it can hold any type and stays invalid until set.
    QVariant is_Withdrawal;
    int rank = 0;
};

using PartnerInfoList = QList<std::shared_ptr<PartnerInfo>>;
