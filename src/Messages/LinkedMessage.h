#pragma once

#include "Messages/MessageBaseInfo.h"

// What the market-centre, platform and new-goods messages share: a picture, an action, a
// content (without "&nbps"), the body's own title and a link, read from the stored JSON text.
class LinkedMessage : public MessageBaseInfo
{
public:
    QString imgurl;
    QString action;
    QString content;
    QString messageTitle; // the body's "title"
    QString link;

    void initMessage(const MessageBaseInfo &record) override;
};
