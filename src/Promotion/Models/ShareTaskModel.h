#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// One share task of the share-task list (request 162 "get_share_list"). Every field is
// optional: a missing key leaves it empty and never makes the record invalid. Amounts stay as
// the reply sent them and are read through Money where they are shown.
class ShareTaskModel
{
    Q_GADGET
    Q_PROPERTY(QVariant sid MEMBER sid)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QVariant integral_amount MEMBER integral_amount)
    Q_PROPERTY(QString link_url MEMBER link_url)
    Q_PROPERTY(QVariant red_amount MEMBER red_amount)
    Q_PROPERTY(QVariant reward_total MEMBER reward_total)
    Q_PROPERTY(QVariant share_number MEMBER share_number)
    Q_PROPERTY(QVariant surplus_number MEMBER surplus_number)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant virtual_amount MEMBER virtual_amount)
    Q_PROPERTY(QVariant seller_total MEMBER seller_total)
    Q_PROPERTY(QVariant share_total MEMBER share_total)
    Q_PROPERTY(QString share_url MEMBER share_url)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QString sys_date MEMBER sys_date)
    Q_PROPERTY(QVariant amount_type MEMBER amount_type)
    Q_PROPERTY(QVariant red_total MEMBER red_total)
    Q_PROPERTY(QVariant virtual_total MEMBER virtual_total)
    Q_PROPERTY(QVariant integral_total MEMBER integral_total)
    Q_PROPERTY(QVariant reward_type MEMBER reward_type)

public:
    QVariant sid; // reported as "share_id" when the task is shared
    QString create_time;
    QString icon;
    QVariant integral_amount; // points for a friend's first open
    QString link_url; // the task's web page
    QVariant red_amount;
    QVariant reward_total;
    QVariant share_number;
    QVariant surplus_number; // shares left
    QString title;
    QVariant virtual_amount; // pocket money for a friend's first open
    QVariant seller_total;
    QVariant share_total;
    QString share_url; // the link a share sends
    QString end_time; // the server's date text
    QString sys_date;
    QVariant amount_type; // 1 red packet, 2 pocket money, 3 points
    QVariant red_total;
    QVariant virtual_total;
    QVariant integral_total;
    QVariant reward_type; // 1 share reward only, 2 also a reward for a friend's first open

    // The records of a reply's "Data"; nothing when it is no list (an element that is no object
    // fails the list).
    static std::optional<QList<std::shared_ptr<ShareTaskModel>>> listFromData(const QVariant &data);
};

using ShareTaskModelList = QList<std::shared_ptr<ShareTaskModel>>;
