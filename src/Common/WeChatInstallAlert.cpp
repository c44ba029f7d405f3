/*
 * Shows the install offer and evaluates its answer. show() marks the alert with the tag, and the
 * delegate passes its alerts with the pressed button's index to handle(), which recognises this
 * one by that tag.
 */
#include "Common/WeChatInstallAlert.h"

#include "App/ViewController.h"
#include "Kit/AlertView.h"
#include "Kit/Settings.h"

#include <QUrl>

namespace WeChatInstallAlert {

Kit::AlertView *show(Kit::AlertViewDelegate *delegate)
{
    auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("您还没有去安装微信客户端，是否现在去下载?"),
                                     delegate, QStringLiteral("取消"), { QStringLiteral("现在下载") });
    alert->setTag(tag);
    alert->show();
    return alert;
}

QString storeUrl()
{
    return Kit::Settings::instance()
        .value(QStringLiteral("weChatStoreUrl"), QStringLiteral("itms-apps://itunes.apple.com/app/id414478124"))
        .toString();
}

bool handle(Kit::AlertView *alert, int buttonIndex)
{
    // False tells the delegate that the alert is another one. Any button of this alert gives true,
    // even if it opens nothing.
    if (!alert || alert->tag() != tag)
        return false;
    if (buttonIndex == 1)
        ViewController::systemURLOpener()(QUrl(storeUrl()));
    return true;
}

} // namespace WeChatInstallAlert
