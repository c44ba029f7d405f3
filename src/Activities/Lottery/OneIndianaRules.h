#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The one-yuan draw page and its pay page, apart from their widgets.
namespace OneIndianaRules {

// The title shown for the title the opener gave: none for a null, the mall's slogan for "广告4".
QString displayTitle(const QVariant &title);

// A pay link holds "payId=" and no "success"; its order is the digits right after the first
// "payId=" (0 when none follow).
bool isPayLink(const QString &address);
qint64 payOrderId(const QString &address);

// The result handed back for a pay client's code: "1" paid, "0" cancelled, "-1" failed or
// pending; none for a code outside the table.
std::optional<QString> alipayResult(const QVariant &resultStatus);
std::optional<QString> weChatResult(const QVariant &code);

// The link history: an address is recorded once.
void record(QStringList &history, const QString &address);
// Back: with fewer than two entries the page closes (none); otherwise the second-to-last
// address is loaded and the last two entries go (the load records it again).
std::optional<QString> back(QStringList &history);

} // namespace OneIndianaRules
