/*
 * Decides when stored usage rows are due and shapes them into the parameters of the upload.
 * params() turns each row into a map through record() and wraps the list with the action and
 * seller. isDue() relies on leadingNumber(), a lenient parser that yields 0 where no number is
 * found.
 */
#include "App/UsageLogUpload.h"

#include <QVariantList>
#include <limits>

bool UsageLogUpload::isDue(int networkKind, const QString &nowText, const QVariant &lastUpInfoTime)
{
    if (networkKind != wifiKind)
        return false;
    // The values are subtracted as plain numbers, not as times: 2024010110 less 2024010104 is 6
    // and due, and 2024010200 less 2024010123 is 77 and due too. With no earlier upload the second
    // number is 0, so the upload is due.
    return leadingNumber(nowText) - leadingNumber(lastUpInfoTime) >= 6;
}

QVariantMap UsageLogUpload::record(const UserBehaviorInfo &row)
{
    // Swaps a null text for an empty one that is not null, so each field of the record holds a
    // real string.
    auto text = [](const QString &value) { return value.isNull() ? QStringLiteral("") : value; };
    const QString empty = QStringLiteral("");
    return QVariantMap {
        { QStringLiteral("seller_id"), text(row.sellerID) },
        { QStringLiteral("mobile_model"), text(row.mobileModel) },
        { QStringLiteral("sreen_size"), text(row.sreenSize) },
        { QStringLiteral("imei"), text(row.imei) },
        { QStringLiteral("apk_version"), text(row.appVersion) },
        { QStringLiteral("os_version"), text(row.osVersion) },
        { QStringLiteral("network_type"), text(row.netStats) },
        { QStringLiteral("service_providers_name"), text(row.currentCountry) },
        { QStringLiteral("location"), empty },
        { QStringLiteral("key"), empty },
        { QStringLiteral("value"), empty },
        { QStringLiteral("task_type"), text(row.taskType) },
        { QStringLiteral("logon_time"), text(row.logonTime) },
        { QStringLiteral("time_zone"), empty },
        { QStringLiteral("task_id"), empty },
        { QStringLiteral("up_seller_id"), empty },
        { QStringLiteral("brand"), QStringLiteral("iPhone") },
        { QStringLiteral("mac_address"), empty },
        { QStringLiteral("android_id"), empty },
        { QStringLiteral("simSerialNumber"), empty },
        { QStringLiteral("page"), text(row.page) },
    };
}

QVariantMap UsageLogUpload::params(const QList<UserBehaviorInfo> &rows, const QVariant &sellerId)
{
    QVariantList content;
    content.reserve(rows.size());
    for (const UserBehaviorInfo &row : rows)
        content.append(record(row));
    return QVariantMap { { QStringLiteral("sellerAction"), QStringLiteral("seller_set_infologs") },
                         { QStringLiteral("content"), content },
                         { QStringLiteral("seller_id"), sellerId } };
}

qint64 UsageLogUpload::leadingNumber(const QVariant &value)
{
    // Text skips this path because toLongLong() fails on trailing characters, where the loop below
    // still reads "12ab" as 12.
    if (value.typeId() != QMetaType::QString && value.canConvert<qint64>()) {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (ok)
            return n;
    }
    const QString text = value.toString().trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 n = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps subtracting '0'
    // correct.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        // Stops while n * 10 + 9 still fits, so a very long number is cut short instead of
        // overflowing.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        n = n * 10 + (text[i].unicode() - '0');
    }
    return negative ? -n : n;
}
