/*
 * Shows the settings list with the log-out button below it and carries out what each row stands
 * for. The cache folder is measured and cleared on worker threads, and future watchers bring the
 * results back to the page. Clearing the cache or the messages first asks through an alert, whose
 * tag tells the shared handler which question was answered. Logging out clears the account's local
 * state and opens the login page, whose callback either reports a new login or brings the guest
 * back.
 */
#include "Account/SystemSettingView.h"

#include "Account/AboutOur.h"
#include "Account/LogOutRules.h"
#include "Account/LoginStore.h"
#include "Account/LoginView.h"
#include "Account/SettingsCache.h"
#include "Account/SuggestView.h"
#include "Account/UseHelpView.h"
#include "Cart/ShoppingCartInfo.h"
#include "Common/AppRating.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/AppBadge.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Paths.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/CustomServiceNavigation.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/PushSettingView.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/SingleSocketInstance.h"
#include "Network/X_Net.h"
#include "Platform/PushClient.h"

#include <QDesktopServices>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The position in this list is the row number that cellForRowAtIndexPath and
// didSelectRowAtIndexPath test: 0 carries the switch, 2 the cache size, 3 the messages. Inserting
// or moving an entry means changing the numbers in both methods too.
const QStringList kRows { QStringLiteral("签到提醒"),   QStringLiteral("推送设置"),
                          QStringLiteral("清除缓存"),   QStringLiteral("清除消息"),
                          QStringLiteral("使用帮助"),   QStringLiteral("改进建议"),
                          QStringLiteral("给我们评分"), QStringLiteral("客服电话"),
                          QStringLiteral("关于我们") };



} // namespace

SystemSettingView::SystemSettingView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(QStringLiteral("系统设置"));
    for (const QString &row : kRows)
        dataArray.append(row);

    const double top = topImageView->frame().bottom();
    SSTableView = new Kit::TableView(QRectF(0, top, W, H - 120), Kit::TableViewStyle::Grouped);
    SSTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    SSTableView->setShowsVerticalScrollIndicator(false);
    SSTableView->setRowHeight(46);
    SSTableView->setDataSource(this);
    SSTableView->setDelegate(this);
    addSubview(SSTableView);

    // Placed from the bottom of the screen: on a height of 800 it covers 750 to 790 and leaves a
    // margin of 10.
    m_logout = new Kit::Button(QRectF(40, H - 50, W - 80, 40));
    m_logout->setTitle(QStringLiteral("退出登录"));
    m_logout->setTitleColor(Qt::white);
    m_logout->titleLabel()->setFont(Kit::boldSystemFont(20));
    m_logout->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    m_logout->setCornerRadius(10);
    m_logout->addTarget(this, [this] { BtnClicked(); });
    addSubview(m_logout);

    SSTableView->reloadData();
}

int SystemSettingView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataArray.size());
}

Kit::TableViewCell *SystemSettingView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                             const Kit::IndexPath &indexPath)
{
    const int row = indexPath.row;
    // Nine rows, each with its own look: one cell per row.
    const QString identifier = QStringLiteral("SystemSettingCell%1").arg(row);
    // The identifier holds the row number, so a cell found here was built for this very row and
    // its labels and switch are still right. Only the cache size can have changed since, so it is
    // measured again.
    if (auto *cell = tableView->dequeueReusableCellWithIdentifier(identifier)) {
        if (row == 2)
            showCacheSize();
        return cell;
    }
    const double W = Kit::Screen::width();
    auto *cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::Gray);
    auto *title = new Kit::Label(QRectF(15, 8, 100, 30));
    title->setFont(Kit::systemFont(20));
    title->setTextColor(Qt::black);
    title->setText(dataArray.value(row).toString());
    cell->contentView()->addSubview(title);

    if (row == 0) {
        auto *hint = new Kit::Label(QRectF(105, 13, 100, 20));
        hint->setFont(Kit::systemFont(10));
        hint->setTextColor(Kit::RGBColor(116, 116, 116));
        hint->setText(QStringLiteral("(每日10点提醒)"));
        cell->contentView()->addSubview(hint);
        auto *sw = new Kit::Switch(QRectF(W - 65, 10.5, 60, 25));
        // Only a stored value that reads as 1 turns the switch on; any other value shows it off.
        sw->setOn(LoginStore::integerValue(Kit::defaults().objectForKey(QStringLiteral("QDStats")))
                  == 1);
        sw->addTarget(
            this, [this, sw] { switchAction(sw); }, Kit::ControlEvent::ValueChanged);
        cell->contentView()->addSubview(sw);
        m_switch = sw;
    } else if (row == 2) {
        auto *value = new Kit::Label(QRectF(W - 200, 13, 190, 20));
        value->setTextAlignment(Qt::AlignRight);
        value->setTextColor(Qt::blue);
        value->setFont(Kit::systemFont(12));
        cell->contentView()->addSubview(value);
        // The label has no text until the background count ends and showCacheSize() fills it in.
        CacheLab = value;
        showCacheSize();
    }
    // The arrow marks rows that lead to another page or to the store. The switch, cache and
    // message rows do their work from this page and get none.
    if (row != 0 && row != 2 && row != 3)
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

