/*
 * Keeps the day's accounts in the user defaults and tells whether an account may stay. Recording
 * has to come before the check: a sixth account is then in the list and passes, while a seventh is
 * not added and fails. Recording is also what starts a new day's list; the check only reads.
 */
#include "App/DailyAccountList.h"

#include "Kit/Clock.h"
#include "Kit/UserDefaults.h"

namespace {

const QString kDate = QStringLiteral("Date");
const QString kNowMobile = QStringLiteral("NowMobile");

QVariantList storedList()
{
    const QVariant value = Kit::UserDefaults::standardUserDefaults().objectForKey(kNowMobile);
    // A stored value of another type counts as an empty list.
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

bool holds(const QVariantList &list, const QString &entry)
{
    for (const QVariant &item : list)
        if (item.toString() == entry)
            return true;
    return false;
}

} // namespace

QVariantList DailyAccountList::recorded(const QVariantList &list, const QString &entry)
{
    if (list.size() >= maxEntries || holds(list, entry))
        return list;
    QVariantList out = list;
    out.append(entry);
    return out;
}

bool DailyAccountList::mayStay(const QVariantList &list, const QString &entry)
{
    // With four entries any account may stay; from five on, only one already in the list.
    return list.size() < maxEntries - 1 || holds(list, entry);
}

QString DailyAccountList::today()
{
    return Kit::Clock::beijingNow().toString(QStringLiteral("yyyyMMdd"));
}

void DailyAccountList::GetloginedMoblie(const QString &sellerId)
{
    Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
    const QString day = today();
    if (defaults.stringForKey(kDate) != day) {
        defaults.setObject(day, kDate);
        // Removed before the list is read below, so yesterday's entries cannot use up today's
        // places.
        defaults.removeObjectForKey(kNowMobile);
    }
    const QVariantList list = storedList();
    const QVariantList next = recorded(list, entryFor(sellerId, day));
    if (next != list || list.isEmpty())
        defaults.setObject(next, kNowMobile);
}

bool DailyAccountList::CheckMobileCount(const QString &sellerId)
{
    return mayStay(storedList(), entryFor(sellerId, today()));
}
