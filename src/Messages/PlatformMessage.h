#pragma once

#include "Messages/MessageBaseInfo.h"

// A platform message: kind 2. Its fields come from the stored JSON text.
class PlatformMessage : public MessageBaseInfo
{
public:
    QString imgurl;
    QString action;
    QString content; // without "&nbps"
    QString messageTitle; // the body's "title"
    QString link;

    void initMessage(const MessageBaseInfo &record) override;
};