// Adds up the folder's size on a worker thread, since walking many files would block the
// interface. The worker gets its own copy of the path and never touches the page. The handler is
// connected before setFuture() so that a count that ends at once is not missed. If the page is
// destroyed meanwhile, its watcher goes with it and the result is dropped.
void SystemSettingView::showCacheSize()
{
    const QString folder = Kit::Paths::cachesFolder();
    auto *watcher = new QFutureWatcher<qint64>(this);
    connect(watcher, &QFutureWatcher<qint64>::finished, this, [this, watcher] {
        // CacheLab is a QPointer and turns null when the label is destroyed, which can happen
        // while the count runs.
        if (CacheLab)
            CacheLab->setText(SettingsCache::sizeText(watcher->result()));
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([folder] { return SettingsCache::folderSize(folder); }));
}

qint64 SystemSettingView::fileSizeAtPath(const QString &path)
{
    return SettingsCache::fileSizeAtPath(path);
}

void SystemSettingView::switchAction(Kit::Switch *sender)
{
    // Stored as the number 1 or 0, because the cell builder compares the stored value with 1.
    Kit::defaults().setObject(sender->isOn() ? 1 : 0, QStringLiteral("QDStats"));
}

void SystemSettingView::openPage(ShareView *page)
{
    page->present(ShareMethod::getRootView());
}

// Both questions come back to the same clickedButtonAtIndex, so the tag is what tells them apart.
// It must be set before the alert is shown.
void SystemSettingView::ask(const QString &message, int tag)
{
    auto *alert = new Kit::AlertView(QStringLiteral("提示"), message, this, QStringLiteral("取消"),
                                     { QStringLiteral("好") });
    alert->setTag(tag);
    alert->show();
}

void SystemSettingView::didSelectRowAtIndexPath(Kit::TableView *tableView,
                                                const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const QRectF full = Kit::Screen::bounds();
    // Row 0 has no case of its own: a tap on it only clears the highlight, and the reminder
    // changes through its switch.
    switch (indexPath.row) {
    case 1:
        openPage(new PushSettingView(full, 1));
        break;
    case 2:
        ask(QStringLiteral("是否要清理全部缓存"), CacheAlertTag);
        break;
    case 3:
        ask(QStringLiteral("是否要清理全部消息吗"), MessageAlertTag);
        break;
    case 4:
        openPage(new UseHelpView(full, 1));
        break;
    case 5:
        openPage(new SuggestView(full, 1));
        break;
    case 6: {
        // Only Tovima and Lunebra are in the store.
        const QUrl link = AppRating::storeLink();
        if (link.isValid())
            QDesktopServices::openUrl(link);
        break;
    }
    case 7:
        openPage(new CustomServiceNavigation(full, 1));
        break;
    case 8:
        openPage(new AboutOur(full, 1));
        break;
    default:
        break;
    }
}

void SystemSettingView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // Index 1 is the confirming button; the cancel button and any other index leave everything as
    // it was.
    if (buttonIndex != 1)
        return;
    if (alertView->tag() == CacheAlertTag)
        clearCache();
    else if (alertView->tag() == MessageAlertTag)
        clearMessages();
}

// Removes the folder's contents in the background in the same way as showCacheSize(). The worker's
// answer goes to clearCachSuccess(), which runs on the page's thread and may therefore change the
// label and show a toast.
void SystemSettingView::clearCache()
{
    const QString folder = Kit::Paths::cachesFolder();
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        clearCachSuccess(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([folder] { return SettingsCache::clearFolder(folder); }));
}

void SystemSettingView::clearCachSuccess(bool cleared)
{
    if (cleared) {
        // After a full clearing the size is known to be zero, so the folder is not walked again.
        if (CacheLab)
            CacheLab->setText(SettingsCache::sizeText(0));
        Kit::Toast::show(QStringLiteral("清理缓存成功"));
        return;
    }
    // What could not be removed is still there: show its size.
    showCacheSize();
    Kit::Toast::show(QStringLiteral("清理缓存失败"));
}

