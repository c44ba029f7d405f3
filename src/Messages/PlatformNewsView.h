#pragma once

#include "Messages/PlatformNewsListView.h"

// 平台消息 (news): the grey picture box.
class PlatformNewsView : public PlatformNewsListView
{
    Q_OBJECT

public:
    PlatformNewsView(const QRectF &frame, qint64 showType);
};
