#pragma once

#include <QString>

namespace Platform {
struct IMMessage;
}

// The view model of a custom message's bubble: its body (content and summary) and the bubble
// style of the conversation page (3 for the user's own messages, 1 for the service's).
class BaiChuanViewModel
{
public:
    struct CustomBody
    {
        QString content;
        QString summary;
    };
    enum BubbleStyle { Incoming = 1, Outgoing = 3 };

    explicit BaiChuanViewModel(const Platform::IMMessage &message);

    CustomBody bodyCustomize;
    int bubbleStyle = Incoming;
};
