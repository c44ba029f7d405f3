#pragma once

#include "Common/ShareView.h"

// The level-challenge list. Its stages come with the play-and-earn subsystem; until then it shows
// its name and show type.
class BigPassList : public ShareView
{
    Q_OBJECT

public:
    BigPassList(const QRectF &frame, qint64 showType);
};
