#pragma once

#include "Common/Money.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One participation of the user in a bounty task, a row of the task records. Every field may be
// missing; numbers and texts stay as the server sent them and are read through the helpers.
class AssignmentRecordModel
{
    Q_GADGET
    Q_CLASSINFO("json:rewardID", "id")
    Q_PROPERTY(QVariant rewardID MEMBER rewardID)
    Q_PROPERTY(QVariant t_id MEMBER t_id)
    Q_PROPERTY(QString open_date MEMBER open_date)
    Q_PROPERTY(QString close_date MEMBER close_date)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QString review_content MEMBER review_content)
    Q_PROPERTY(QString review_date MEMBER review_date)
    Q_PROPERTY(QString submit_content MEMBER submit_content)
    Q_PROPERTY(QString submit_date MEMBER submit_date)
    Q_PROPERTY(QVariant user_id MEMBER user_id)
    Q_PROPERTY(QString review_end_date MEMBER review_end_date)
    Q_PROPERTY(QVariant join_count MEMBER join_count)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant t_type MEMBER t_type)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QString begin_time MEMBER begin_time)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QVariant last_review_time MEMBER last_review_time)
    Q_PROPERTY(QVariant last_submit_time MEMBER last_submit_time)

public:
    // A record from one row object; nothing when the value is no object.
    static std::shared_ptr<AssignmentRecordModel> fromJson(const QVariant &object);

    // The state as a whole number, whether sent as text or number; -1 when absent or unreadable.
    int stateValue() const;
    // The reward, exact: 0 when absent or unreadable.
    Money amountValue() const;
    // The two countdowns in whole seconds: 0 when absent or unreadable.
    qint64 reviewSeconds() const;
    qint64 submitSeconds() const;

    QVariant rewardID;
    QVariant t_id;
    QString open_date;
    QString close_date;
    QVariant state;
    QString review_content;
    QString review_date;
    QString submit_content;
    QString submit_date;
    QVariant user_id;
    QString review_end_date;
    QVariant join_count;
    QString icon;
    QString title;
    QVariant t_type;
    QVariant type;
    QVariant amount;
    QString begin_time;
    QString end_time;
    QVariant last_review_time;
    QVariant last_submit_time;
};

using AssignmentRecordModelList = QList<std::shared_ptr<AssignmentRecordModel>>;
