#pragma once

#include "Messages/StoredMessageListView.h"

// The stored order messages; a tap fetches the message's order and opens its detail page.
class OrderDetaillView : public StoredMessageListView
{
    Q_OBJECT

public:
    OrderDetaillView(const QRectF &frame, qint64 showType);

protected:
    void openMessage(const MessageBaseInfo &message) override;
};
