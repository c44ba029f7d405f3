#pragma once

#include "Messages/StoredMessageListView.h"

// The stored platform notices; a tap on one with a link opens it in the discovery web page.
class PlatformInformView : public StoredMessageListView
{
    Q_OBJECT

public:
    PlatformInformView(const QRectF &frame, qint64 showType);

protected:
    void openMessage(const MessageBaseInfo &message) override;
};
