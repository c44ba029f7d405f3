#pragma once

#include <QString>

namespace Kit {
class AlertView;
class AlertViewDelegate;
} // namespace Kit

// The offer to install the WeChat client when a page needs it and it is missing: the alert
// (tag 10016) and its "现在下载" answer, which opens the client's store page (the
// "weChatStoreUrl" setting) in the system.
namespace WeChatInstallAlert {

constexpr int tag = 10016;

// Shows the alert with the page as its delegate.
Kit::AlertView *show(Kit::AlertViewDelegate *delegate);
// The store page's address.
QString storeUrl();
// For the delegate: button 1 of the alert opens the store page; true when it was this alert.
bool handle(Kit::AlertView *alert, int buttonIndex);

} // namespace WeChatInstallAlert
