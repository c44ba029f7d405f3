#pragma once

#include "Wallet/Models/MyWalletModel.h"

#include <QList>
#include <QVariant>
#include <optional>

// The rows of the wallet overview from the wallet reply: the balance alone in section 0, the
// seven other accounts in section 1, each amount read exactly (a missing or unreadable field
// counts as 0).
namespace MyWalletRows {

using Sections = QList<QList<MyWalletModel>>;

// Two sections for a "0000" reply with "Data"; nothing for any other reply.
std::optional<Sections> fromReply(const QVariant &reply);
Sections fromData(const QVariantMap &data);

// "￥%.2f" of an amount field; "%.f张" of a count field.
QString moneyText(const QVariant &value);
QString countText(const QVariant &value);

} // namespace MyWalletRows
