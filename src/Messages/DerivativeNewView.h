#pragma once

#include "Messages/PlatformNewsListView.h"

// 微商新闻: a picture in an image view.
class DerivativeNewView : public PlatformNewsListView
{
    Q_OBJECT

public:
    DerivativeNewView(const QRectF &frame, qint64 showType);
};
