#pragma once

#include "Common/ShareView.h"

// The share-task list. Its tasks come with the promotion subsystem; until then it shows its
// name and show type.
class ShareTaskView : public ShareView
{
    Q_OBJECT

public:
    ShareTaskView(const QRectF &frame, qint64 showType);
};
