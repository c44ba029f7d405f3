#pragma once

#include <QString>
#include <QVariant>

// Which account page an account message opens, by its flag.
class AccountInformRules
{
public:
    enum class Page { Nothing, RedPackets, Coupons, Subsidy, Revenue, Prizes, PocketMoney };

    static Page pageForFlag(int flag);
    // The page's title, for tests and logs ("" for Nothing).
    static QString pageName(Page page);
};
