#pragma once

#include "Common/ShareView.h"

#include <memory>

class WealthTask;

// The novice-task page. Its tasks come with the promotion subsystem; until then it shows its
// name and the wealth task it was opened with.
class NoviceTaskView : public ShareView
{
    Q_OBJECT

public:
    NoviceTaskView(const QRectF &frame, std::shared_ptr<WealthTask> task);

    std::shared_ptr<WealthTask> task;
};
