#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The gift account's figures as the page shows them, from the "Data" of its reply; amounts
// exact in fen, a missing or unreadable one as 0.00.
struct DonateAccountRules
{
    QString balanceText;    // "￥%.2f" of "giving_amount"
    QString canDepositText; // "可用提现额度（元）\n%.2f" of "used_limit"
    QString usedText;       // "使用（元）\n%.2f" of "used_amount"
    QString allText;        // "累计获赠（元）\n%.2f" of "cumulative_amount"
    // The notice: nothing when "giving_text" is null or missing (the page keeps its notice),
    // else the text, which may be empty.
    std::optional<QString> notice;
    QString packCountText;  // "%d个" of "limit_count"

    static DonateAccountRules fromData(const QVariantMap &data);
    // "%d个" of a whole number (a fraction dropped); "0个" when missing or not a number.
    static QString packCount(const QVariant &count);
};
