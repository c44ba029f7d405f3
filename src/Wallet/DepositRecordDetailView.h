#pragma once

#include "Common/ShareView.h"
#include "Wallet/Models/DepositInfo.h"

namespace Kit {
class Label;
} // namespace Kit

// 提现记录详情: one cash-out record in eight rows (amount, way, account, state, time of
// application, applicant, number, time of processing). Built once from the record it is given.
class DepositRecordDetailView : public ShareView
{
    Q_OBJECT

public:
    DepositRecordDetailView(const QRectF &frame, const DepositInfo &info);

    DepositInfo depositRecordDetailInfo;
    // The value labels, in row order.
    QList<Kit::Label *> valueLabels;

private:
    void buildPanel();
};
