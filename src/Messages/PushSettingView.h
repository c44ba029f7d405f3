#pragma once

#include "Common/ShareView.h"

// Until the messages subsystem builds it: the page's name and the show type it was opened with.
class PushSettingView : public ShareView
{
    Q_OBJECT

public:
    PushSettingView(const QRectF &frame, qint64 showType);
};
