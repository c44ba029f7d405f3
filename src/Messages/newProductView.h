#pragma once

#include "Messages/StoredMessageListView.h"

// The stored new-goods messages, or (made with MarketCentre) the stored market-centre
// messages. A new-goods message with a flag opens its goods page; otherwise a message's link
// opens in the discovery web page.
class newProductView : public StoredMessageListView
{
    Q_OBJECT

public:
    enum List { NewGoods, MarketCentre };

    newProductView(const QRectF &frame, qint64 showType, List list = NewGoods);

    List list() const { return m_list; }

protected:
    void openMessage(const MessageBaseInfo &message) override;

private:
    List m_list;
};
