#pragma once

#include "Common/ShareView.h"

// The cross-border goods chooser. Its goods come with the cross-border subsystem; until then it
// shows its name and show type.
class SeaBuyChooseVC : public ShareView
{
    Q_OBJECT

public:
    SeaBuyChooseVC(const QRectF &frame, qint64 showType);
};
