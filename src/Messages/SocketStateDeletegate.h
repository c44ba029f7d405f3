#pragma once

class ReceiveMessage;

// The page that takes the chat messages the chat client has just stored.
class SocketStateDeletegate
{
public:
    virtual ~SocketStateDeletegate() = default;
    virtual void receiveMessage(const ReceiveMessage &message) = 0;
};
