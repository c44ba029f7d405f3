#pragma once

#include "Messages/StoredMessageListView.h"

// 账户消息: the stored account messages; a tap opens the account page its flag names (red
// packets, coupons, subsidy, revenue, prizes or the pocket-money statement) over the root view.
class AccountInform : public StoredMessageListView
{
    Q_OBJECT

public:
    AccountInform(const QRectF &frame, qint64 showType);

protected:
    void openMessage(const MessageBaseInfo &message) override;
};
