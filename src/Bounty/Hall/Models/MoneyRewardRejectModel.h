#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The taker's participation with its history of submissions and reviews, the current one first.
// Every field may be missing.
class MoneyRewardRejectModel
{
    Q_GADGET
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QVariant img_count MEMBER img_count)
    Q_PROPERTY(QString text_title MEMBER text_title)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString submit_content MEMBER submit_content)
    Q_PROPERTY(QString nick_name MEMBER nick_name)
    Q_PROPERTY(QString open_date MEMBER open_date)
    Q_PROPERTY(QVariant join_count MEMBER join_count)
    Q_PROPERTY(QVariant review_list MEMBER review_list)
    Q_PROPERTY(QVariant task_state MEMBER task_state)

public:
    // A record from the reply's object; nothing when the value is no object.
    static std::shared_ptr<MoneyRewardRejectModel> fromJson(const QVariant &object);

    QVariant id;
    QVariant state;
    QVariant img_count;
    QString text_title;
    QString remark;
    QString submit_content;
    QString nick_name;
    QString open_date;
    QVariant join_count;
    QVariant review_list;
    QVariant task_state;
};
