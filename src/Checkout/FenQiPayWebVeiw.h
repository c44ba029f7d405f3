#pragma once

#include "Common/ShareView.h"

// The installment payment web page. Its web flow comes with the order pages; until then it
// shows its name and the order it was opened for.
class FenQiPayWebVeiw : public ShareView
{
    Q_OBJECT

public:
    FenQiPayWebVeiw(const QRectF &frame, const QString &payOrderId, const QString &orderNo);

    QString payOrderId;
    QString orderNo;
};
