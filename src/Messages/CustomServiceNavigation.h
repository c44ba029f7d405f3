#pragma once

#include "Common/ShareView.h"

// Until the messages subsystem builds it: the page's name and the show type it was opened with.
class CustomServiceNavigation : public ShareView
{
    Q_OBJECT

public:
    CustomServiceNavigation(const QRectF &frame, qint64 showType);
};
