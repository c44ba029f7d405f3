#pragma once

#include "Wallet/Models/acountInfo.h"

#include <QObject>
#include <QVariant>
#include <memory>

// The account base of a seller ("get_seller_accountbase"): whether the seller may withdraw
// (`setid` 1) and the bound accounts, kept as they came; each reader turns an entry into an
// acountInfo.
class AcountsInfo
{
    Q_GADGET
    Q_PROPERTY(QVariantList acount MEMBER acount)
    Q_PROPERTY(int setid MEMBER setid)
    Q_PROPERTY(int default_account_type MEMBER default_account_type)

public:
    // The record of a reply's "Data"; null when a required field is missing or `acount` is
    // absent or no list (the mapper would let a missing list pass as empty).
    static std::shared_ptr<AcountsInfo> fromData(const QVariant &data);
    // The entry as an account; null when it does not form one.
    static std::shared_ptr<acountInfo> account(const QVariant &entry);

    QVariantList acount;
    int setid = 0;
    int default_account_type = 0;
};
