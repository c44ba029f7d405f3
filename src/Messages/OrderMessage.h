#pragma once

#include "Messages/MessageBaseInfo.h"

// An order message: kind 4. Its fields come from the stored JSON text.
class OrderMessage : public MessageBaseInfo
{
public:
    QString state;
    QString orderNO; // the body's "id"
    QString action;
    QString content; // without "&nbps"
    QString messageTitle; // the body's "title"

    void initMessage(const MessageBaseInfo &record) override;
};
