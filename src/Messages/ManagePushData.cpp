/*
 * Keeps push payloads in the user defaults, one list per kind, and announces changes by
 * notification. Kinds map to keys and back through the log-out's key list, with out-of-range input
 * falling to kind 4. SavaPushData() writes the payloads, counts and flags before it posts, so
 * observers that read them find the new values.
 */
#include "Messages/ManagePushData.h"

#include "Account/LogOutRules.h"
#include "Kit/NotificationCenter.h"
#include "Kit/UserDefaults.h"

namespace {

constexpr uint kLastKind = 4;

} // namespace

ManagePushData &ManagePushData::SharePushDataManage()
{
    // Created at the first call and not deleted, so the reference stays valid until the process
    // ends.
    static ManagePushData *keeper = new ManagePushData;
    return *keeper;
}

QString ManagePushData::getStringFromType(uint kind) const
{
    // A kind of 7 becomes 4. The parameter is unsigned, so a negative number passed in turns into
    // a large one and also ends at 4. The key list needs at least five entries for at().
    const QStringList keys = LogOutRules::pushListKeys();
    return keys.at(int(qMin(kind, kLastKind)));
}

uint ManagePushData::getIntegerValueFromSstring(const QString &key) const
{
    const qsizetype index = LogOutRules::pushListKeys().indexOf(key);
    return index < 0 ? kLastKind : uint(qMin<qsizetype>(index, kLastKind));
}

uint ManagePushData::getTypeFromString(const QString &text) const
{
    // Text " 2 " gives kind 1, while "0", "5" and "abc" give 4.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 1 && value <= 4 ? uint(value - 1) : kLastKind;
}

QVariantList ManagePushData::GetpushDataWith(uint kind) const
{
    return Kit::defaults().arrayForKey(getStringFromType(kind));
}

void ManagePushData::SavaPushData(const QVariantList &payloads, uint kind)
{
    Kit::UserDefaults &d = Kit::defaults();
    const QString key = getStringFromType(kind);
    d.setObject(payloads, key);
    d.synchronize();
    // Going through the key brings a kind above 4 back into range, so a kind of 9 uses flag 4.
    const uint k = getIntegerValueFromSstring(key);

    QVariantList counts = d.arrayForKey(QStringLiteral("noticnumearr"));
    // Nothing creates the count list: it starts as one zero, so that its first entry exists.
    if (counts.isEmpty())
        counts.append(0);
    QVariantList flags = d.arrayForKey(QStringLiteral("flagarr"));
    // Padding to five entries makes the write at index k valid; flags already stored keep their
    // values.
    while (flags.size() <= qsizetype(kLastKind))
        flags.append(0);
    flags[k] = 1;
    counts[0] = GetpushDataWith(k).size();

    d.setObject(counts, QStringLiteral("noticnumearr"));
    d.synchronize();
    d.setObject(flags, QStringLiteral("flagarr"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("forshowPushNotice"), this, { { QStringLiteral("tag"), k } });
    setMessageNoticeShow();
}

void ManagePushData::setMessageNoticeShow()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("showPushNoticebtn"), this);
}
