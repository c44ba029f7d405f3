#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One participation in a publisher's own task, as the participants list receives it ("Id" with
// a capital I, the participation the review acts on). Every field is optional.
class TaskAnnouJoinModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QVariant t_id MEMBER t_id)
    Q_PROPERTY(QString logo_url MEMBER logo_url)
    Q_PROPERTY(QString nick_name MEMBER nick_name)
    Q_PROPERTY(QString open_date MEMBER open_date)
    Q_PROPERTY(QVariant join_count MEMBER join_count)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QVariant review_list MEMBER review_list)

public:
    // A record from one object; nothing when the value is no object or a field cannot be read.
    static std::shared_ptr<TaskAnnouJoinModel> fromJson(const QVariant &object);

    QVariant Id;
    QVariant t_id;
    QString logo_url;
    QString nick_name;
    QString open_date;
    QVariant join_count;
    QVariant state;
    QVariant review_list;
};

using TaskAnnouJoinModelList = QList<std::shared_ptr<TaskAnnouJoinModel>>;
