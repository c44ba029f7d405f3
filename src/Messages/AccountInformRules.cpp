/*
 * Maps an account message's flag to a page, and a page to its title, with two fixed switches that
 * share only the Page enum.
 */
#include "Messages/AccountInformRules.h"

AccountInformRules::Page AccountInformRules::pageForFlag(int flag)
{
    switch (flag) {
    case 1:
        return Page::RedPackets;
    case 2:
        return Page::Coupons;
    case 3:
        return Page::Subsidy;
    case 4:
        return Page::Revenue;
    case 5:
        return Page::Prizes;
    case 9:
        return Page::PocketMoney;
    // Takes 0, the gap from 6 to 8 and other unlisted values, so an unknown flag opens no page.
    default:
        return Page::Nothing;
    }
}

QString AccountInformRules::pageName(Page page)
{
    switch (page) {
    case Page::RedPackets:
        return QStringLiteral("红包");
    case Page::Coupons:
        return QStringLiteral("优惠劵");
    case Page::Subsidy:
        return QStringLiteral("补贴");
    case Page::Revenue:
        return QStringLiteral("营收");
    case Page::Prizes:
        return QStringLiteral("我的奖品");
    case Page::PocketMoney:
        return QStringLiteral("私房钱明细");
    case Page::Nothing:
        break;
    }
    return QString();
}
