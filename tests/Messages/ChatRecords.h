#pragma once

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Messages/ReceiveMessage.h"

#include <memory>

// Stored chat messages for the chat tests.
inline ReceiveMessage chatRecord(const QString &id, const QString &sender, const QString &receiver,
                                 const QString &time, const QString &content = QStringLiteral("好的"),
                                 int isread = 0)
{
    ReceiveMessage m;
    m.messageId = id;
    m.sender = sender;
    m.receiver = receiver;
    m.time = time;
    m.content = content;
    m.isread = isread;
    return m;
}

// The seller `own` logged in, and `partner` one who has chatted with it before (a read message
// "seed"), so that the chat client takes the partner's messages.
inline bool seedChatPartner(const QString &own, const QString &partner)
{
    auto info = std::make_shared<MineInfo>();
    info->seller_id = own.toLongLong();
    Singleton::shareInstance()->sellerInfo = info;
    return ReceiveMessage::save(chatRecord(QStringLiteral("seed"), partner, own,
                                           QStringLiteral("2016-03-01 10:00:00"), QString(), 1));
}
