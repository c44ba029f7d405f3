#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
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

// A channel row of the pay page: WeChat Pay (tag 2001) or Alipay (tag 2003), full width and
// 100 points high.
struct PayChannelRow
{
    int tag = 0;
    int paymentId = 0;
    QString image;
    double y = 0;
};
// The rows for the offered channels in the server's order, from `top` down: 9 WeChat Pay, shown
// only with the WeChat client though its place is kept either way; 7 Alipay; any other nothing
// and no place.
QList<PayChannelRow> payChannelRows(const QVariantList &paymentIds, bool weChatInstalled, double top);

// The reply to a pay-field request as the pay page takes it: an empty reply does nothing; a
// message other than "成功" is a refusal to show; else "Data" holds the pay fields as the text
// of a JSON object, or is unreadable (the payment then fails).
struct PayFieldsReply
{
    enum class Kind { Nothing, Refused, Fields, Unreadable };
    Kind kind = Kind::Nothing;
    QString message;
    QVariantMap fields;
};
PayFieldsReply readPayFields(const QVariant &reply);

} // namespace OneIndianaRules
