/*
 * Turns raw pocket-money replies into what the pages show, with no widget involved. Both readers,
 * one for the account card and one for a statement page, first pass the reply through the same
 * unwrapping step, which yields an empty map for a reply they cannot use. The account side then
 * formats texts, while the statement side maps records and stamps each with the month key and
 * title that the two small accessors hand to the month grouping.
 */
#include "Wallet/PocketMoneyRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Kit/RecordMapper.h"

namespace PocketMoneyRules {

namespace {

Money money(const QVariant &value)
{
    // A missing or unreadable amount counts as zero, so one bad field does not cost the rest of
    // the card.
    return Money::fromVariant(value).value_or(Money());
}

QVariantMap dataOf(const QVariant &reply)
{
    if (ShareMethod::isEmpty(reply))
        return {};
    const QVariant data = reply.toMap().value(QStringLiteral("Data"));
    // The type is checked before toMap, so a "Data" that is a list or a string ends as an empty
    // map, just like an empty reply.
    if (data.typeId() != QMetaType::QVariantMap)
        return {};
    return data.toMap();
}

} // namespace

std::optional<Account> account(const QVariant &reply)
{
    const QVariantMap data = dataOf(reply);
    if (data.isEmpty())
        return std::nullopt;
    const Money usable = money(data.value(QStringLiteral("usableVirtual")));
    const Money frozen = money(data.value(QStringLiteral("frozenVirtual")));
    const Money total = usable + frozen;
    Account a;
    // The balance is the sum of both parts: 3.50 usable and 1.25 frozen give "￥4.75". The zero
    // test is on the sum, not on the parts.
    a.balance = total.isZero() ? QStringLiteral("暂无") : QStringLiteral("￥") + total.toString();
    a.usable = QStringLiteral("可使用私房钱（元）：\n") + usable.toString();
    a.frozen = QStringLiteral("未兑换私房钱（元）：\n") + frozen.toString();
    a.cumulative = QStringLiteral("累计获取私房钱（元）：\n") + money(data.value(QStringLiteral("cumulativeVirtual"))).toString();
    a.used = QStringLiteral("已使用私房钱（元）：\n") + money(data.value(QStringLiteral("usedVirtual"))).toString();
    const QVariant links = data.value(QStringLiteral("urlist"));
    // Without a list here the three addresses stay empty and the account is still returned.
    if (links.typeId() == QMetaType::QVariantList) {
        for (const QVariant &link : links.toList()) {
            const QVariantMap entry = link.toMap();
            const QString note = entry.value(QStringLiteral("note")).toString();
            const QString url = ShareMethod::unescapedAddress(entry.value(QStringLiteral("vUrl")).toString());
            // A later entry with the same note wins.
            if (note == u"私房钱排行")
                a.rankingUrl = url;
            else if (note == u"饕餮盛宴")
                a.feastUrl = url;
            else if (note == u"什么是私房钱？")
                a.helpUrl = url;
        }
    }
    return a;
}

Case_CoughListModelList statementPage(const QVariant &reply)
{
    const QVariantMap data = dataOf(reply);
    const auto entries = Kit::mapRecordList<Case_CoughListModel>(data.value(QStringLiteral("virtualList")));
    if (!entries)
        return {};
    // The entries are pointers, so the two fields set here land in the very records that are
    // returned.
    for (const auto &entry : *entries) {
        entry->DateInt = ShareMethod::GetIntTimeFromStr(entry->create_date);
        entry->DateStr = ShareMethod::GetTimeFromStr(entry->create_date);
    }
    return *entries;
}

QString monthKey(const Case_CoughListModel &entry)
{
    return entry.DateInt;
}

QString monthTitle(const Case_CoughListModel &entry)
{
    return entry.DateStr;
}

} // namespace PocketMoneyRules
