#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <span>
#include <utility>

// One row of the usage log "tb_userbehavior": a page view, written by the page-view logger and
// taken (read, then deleted by ID) by the usage-log upload. Each field is stored in the column of
// its own name; a null text is stored as NULL and read back as a null text.
class UserBehaviorInfo
{
public:
    QString ID;
    QString sellerID;
    QString mobileModel;
    QString sreenSize;
    QString imei;
    QString appVersion;
    QString osVersion;
    QString netStats;
    QString currentCountry;
    QString location;
    QString key;
    QString value;
    QString taskType;
    QString logonTime;
    QString page;

    bool operator==(const UserBehaviorInfo &other) const;

    // The fields with their column names, in table order.
    using Field = std::pair<const char *, QString UserBehaviorInfo::*>;
    static std::span<const Field> fields();

    // Creates "tb_userbehavior" when missing; true when it exists afterwards.
    static bool createTable();
    // Inserts the row; false on any failure, a repeated ID included.
    static bool saveData(const UserBehaviorInfo &row);
    // Deletes the row with that ID; true also when no such row is stored.
    static bool deleteBYID(const QString &ID);
    // Every row in the table's stored order; empty when there are none or reading fails.
    static QList<UserBehaviorInfo> getAll();
};

Q_DECLARE_METATYPE(UserBehaviorInfo)
