#pragma once

#include "Common/ShareView.h"

// The lottery wheel. Its wheel comes with the lottery subsystem; until then it shows its name.
class RotaryView : public ShareView
{
    Q_OBJECT

public:
    RotaryView(const QRectF &frame, qint64 showType);
};
