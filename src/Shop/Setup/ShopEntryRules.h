#pragma once

#include "Common/Models/ZJInfo.h"

#include <QList>
#include <QString>
#include <optional>

class ShopPreviewInfo;

// Which tools of the my-shop dashboard an account sees, and whether it may share its shop, from
// the account kind ("seller_type") and certification marker ("is_pass") the login stored. The
// values are compared as numbers; a key that is not set is no number and equals none of them.
class ShopEntryRules
{
public:
    enum class Entry { Goods, Orders, Customers, WeArms, Service, Academy };

    struct Account
    {
        std::optional<qint64> sellerType;
        std::optional<qint64> isPass;
        // The values in the user defaults now.
        static Account stored();
    };

    // A merchant ("seller_type" 1) whose certification has not passed ("is_pass" 0).
    static bool isUncertifiedMerchant(const Account &account);
    static bool isUncertifiedMerchant() { return isUncertifiedMerchant(Account::stored()); }

    // The entries in list order: all six for kinds 0 and 4, only customer service for an
    // uncertified merchant, goods and customer service for every other account.
    static QList<Entry> entries(const Account &account);
    // The rows of the entries with their icons and the overview's figures.
    static ZJInfoList rows(const QList<Entry> &entries, const ShopPreviewInfo &overview);
    static QString name(Entry entry);
    // The entry of a row name; nothing for a name that is no entry.
    static std::optional<Entry> entryNamed(const QString &name);
};
