/*
 * Sets up its own title and back button first, then clears the unread count and opens the
 * conversation with itself as host.
 */
#include "Messages/BaiChuanViewController.h"

#include "Common/Singleton.h"
#include "Kit/NotificationCenter.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/ReceiveMessage.h"

void BaiChuanViewController::viewDidLoad()
{
    ShareVC::viewDidLoad();
    setBackgroundColor(Qt::white);
    // The page's own way back, for when no conversation covers it.
    setTitleName(QStringLiteral("客服"));
    setIsBackBtn(true);
    // Zeroed before the notification is posted, so that observers reading the count find 0.
    Kit::defaults().setObject(0, QStringLiteral("LiXianCount"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
    const QString seller = Singleton::shareInstance()->sellerIdText();
    // Passing the page itself lets VCBack() dismiss it together with the conversation.
    BaiChuanKeFu::sharedInstance().openKeFu(seller, QString(), this);
    ReceiveMessage::setAllMessageRead(seller);
}
