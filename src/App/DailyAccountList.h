#pragma once

#include <QString>
#include <QVariantList>

// The accounts logged in on this device today ("NowMobile", each entry the seller id followed
// by the day "yyyyMMdd"; "Date" holds the day of the list). A device accepts the first six
// different accounts of a day; an account accepted today is always accepted again.
class DailyAccountList
{
public:
    static constexpr int maxEntries = 6;

    static QString entryFor(const QString &sellerId, const QString &day) { return sellerId + day; }
    // The list after recording an entry: added to a list of at most five entries that lacks it;
    // a full list stays as it is.
    static QVariantList recorded(const QVariantList &list, const QString &entry);
    // Whether the account may stay: fewer than five entries, or the entry is in the list.
    static bool mayStay(const QVariantList &list, const QString &entry);

    // Today in Beijing time as "yyyyMMdd" (calendar year).
    static QString today();
    // Records the seller id for today in the user defaults, starting a new list on a new day.
    static void GetloginedMoblie(const QString &sellerId);
    static bool CheckMobileCount(const QString &sellerId);
};
