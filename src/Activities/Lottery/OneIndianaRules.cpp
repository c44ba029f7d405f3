/*
 * Turns addresses, codes and replies into the decisions the draw page and the pay page act on. It
 * keeps no state: the link history belongs to the caller and is changed in place. Codes from the
 * server and the pay clients go through one parser, so a number and its text count alike. The draw
 * page uses the title, link and history functions, the pay page the channel, field and result
 * functions.
 */
#include "Activities/Lottery/OneIndianaRules.h"

#include "Checkout/CWPaymentHelper.h"
#include "Common/Community/ShareMethod.h"

namespace {

std::optional<qint64> oneIndianaCode(const QVariant &value)
{
    bool ok = false;
    // The whole text must be a number: " 9 " gives 9 after trimming, while "9a" and an empty text
    // give no code.
    const qint64 code = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(code) : std::nullopt;
}

} // namespace

namespace OneIndianaRules {

QString displayTitle(const QVariant &title)
{
    if (!title.isValid() || title.isNull())
        return {};
    const QString text = title.toString();
    if (text == u"广告4")
        return QStringLiteral("Tovima--做中国最靠谱的云商平台");
    return text;
}

bool isPayLink(const QString &address)
{
    return address.contains(QStringLiteral("payId=")) && !address.contains(QStringLiteral("success"));
}

qint64 payOrderId(const QString &address)
{
    const QString key = QStringLiteral("payId=");
    const qsizetype at = address.indexOf(key);
    if (at < 0)
        return 0;
    qsizetype end = at + key.size();
    // isDigit also accepts digits of other scripts, so the limit of 128 keeps to ASCII. In
    // "x?payId=123&a=1" the key is at 2, end runs from 8 to 11, and the id is 123.
    while (end < address.size() && address.at(end).isDigit() && address.at(end).unicode() < 128)
        ++end;
    bool ok = false;
    const qint64 id = address.mid(at + key.size(), end - at - key.size()).toLongLong(&ok);
    // No digits, or more than a qint64 can hold, fail the conversion and give 0.
    return ok ? id : 0;
}

std::optional<QString> alipayResult(const QVariant &resultStatus)
{
    // -999999 is not in the table, so an unreadable code ends in the default just as an unknown
    // one does.
    switch (oneIndianaCode(resultStatus).value_or(-999999)) {
    case 9000: return QStringLiteral("1");
    case 6001: return QStringLiteral("0");
    case 4000:
    case 6002:
    case 8000: return QStringLiteral("-1");
    default: return std::nullopt;
    }
}

std::optional<QString> weChatResult(const QVariant &code)
{
    switch (oneIndianaCode(code).value_or(-999999)) {
    case 0: return QStringLiteral("1");
    case -2: return QStringLiteral("0");
    case -1:
    case -3:
    case -4:
    case -5: return QStringLiteral("-1");
    default: return std::nullopt;
    }
}

void record(QStringList &history, const QString &address)
{
    // An address followed again keeps its first place instead of moving to the end.
    if (!history.contains(address))
        history.append(address);
}

std::optional<QString> back(QStringList &history)
{
    if (history.size() < 2)
        return std::nullopt;
    // Copied before the entries are removed. From [A, B, C] this returns B and leaves [A];
    // recording B on its load makes [A, B].
    const QString previous = history.at(history.size() - 2);
    history.removeLast();
    history.removeLast();
    return previous;
}

QList<PayChannelRow> payChannelRows(const QVariantList &paymentIds, bool weChatInstalled, double top)
{
    constexpr double rowHeight = 100;
    QList<PayChannelRow> rows;
    double y = top;
    for (const QVariant &id : paymentIds) {
        switch (oneIndianaCode(id).value_or(0)) {
        case 9:
            if (weChatInstalled)
                rows.append({2001, 9, QStringLiteral("pay_weixin01"), y});
            // Counted even without the client: for the ids 9 and 7 with top 60, the Alipay row
            // lies at 160 either way.
            y += rowHeight;
            break;
        case 7:
            rows.append({2003, 7, QStringLiteral("pay_zhifubao01"), y});
            y += rowHeight;
            break;
        default:
            break;
        }
    }
    return rows;
}

PayFieldsReply readPayFields(const QVariant &reply)
{
    PayFieldsReply read;
    if (ShareMethod::isEmpty(reply))
        return read;
    const QVariantMap map = reply.toMap();
    // A non-empty reply that is no map also ends here, as a refusal with an empty message, for
    // which the pay page shows no toast.
    if (map.value(QStringLiteral("Message")).toString() != u"成功") {
        read.kind = PayFieldsReply::Kind::Refused;
        read.message = map.value(QStringLiteral("Message")).toString();
        return read;
    }
    const auto fields = CWPaymentHelper::jiexiFromDataString(map.value(QStringLiteral("Data")));
    if (!fields) {
        read.kind = PayFieldsReply::Kind::Unreadable;
        return read;
    }
    read.kind = PayFieldsReply::Kind::Fields;
    read.fields = *fields;
    return read;
}

} // namespace OneIndianaRules
