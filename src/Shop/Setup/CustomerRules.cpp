/*
 * Turns a customer record into display texts and orders customer lists. Amounts pass through fenOf
 * both for display and for sorting, so two amounts that read the same also compare as equal. The
 * functions keep no state; sort is the one that changes its argument.
 */
#include "Shop/Setup/CustomerRules.h"

#include "Cart/Models/AreaInfo.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"

#include <algorithm>

namespace {

// 12.3 yuan gives 1230 fen; a value that Money cannot represent counts as 0.
qint64 fenOf(double yuan)
{
    const auto money = Money::fromDouble(yuan);
    return money ? money->fen() : 0;
}

} // namespace

QString CustomerRules::amountText(double yuan)
{
    return QStringLiteral("￥") + Money::fromFen(fenOf(yuan)).toString();
}

QString CustomerRules::titleLine(const CustomInfo &info)
{
    // Both values go into one arg call, so a username that itself contains "%2" is not filled with
    // the mobile number.
    return QStringLiteral("%1   %2").arg(info.username, info.mobile);
}

QString CustomerRules::tradeLine(const CustomInfo &info)
{
    return QStringLiteral("共%1笔交易   %2").arg(info.order_count).arg(amountText(info.order_amount));
}

QString CustomerRules::profitLine(const CustomInfo &info)
{
    return QStringLiteral("总利润：%1").arg(amountText(info.zorder_profits));
}

QString CustomerRules::avatarUrl(const CustomInfo &info)
{
    return ShareMethod::isEmpty(info.head_ico) ? QString() : info.head_ico;
}

QString CustomerRules::remarkText(const QString &note)
{
    return ShareMethod::isEmpty(note) ? QStringLiteral("备注:未备注") : QStringLiteral("备注:%1").arg(note);
}

QString CustomerRules::contactText(const CustomInfo &info)
{
    // Null and missing address parts alike read as the empty text.
    if (info.address.isEmpty())
        return QStringLiteral("联系电话：%1\n收货地址：该客户未设置具体地址").arg(info.mobile);
    // One arg call again, so percent signs in an address are left as typed.
    return QStringLiteral("联系电话：%1\n收货地址：%2%3")
        .arg(info.mobile, AreaTable::regionLine(info.province, info.city, info.area), info.address);
}

QString CustomerRules::summaryText(const CustomInfo &info)
{
    return QStringLiteral("成交订单%1笔 共%2元").arg(info.order_count).arg(amountText(info.order_amount));
}

void CustomerRules::sort(CustomInfoList &rows, Sort sort)
{
    // Smaller keys come first. Ids are negated to put the highest on top: 7 and 12 become -7 and
    // -12, so 12 leads. They are widened before the negation. A null row has key 0 and thus
    // follows the positive ids.
    auto key = [sort](const std::shared_ptr<CustomInfo> &info) -> qint64 {
        if (!info)
            return 0;
        switch (sort) {
        case Sort::ById:
            return -qint64(info->customId);
        case Sort::ByAmount:
            return fenOf(info->order_amount);
        case Sort::ByCount:
            return info->order_count;
        }
        return 0;
    };
    // Each key is read once: reading an amount exactly costs more than a comparison.
    QList<std::pair<qint64, std::shared_ptr<CustomInfo>>> keyed;
    keyed.reserve(rows.size());
    for (const auto &info : rows)
        keyed.append({ key(info), info });
    // Compares the keys alone; the pair's own operator would break ties by pointer value. Amounts
    // 30, 5.5 and 30 have keys 3000, 550 and 3000: 5.5 moves to the front and the two 30s keep
    // their order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        rows[i] = std::move(keyed[i].second);
}
