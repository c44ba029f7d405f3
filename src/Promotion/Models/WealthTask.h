#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// A wealth task of the seller (request 109 "get_wealth_task"): a standing activity such as the
// novice task (type 2) or the shake (type 5). The whole numbers are required; a record without
// one is invalid, and a list holding an invalid record decodes to no list.
class WealthTask
{
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString task_name MEMBER task_name)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(int is_visible MEMBER is_visible)
    Q_PROPERTY(QString expire_time MEMBER expire_time)
    Q_PROPERTY(int type_id MEMBER type_id)
    Q_PROPERTY(QString describe MEMBER describe)
    Q_PROPERTY(int EntityState MEMBER EntityState)
    Q_PROPERTY(QString EntityKey MEMBER EntityKey)
    Q_PROPERTY(QString notice MEMBER notice)

public:
    int Id = 0; // sent as "wealthTask_id" for the task's detail
    QString task_name;
    QString imgurl;
    QString create_time;
    int state = 0; // 1: running
    int is_visible = 0;
    QString expire_time;
    int type_id = 0; // 1 partners, 2 novice task, 3 invitation plan, 5 shake, 6 level challenge
    QString describe;
    int EntityState = 0;
    QString EntityKey;
    QString notice; // why a task that is not running cannot be opened

    // The "Data" of a reply as records; nothing when it is no list or one element is invalid.
    static std::optional<QList<std::shared_ptr<WealthTask>>> listFromData(const QVariant &data);
};

using WealthTaskList = QList<std::shared_ptr<WealthTask>>;
