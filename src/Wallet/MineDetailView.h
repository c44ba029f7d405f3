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
};
