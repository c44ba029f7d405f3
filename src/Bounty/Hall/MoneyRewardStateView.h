#pragma once

#include "Common/ShareView.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"

#include <functional>

// The proof submission of a task; a submission tells the opener. Its own work comes later; until then it shows its name and what it was opened with.
class MoneyRewardStateView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardStateView(const QRectF &frame, qint64 showType, const QVariant &number, std::shared_ptr<MoneyRewardModel> model, int type);

    QVariant number;
    std::shared_ptr<MoneyRewardModel> model;
    int type = 0;
    std::function<void(std::shared_ptr<MoneyRewardModel>)> MoneyrewardBlock;
};
