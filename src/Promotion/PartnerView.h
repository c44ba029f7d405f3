#pragma once

#include "Common/ShareView.h"
#include <QVariant>

// 我的伙伴: its own work comes with the promotion subsystem; until then the page shows its
// name and what it was opened with.
class PartnerView : public ShareView
{
    Q_OBJECT

public:
    // The partner record, or nothing.
    PartnerView(const QRectF &frame, const QVariant &info);

    QVariant Info;
};
