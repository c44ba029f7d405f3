#pragma once

#include "Common/ShareView.h"

// The cross-border search page. Its search comes with the cross-border subsystem; until then it shows its name.
class SeaSearchView : public ShareView
{
    Q_OBJECT

public:
    SeaSearchView(const QRectF &frame, qint64 showType);
};
