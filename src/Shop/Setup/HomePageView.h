#pragma once

#include "Common/ShareView.h"

// 我的小店: its own work comes with the shop set-up subsystem; until then the page shows its
// name and what it was opened with.
class HomePageView : public ShareView
{
    Q_OBJECT

public:
    HomePageView(const QRectF &frame, qint64 showType);
};
