#pragma once

#include "Messages/MessageBaseInfo.h"

// An account message: kind 5. Its fields come from the stored JSON text.
class AccountMessage : public MessageBaseInfo
{
public:
    int flag = 0;
    QString action;
    QString content; // the escaped run of four spaces shown as a space and two wide ones
    QString messageTitle; // the body's "title"

    void initMessage(const MessageBaseInfo &record) override;
};
