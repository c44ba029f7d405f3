/*
 * Shows the outside accounts and runs the binding of one. loadDataFromNet fetches the states with
 * request 93 and fills DataSource, from which the table draws its cells. A cell's switch leads
 * through goAuth to a login or to an install alert; bindWith starts the login, and on success
 * sendBinding sends the account with the stored phone and password, again as request 93. Reloading
 * the table also turns the switches back to off, so the paths that end without a binding reload
 * too.
 */
#include "Account/AccreditView.h"

#include "Account/AccountReply.h"
#include "Account/AccreditCell.h"
#include "Account/AccreditRules.h"
#include "Account/LoginStore.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/WeChatInstallAlert.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Platform/ShareLoginClient.h"

#include <QDesktopServices>
#include <QUrl>

using Platform::SharePlatform;

AccreditView::AccreditView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(QStringLiteral("第三方账号授权"));
    AVTableView = new Kit::TableView(QRectF(0, 80, Kit::Screen::width(), Kit::Screen::height()));
    AVTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    AVTableView->setDataSource(this);
    AVTableView->setDelegate(this);
    addSubview(AVTableView);
    loadDataFromNet();
}

void AccreditView::loadDataFromNet()
{
    const auto seller = Singleton::shareInstance()->sellerInfo;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // A failed reply leaves the previous rows in place. The table is reloaded in either case,
        // because that refills the cells and resets a switch the user has turned on.
        if (auto rows = AccreditRules::rowsFromReply(data))
            DataSource = *rows;
        AVTableView->reloadData();
    };
    net->RequestData(93,
                     { { QStringLiteral("sellerAction"), QStringLiteral("seller_get_auth") },
                       { QStringLiteral("seller_id"), seller ? seller->seller_id : QVariant() } });
}

int AccreditView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double AccreditView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return heightForRow;
}

Kit::TableViewCell *AccreditView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                        const Kit::IndexPath &indexPath)
{
    auto *cell = qobject_cast<AccreditCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell")));
    if (!cell)
        cell = new AccreditCell(QStringLiteral("cell"));
    // QList::value gives a null pointer for a row outside the list instead of failing, and the
    // cell accepts null.
    cell->fillcellWithmodel(DataSource.value(indexPath.row));
    // Set again on each call, since a dequeued cell and a new one both pass through here.
    cell->GoAuthBlock = [this](const std::shared_ptr<AccreditInfo> &info) { goAuth(info); };
    return cell;
}

void AccreditView::goAuth(const std::shared_ptr<AccreditInfo> &info)
{
    if (!info)
        return;
    // The row carries no kind of its own, so its displayed name decides which login runs; an
    // unknown name does nothing.
    const auto kind = AccreditRules::kindForName(info->name);
    if (!kind)
        return;
    Platform::ShareLoginClient &client = Platform::ShareLoginClient::instance();
    // QQ and WeChat log in through their installed apps, so a missing one leads to a download
    // alert. Weibo goes straight to its login without that check.
    switch (*kind) {
    case AccreditRules::Kind::QQ:
        if (client.isQQInstalled()) {
            loginWithQQ();
        } else {
            auto *alert = new Kit::AlertView(
                QStringLiteral("提示"), QStringLiteral("您还没有去安装QQ客户端，是否现在去下载?"),
                this, QStringLiteral("取消"), { QStringLiteral("现在下载") });
            // The tag lets clickedButtonAtIndex tell this alert from the WeChat one, as both
            // report to this page.
            alert->setTag(QQAlertTag);
            alert->show();
        }
        break;
    case AccreditRules::Kind::WeChat:
        if (client.isWeChatInstalled()) {
            loginWithWeiXin();
        } else {
            WeChatInstallAlert::show(this);
        }
        break;
    case AccreditRules::Kind::Weibo:
        loginWithSina();
        break;
    }
}

void AccreditView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // Comes before the button check so that cancelling also reloads the table and puts the tapped
    // switch back to off.
    loadDataFromNet();
    if (buttonIndex != 1)
        return;
    // Any alert without the QQ tag is handed to WeChatInstallAlert, so a further alert on this
    // page needs its own tag and branch here.
    if (alertView->tag() == QQAlertTag)
        QDesktopServices::openUrl(
            QUrl(QStringLiteral("itms-apps://itunes.apple.com/app/id444934666")));
    else
        WeChatInstallAlert::handle(alertView, buttonIndex);
}

void AccreditView::loginWithWeiXin()
{
    bindWith(int(SharePlatform::WechatSession));
}

void AccreditView::loginWithQQ()
{
    bindWith(int(SharePlatform::QQ));
}

void AccreditView::loginWithSina()
{
    bindWith(int(SharePlatform::Sina));
}

// Shared by the three login methods. The platform comes as an int, because the header does not
// declare SharePlatform, and is cast back here. The login reports later through the callback; the
// reload after the call does not wait for it, so the switch is reset while the login is still
// open.
void AccreditView::bindWith(int platform)
{
    Platform::ShareLoginClient::instance().login(
        SharePlatform(platform), this, [this, platform](int code) {
            // A cancelled or failed login sends nothing and just reloads the states.
            if (code == Platform::ShareLoginClient::Success)
                sendBinding(platform);
            loadDataFromNet();
        });
    loadDataFromNet();
}

void AccreditView::sendBinding(int platform)
{
    const auto account = Platform::ShareLoginClient::instance().account(SharePlatform(platform));
    if (!account)
        return;
    const QString mobile = LoginStore::text(QStringLiteral("mall_phone"));
    const QString md5 = LoginStore::md5Password();
    // The server finds the mall account by its phone and password: without them no binding.
    if (!AccreditRules::canBind(mobile, md5)) {
        Kit::Toast::show(QStringLiteral("请使用手机号和密码登录后再授权"));
        return;
    }
    // WeChat is the fallback for whatever is neither QQ nor Sina, so a new platform needs its own
    // branch here.
    const AccreditRules::Kind kind = platform == int(SharePlatform::QQ) ? AccreditRules::Kind::QQ
        : platform == int(SharePlatform::Sina)                          ? AccreditRules::Kind::Weibo
                                               : AccreditRules::Kind::WeChat;
    auto *net = new X_Net(this);
    // The callback captures nothing and so touches no member of the page. A request that failed,
    // or a reply that is no object, ends silently; otherwise the toast shows success or the
    // server's own message.
    net->completion = [](const QVariant &data, bool succ, bool) {
        if (!succ || !AccountReply::isObject(data))
            return;
        Kit::Toast::show(AccountReply::isSuccessCode(data) ? QStringLiteral("授权成功")
                                                           : AccountReply::message(data));
    };
    net->RequestData(93, AccreditRules::bindingParams(kind, *account, mobile, md5));
}
