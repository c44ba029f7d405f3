#pragma once

#include "Common/ShareView.h"
#include <QVariant>

// MineDetailView: its own work comes with the wallet subsystem; until then the page shows its
// name and what it was opened with.
class MineDetailView : public ShareView
{
    Q_OBJECT

public:
    MineDetailView(const QRectF &frame, const QVariantList &data);

    // Set by an opener whose own page shows light status-bar text; kept for the close.
    void setISNeedChangeColor(bool on) { iSNeedChangeColor = on; }
    bool iSNeedChangeColor = false;
};
