#pragma once

#include "Common/Money.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One participant of a task: who took part, when, how often and what it brought them.
class JoinUserModel
{
    Q_GADGET
    Q_CLASSINFO("json:t_id", "id")
    Q_PROPERTY(QVariant t_id MEMBER t_id)
    Q_PROPERTY(QVariant seller_id MEMBER seller_id)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString nick_name MEMBER nick_name)
    Q_PROPERTY(QVariant total MEMBER total)
    Q_PROPERTY(QString join_date MEMBER join_date)
    Q_PROPERTY(QVariant join_count MEMBER join_count)

public:
    // A record from one participant object; nothing when the value is no object.
    static std::shared_ptr<JoinUserModel> fromJson(const QVariant &object);
    // The reward earned so far, exact: 0 when absent or unreadable.
    Money totalValue() const;

    QVariant t_id;
    QVariant seller_id;
    QString logo;
    QString nick_name;
    QVariant total;
    QString join_date;
    QVariant join_count;
};

using JoinUserModelList = QList<std::shared_ptr<JoinUserModel>>;
