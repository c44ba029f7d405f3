#pragma once

#include "Common/ShareView.h"

// The plaza tab page. Its web page comes with the plaza subsystem; until then it shows its name.
class PlayGroundView : public ShareView
{
    Q_OBJECT

public:
    explicit PlayGroundView(const QRectF &frame);
};
