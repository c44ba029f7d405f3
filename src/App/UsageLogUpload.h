#pragma once

#include "DataBase/UserBehaviorInfo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The rules of the usage-log upload (request 121): when it runs, the record each stored row
// becomes, and the parameters sent.
class UsageLogUpload
{
public:
    static constexpr int wifiKind = 5;

    // On Wi-Fi, once "now" as a "yyyyMMddHH" number is at least 6 above "Last_UpInfo_Time"
    // (read as the number its text starts with; 0 when it has none).
    static bool isDue(int networkKind, const QString &nowText, const QVariant &lastUpInfoTime);
    static QVariantMap record(const UserBehaviorInfo &row);
    static QVariantMap params(const QList<UserBehaviorInfo> &rows, const QVariant &sellerId);
    // The leading whole number of a text or number (0 when there is none).
    static qint64 leadingNumber(const QVariant &value);
};
