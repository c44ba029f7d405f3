#pragma once

#include "Common/ShareView.h"

// The task summary of publishing. Its own work comes later; until then it shows its name and
// whether it came from the reward settings.
class MoneyRewardSubmitStepThree : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardSubmitStepThree(const QRectF &frame, bool isFromStepTwo);

    bool isFromStepTwo = false;
};
