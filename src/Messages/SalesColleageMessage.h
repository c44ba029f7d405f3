#pragma once

#include "Messages/MessageBaseInfo.h"

// A market-centre (marketing college) message: kind 1. Its fields come from the stored JSON text.
class SalesColleageMessage : public MessageBaseInfo
{
public:
    QString imgurl;
    QString action;
    QString content; // without "&nbps"
    QString messageTitle; // the body's "title"
    QString link;

    void initMessage(const MessageBaseInfo &record) override;
};
