#pragma once

#include "Common/ShareView.h"

#include <memory>

class WealthTask;

// The wealth-task web page of the partner invitation plan: its web page comes with the
// promotion subsystem; until then the page shows its name and the task it was opened with.
class PartnerInvitationPlanView : public ShareView
{
    Q_OBJECT

public:
    PartnerInvitationPlanView(const QRectF &frame, std::shared_ptr<WealthTask> task);

    std::shared_ptr<WealthTask> task;
};
