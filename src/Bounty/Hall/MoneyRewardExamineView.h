#pragma once

#include "Common/ShareView.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"

#include <functional>

// The review state of the taker's submission; leaving it tells the opener. Its own work comes later; until then it shows its name and what it was opened with.
class MoneyRewardExamineView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardExamineView(const QRectF &frame, qint64 showType, const QVariant &number, std::shared_ptr<MoneyRewardModel> model);

    QVariant number;
    std::shared_ptr<MoneyRewardModel> model;
    std::function<void()> moneyRewardExamineBlock;
};
