#pragma once

#include <QString>

// The edition's look of the customer-service entry, and the confirmed phone call of the
// customer-service pages.
class CustomServiceRules
{
public:
    // "banner_callcenter", "banner_callcenter_lnb", "banner_callcenter_Q7R2.jpg",
    // "banner_callcenter_Velhar.jpg" by edition.
    static QString bannerName();
    // "<edition>在线客服".
    static QString onlineChatTitle();
    // "telprompt://" + number: the address that asks before it calls.
    static QString promptAddress(const QString &number);
    // Shows "是否拨打 <number>" with 取消 / 呼叫; the call ("tel:") goes out only on 呼叫, through
    // the system's opener. Nothing for an empty number.
    static void askToCall(const QString &number);
};
