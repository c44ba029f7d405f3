#pragma once

#include "Common/Money.h"

#include <QString>
#include <QVariantMap>

class MoneyRewardAddModel;

// The bodies the publishing summary sends for the task being written (besides
// "RewardTaskAction" and "seller_id", which the page adds).
namespace RewardTaskRequest {

// The picture list: empty without pictures; otherwise one {"imgname", "imgstr"} per record in
// order, an old picture by its name, a new one ("NewImgName…") by its data.
QString imageList(const MoneyRewardAddModel &draft);

// The fifteen fields of "add_reward_task"; title and description percent-encoded, "t_id" ""
// for a task not stored yet.
QVariantMap addTask(const MoneyRewardAddModel &draft);

// "add_reward_task_pay_info": the task's id and the total as its exact decimal in yuan.
QVariantMap payInfo(const QString &taskId, Money total);

} // namespace RewardTaskRequest
