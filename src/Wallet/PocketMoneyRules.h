#pragma once

#include "Wallet/Models/Case_CoughListModel.h"

#include <QString>
#include <QVariant>
#include <optional>

// What the pocket-money pages read from their replies, without widgets.
namespace PocketMoneyRules {

// The account card's texts and the three link addresses of the account reply ("Data" of
// "get_virtual_water"). A link not named in "urlist" stays empty.
struct Account
{
    QString balance;     // "￥4.75", or "暂无" for exactly nothing
    QString usable;      // "可使用私房钱（元）：\n3.50"
    QString frozen;
    QString cumulative;
    QString used;
    QString rankingUrl;  // "私房钱排行"
    QString feastUrl;    // "饕餮盛宴"
    QString helpUrl;     // "什么是私房钱？"
};

// The account of a whole reply; nothing when the reply or its "Data" is empty or no object
// (the page then keeps what it shows). Sums are exact; addresses are unescaped ("&amp;").
std::optional<Account> account(const QVariant &reply);

// One page of the statement reply: its entries with their month key and title (device zone)
// set, or an empty list for an empty or failed reply or a "virtualList" that is no list.
Case_CoughListModelList statementPage(const QVariant &reply);

// The month key and title of an entry, for the month sections.
QString monthKey(const Case_CoughListModel &entry);
QString monthTitle(const Case_CoughListModel &entry);

} // namespace PocketMoneyRules
