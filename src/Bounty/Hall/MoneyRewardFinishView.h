#pragma once

#include "Common/ShareView.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"

// The finished participation of a task. Its own work comes later; until then it shows its name and what it was opened with.
class MoneyRewardFinishView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardFinishView(const QRectF &frame, qint64 showType, const QVariant &number, std::shared_ptr<MoneyRewardModel> model);

    QVariant number;
    std::shared_ptr<MoneyRewardModel> model;
};
