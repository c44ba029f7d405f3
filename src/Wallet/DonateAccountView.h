#pragma once

#include "Common/ShareView.h"

// 赠送: its own work comes with the wallet statements; until then the page shows its name and
// what it was opened with.
class DonateAccountView : public ShareView
{
    Q_OBJECT

public:
    DonateAccountView(const QRectF &frame, qint64 showType);
};
