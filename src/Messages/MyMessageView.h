#pragma once

#include "Common/ShareView.h"

// 消息中心: its own work comes with the messages subsystem; until then the page shows its
// name and what it was opened with.
class MyMessageView : public ShareView
{
    Q_OBJECT

public:
    MyMessageView(const QRectF &frame, qint64 showType);
};
