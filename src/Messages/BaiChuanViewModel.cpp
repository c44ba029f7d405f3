/*
 * Reduces a platform message to its custom content, its summary and a bubble style chosen by
 * direction.
 */
#include "Messages/BaiChuanViewModel.h"

#include "Platform/IMClient.h"

BaiChuanViewModel::BaiChuanViewModel(const Platform::IMMessage &message)
    : bodyCustomize { message.customContent, message.customSummary }
    , bubbleStyle(message.outgoing ? Outgoing : Incoming)
{
}
