#pragma once

#include "Common/Money.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One bounty task as the taker sees it: a row of the hall or the whole task of a detail page.
// Every field may be missing; numbers stay as the server sent them (numeric texts included),
// and the heat and the reward read as 0 when absent.
class MoneyRewardModel
{
    Q_GADGET
    Q_CLASSINFO("json:moneyRewardID", "id")
    Q_PROPERTY(QVariant moneyRewardID MEMBER moneyRewardID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant t_type MEMBER t_type)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QVariant task_number MEMBER task_number)
    Q_PROPERTY(QVariant surplus_number MEMBER surplus_number)
    Q_PROPERTY(QVariant hots MEMBER hots)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QString begin_time MEMBER begin_time)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString content_img MEMBER content_img)
    Q_PROPERTY(QVariant task_state MEMBER task_state)
    Q_PROPERTY(QVariant join_state MEMBER join_state)
    Q_PROPERTY(QVariant receive_state MEMBER receive_state)
    Q_PROPERTY(QVariant join_count MEMBER join_count)
    Q_PROPERTY(QVariant p_count MEMBER p_count)
    Q_PROPERTY(QVariant join_detail MEMBER join_detail)
    Q_PROPERTY(QVariant d_id MEMBER d_id)
    Q_PROPERTY(QString reward_str MEMBER reward_str)
    Q_PROPERTY(QVariant reward_type MEMBER reward_type)
    Q_PROPERTY(QVariant is_sales MEMBER is_sales)
    Q_PROPERTY(QVariant img_str MEMBER img_str)
    Q_PROPERTY(QString text_title MEMBER text_title)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QVariant img_count MEMBER img_count)

public:
    // A record from one task object; nothing when the value is no object.
    static std::shared_ptr<MoneyRewardModel> fromJson(const QVariant &object);

    // The heat as the stars take it: 0 when absent or unreadable.
    double hotsValue() const;
    // The reward of one share, exact: 0 when absent or unreadable.
    Money amountValue() const;
    // A number field as a whole number; `fallback` when absent or unreadable.
    static qint64 whole(const QVariant &value, qint64 fallback = 0);
    // A field as "%@" shows it: numbers without a fraction, texts as they are, nothing as "".
    static QString text(const QVariant &value);

    QVariant moneyRewardID;
    QString title;
    QVariant t_type;
    QVariant type;
    QString icon;
    QVariant task_number;
    QVariant surplus_number;
    QVariant hots;
    QVariant amount;
    QString begin_time;
    QString end_time;
    QString create_time;
    QVariant state;
    QString content;
    QString content_img;
    QVariant task_state;
    QVariant join_state;
    QVariant receive_state;
    QVariant join_count;
    QVariant p_count;
    QVariant join_detail;
    QVariant d_id;
    QString reward_str;
    QVariant reward_type;
    QVariant is_sales;
    QVariant img_str;
    QString text_title;
    QString remark;
    QVariant img_count;
};

using MoneyRewardModelList = QList<std::shared_ptr<MoneyRewardModel>>;
Q_DECLARE_METATYPE(std::shared_ptr<MoneyRewardModel>)