void SystemSettingView::clearMessages()
{
    const QString seller = Singleton::shareInstance()->sellerIdText();
    // A first run may not have made the tables yet; an absent table holds no messages.
    MessageBaseInfo::createDataTable();
    ReceiveMessage::createDataTable();
    // Both deletions run before their results are joined. Written as one && expression, a failure
    // of the first would skip the second and leave the chats in place.
    const bool pushes = MessageBaseInfo::clearMessage(seller);
    const bool chats = ReceiveMessage::clearMessage(seller);
    Kit::Toast::show(pushes && chats ? QStringLiteral("清理消息成功")
                                     : QStringLiteral("清理消息失败"));
}

// Takes the account off the device first and opens the login page afterwards, so that page starts
// from the logged-out state. This page stays underneath until the login page reports its result,
// and is removed then.
void SystemSettingView::BtnClicked()
{
    BaiChuanKeFu::sharedInstance().exampleLogout();
    Kit::AppBadge::setApplicationIconBadgeNumber(0);
    Platform::PushClient::instance().setBadge(0);
    Platform::PushClient::instance().setAlias(QString());
    LogOutRules::clearStoredLogin();
    // The summary object is shared, so blanking its id in place also reaches code that holds the
    // same pointer. The object itself stays until another summary replaces it.
    if (const auto seller = Singleton::shareInstance()->sellerInfo)
        seller->seller_id = QVariant();
    SingleSocketInstance::sharedInstance().cutOffSocket();
    // The table is created before it is read, so a device without one does not make getAll() query
    // a missing table. The lines are then deleted one by one by their id.
    ShoppingCartInfo::createTable();
    for (const ShoppingCartInfo &line : ShoppingCartInfo::getAll())
        ShoppingCartInfo::deleteBYID(line.gouWuCheId);
    // Posted after the seller id and the cart are cleared, so an observer that reads them at once
    // sees the logged-out state.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("isupdateinfo"));

    Kit::View *root = ShareMethod::getRootView();
    auto *login = new LoginView(Kit::Screen::bounds(), 0);
    // The login page can outlive this one, so the callback holds a guarded pointer and tests it
    // before use. BackReLogin() is static and runs even when the page is gone.
    QPointer<SystemSettingView> self(this);
    // Result 0 means the login page was left without a login: observers get "LoginFail" and the
    // guest login starts. Result 1 is a login and runs ReloginBlock, if one is set and the page
    // still exists. Any other result only removes this page.
    login->setLoginViewBackBlock([self](int result) {
        if (result == 0) {
            Kit::NotificationCenter::defaultCenter().postNotificationName(
                QStringLiteral("LoginFail"));
            BackReLogin();
        } else if (result == 1 && self && self->ReloginBlock) {
            self->ReloginBlock(1);
        }
        if (self)
            self->removeFromSuperview();
    });
    login->present(root);

    // Only a Kit::View carries the tag, so other widgets give a null cast and are passed over.
    for (QWidget *child : root->subviews()) {
        auto *view = qobject_cast<Kit::View *>(child);
        if (view && view->tag() == CartPageTag)
            view->removeFromSuperview();
    }
}

// The guest login is stored first because the request below reads "Sellerid" from the defaults.
// Called later, it would ask for whatever id was there before.
void SystemSettingView::BackReLogin()
{
    LogOutRules::storeGuestLogin();
    // The page is gone by the time the reply comes: the guest's summary belongs to the process.
    auto *net = new X_Net(Singleton::shareInstance());
    // Captures nothing, so it can run at any time after the settings page is destroyed.
    net->completion = [](const QVariant &data, bool succ, bool) {
        // value() gives a null pointer when the reply holds some other type, so the test below
        // also covers a reply that is not a summary. In that case the current summary is left
        // alone.
        const auto seller = data.value<std::shared_ptr<MineInfo>>();
        if (!succ || !seller)
            return;
        Singleton::shareInstance()->sellerInfo = seller;
        Kit::defaults().setObject(seller->mobile, QStringLiteral("mall_phone"));
        // Comes last, when the guest's summary and phone are already in place.
        baiChuanLogin();
    };
    net->RequestData(
        52,
        { { QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info") },
          { QStringLiteral("seller_id"), Kit::defaults().objectForKey(QStringLiteral("Sellerid")) } });
}

void SystemSettingView::baiChuanLogin()
{
    LoginView::baiChuanLogin();
}
