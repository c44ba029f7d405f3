#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// One entry of a wealth task's detail (request 110 "get_wealth_detail_task"); for the novice
// task, one step with its reward. The whole numbers and `share_url` (an empty text is valid)
// are required; a list holding a record without one decodes to no list.
class WealthTaskDetail
{
    Q_GADGET
    Q_CLASSINFO("required:share_url", "text")
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(int is_finished MEMBER is_finished)
    Q_PROPERTY(int finished_count MEMBER finished_count)
    Q_PROPERTY(int total_count MEMBER total_count)
    Q_PROPERTY(QString descrip MEMBER descrip)
    Q_PROPERTY(int is_closed MEMBER is_closed)
    Q_PROPERTY(int is_total_task MEMBER is_total_task)
    Q_PROPERTY(QString linkurl MEMBER linkurl)
    Q_PROPERTY(QString reward_desc MEMBER reward_desc)
    Q_PROPERTY(QString type_id MEMBER type_id)
    Q_PROPERTY(int is_activity MEMBER is_activity)
    Q_PROPERTY(int is_need_apply MEMBER is_need_apply)
    Q_PROPERTY(int is_visible MEMBER is_visible)
    Q_PROPERTY(QString share_url MEMBER share_url)

public:
    int Id = 0; // a novice step's id, sent as "n_task_id" to claim its reward
    QString name;
    QString imgurl;
    int is_finished = 0; // 1: the seller has done the step
    int finished_count = 0;
    int total_count = 0;
    QString descrip;
    int is_closed = 0; // 1: the step's reward has been collected
    int is_total_task = 0;
    QString linkurl;
    QString reward_desc;
    QString type_id;
    int is_activity = 0; // 1: the activity is running
    int is_need_apply = 0;
    int is_visible = 0;
    QString share_url; // empty: `linkurl` is shared instead

    // The "Data" of a reply as records; nothing when it is no list or one element is invalid.
    static std::optional<QList<std::shared_ptr<WealthTaskDetail>>> listFromData(const QVariant &data);
};

using WealthTaskDetailList = QList<std::shared_ptr<WealthTaskDetail>>;
