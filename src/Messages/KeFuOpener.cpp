/*
 * Decides between the chat screen, a busy notice and silence. Both entry points run openChat() and
 * differ only in one flag, which matters when contacts are offered but the chat is not logged in.
 */
#include "Messages/KeFuOpener.h"

#include "Common/Community/ShareMethod.h"
#include "Common/SuperVC.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanViewController.h"
#include "Network/X_Net.h"

namespace KeFuOpener {

namespace {

void openChat(QObject *context, bool silentWhileLoggedOut)
{
    auto *net = new X_Net(context);
    net->completion = [silentWhileLoggedOut](const QVariant &data, bool, bool networkError) {
        // The client has said "网络异常" itself.
        if (networkError)
            return;
        // Only the contacts list counts: a refusal or an unreadable reply opens no chat.
        const bool offered = data.typeId() == QMetaType::QVariantList && !data.toList().isEmpty();
        // Read when the reply arrives, not when the request is sent, so a login completed in
        // between counts.
        const bool loggedIn = Kit::defaults().integerForKey(QStringLiteral("KeFuStats")) == 1;
        // Contacts with a login open the chat. Contacts without one give the notice from open()
        // and silence from openFromMenu(). Without contacts, both give the notice.
        if (offered && loggedIn)
            SuperVC::open<BaiChuanViewController>();
        else if (offered && silentWhileLoggedOut)
            return;
        else
            Kit::Toast::show(QStringLiteral("客服忙，请稍候再试"));
    };
    net->RequestData(146, { { QStringLiteral("key"), QStringLiteral("ServiceCall") } });
}

} // namespace

void open(QObject *context)
{
    openChat(context, false);
}

void openFromMenu(QObject *context)
{
    openChat(context, true);
}

} // namespace KeFuOpener
