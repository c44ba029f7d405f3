/*
 * Checks Alipay trade numbers and composes the customer-service notice. The check depends on its
 * arguments alone; editionNotice gathers the running edition's name and phone and leaves the
 * wording to noticeText.
 */
#include "Checkout/AliTransferRules.h"

#include "Kit/Bundle.h"
#include "Kit/Settings.h"

#include <cmath>

namespace AliTransferRules {

bool isTradeNumber(const QString &text, const QVariantList &scope)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    for (const QVariant &entry : scope) {
        bool ok = false;
        // Entries that are not whole numbers are skipped, not treated as errors: with "abc", 16.5
        // and "28", a text of 28 digits passes on the last entry.
        const double length = entry.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(length) && length == std::floor(length) && qint64(length) == text.size())
            return true;
    }
    return false;
}

QString noticeText(const QString &editionName, const QString &servicePhone)
{
    if (editionName.isEmpty())
        return QString();
    return QStringLiteral("注意：\n为了您的资金安全，如发现问题请及时与客服联系，") + editionName
        + QStringLiteral("客服电话：") + servicePhone + QStringLiteral("（工作日8:30~17:30）");
}

QString servicePhone()
{
    return Kit::Settings::instance().editionValue(QStringLiteral("servicePhone")).toString();
}

QString editionNotice()
{
    return noticeText(Kit::Bundle::editionName(), servicePhone());
}

} // namespace AliTransferRules
