#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One of the publisher's own bounty tasks, as the publisher's task list receives it. Every field
// is optional: number fields hold numbers (a numeric text becomes its number), text fields hold
// texts (a number becomes its decimal text), and unknown keys are dropped.
class TaskAnnouncementModel
{
    Q_GADGET
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QVariant task_number MEMBER task_number)
    Q_PROPERTY(QVariant surplus_number MEMBER surplus_number)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QVariant t_type MEMBER t_type)
    Q_PROPERTY(QString begin_time MEMBER begin_time)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QVariant join_count MEMBER join_count)
    Q_PROPERTY(QVariant hots MEMBER hots)
    Q_PROPERTY(QVariant task_state MEMBER task_state)
    Q_PROPERTY(QVariant reward_type MEMBER reward_type)
    Q_PROPERTY(QString reward_str MEMBER reward_str)
    Q_PROPERTY(QVariant receive_count MEMBER receive_count)
    Q_PROPERTY(QVariant task_amount MEMBER task_amount)
    Q_PROPERTY(QVariant img_str MEMBER img_str)
    Q_PROPERTY(QVariant client_type MEMBER client_type)
    Q_PROPERTY(QString min_num_img MEMBER min_num_img)
    Q_PROPERTY(QString img_count MEMBER img_count)
    Q_PROPERTY(QString reward_name MEMBER reward_name)
    Q_PROPERTY(QString review_content MEMBER review_content)
    Q_PROPERTY(QVariant is_auto MEMBER is_auto)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QVariant is_sales MEMBER is_sales)
    Q_PROPERTY(QVariant p_count MEMBER p_count)
    Q_PROPERTY(QVariant pay_status MEMBER pay_status)

public:
    // A record from one task object; nothing when the value is no object.
    static std::shared_ptr<TaskAnnouncementModel> fromJson(const QVariant &object);

    // The state as pages compare it: 0 when missing or unreadable.
    qint64 stateValue() const;
    // The list badge of a state ("pic_shenhezhong" … "pic_yiquxiao"); empty outside 0 to 6.
    static QString badgeImage(qint64 taskState);
    // The reward text shown: the first part marked with "<" and ">" loses its brackets, and
    // whatever follows the next bracket after it is dropped. Without a complete mark, unchanged.
    static QString rewardText(const QString &rewardStr);

    QVariant id;
    QString title;
    QString icon;
    QVariant task_number;
    QVariant surplus_number;
    QVariant amount;
    QVariant t_type;
    QString begin_time;
    QString end_time;
    QString create_time;
    QString content;
    QVariant join_count;
    QVariant hots;
    QVariant task_state;
    QVariant reward_type;
    QString reward_str;
    QVariant receive_count;
    QVariant task_amount;
    QVariant img_str;
    QVariant client_type;
    QString min_num_img;
    QString img_count;
    QString reward_name;
    QString review_content;
    QVariant is_auto;
    QString mobile;
    QVariant type;
    QVariant is_sales;
    QVariant p_count;
    QVariant pay_status;
};

using TaskAnnouncementModelList = QList<std::shared_ptr<TaskAnnouncementModel>>;
