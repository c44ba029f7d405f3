/*
 * Shows the seller's withdrawal account as a table with one row, and either hands that account
 * back or binds a WeChat account. openWith sets the data and the delegate, then loads the row. A
 * tap with accounts present passes the row to the delegate and closes the page; without accounts
 * it runs the WeChat login, then sendBinding, which replaces the row once the server agrees.
 * `rows` and m_rowHasName belong together and change together, since the cell needs both to choose
 * its text.
 */
#include "Wallet/DepositAccountView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/WeChatInstallAlert.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Platform/ShareLoginClient.h"
#include "Wallet/WalletViews.h"

using Platform::SharePlatform;

namespace {

// Stands in the table until an account is loaded or bound, so there is always a row to tap for
// binding.
std::shared_ptr<acountInfo> placeholderAccount()
{
    auto row = std::make_shared<acountInfo>();
    row->type = acountInfo::WeChatType;
    row->name = QStringLiteral("未绑定");
    return row;
}

} // namespace

DepositAccountView::DepositAccountView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    auto *backBtn = new Kit::Button(QRectF(5, 5, 30, 30));
    backBtn->setImage(QStringLiteral("ic_menu_back"));
    backBtn->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backBtn);
    setTitleName(QStringLiteral("提现账户"));
    setBackgroundColor(Qt::white);
    // Set before the table gets its data source, so the table finds a row from the first time it
    // asks.
    rows = { placeholderAccount() };
    const double top = topImageView->frame().bottom();
    DATableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top),
                                     Kit::TableViewStyle::Grouped);
    DATableView->setShowsVerticalScrollIndicator(false);
    DATableView->setDataSource(this);
    DATableView->setDelegate(this);
    addSubview(DATableView);
    loadAndRefreshData();
}

DepositAccountView *DepositAccountView::openWith(const std::shared_ptr<AcountsInfo> &info,
                                                 DepositAccountViewDelegate *delegate)
{
    auto *page = new DepositAccountView(Kit::Screen::bounds(), 1);
    page->setAcountsInfo(info);
    page->setDelegate(delegate);
    // Loads again because the constructor ran before the data was set; without this call the row
    // would stay the placeholder.
    page->loadAndRefreshData();
    page->present();
    return page;
}

void DepositAccountView::setDelegate(DepositAccountViewDelegate *d)
{
    m_delegate = d;
    // Null when the delegate is no QObject, which is allowed; didSelectRowAtIndexPath tells the
    // two kinds apart.
    m_delegateObject = dynamic_cast<QObject *>(d);
}

void DepositAccountView::loadAndRefreshData()
{
    if (!acountsInfo)
        return;
    // The last entry that forms an account is the one shown.
    for (const QVariant &entry : std::as_const(acountsInfo->acount)) {
        // Entries that form no account are skipped. If none does, `rows` keeps what it held, which
        // at first is the placeholder.
        if (auto account = AcountsInfo::account(entry)) {
            rows = { account };
            // Read from the raw entry, because an empty name and a missing one look the same in
            // the account's text.
            m_rowHasName = !entry.toMap().value(QStringLiteral("name")).isNull();
        }
    }
    DATableView->reloadData();
}

int DepositAccountView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(rows.size());
}

double DepositAccountView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Room for the 60-point picture with 10 points above and below it.
    return 80;
}

Kit::TableViewCell *DepositAccountView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                              const Kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("DepositAccountView");
    auto *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    // The picture and title are the same for each row, so they are set only when the cell is made;
    // the name is found by its tag and written on each call, or a reused cell would show an old
    // one.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::Gray);
        auto *image = new Kit::ImageView(QRectF(10, 10, 60, 60));
        image->setTag(ImageTag);
        image->setImageNamed(QStringLiteral("xx_dd_2"));
        cell->contentView()->addSubview(image);
        auto *title = new Kit::Label(QRectF(80, 15, 200, 25));
        title->setTag(TitleTag);
        title->setFont(Kit::systemFont(18));
        title->setText(QStringLiteral("我的微信"));
        cell->contentView()->addSubview(title);
        auto *name = new Kit::Label(QRectF(80, 45, 200, 20));
        name->setTag(NameTag);
        name->setFont(Kit::systemFont(12));
        name->setTextColor(Kit::RGBColor(116, 116, 116));
        cell->contentView()->addSubview(name);
    }
    // An index out of range gives a null pointer here, not an error.
    const auto row = rows.value(indexPath.row);
    if (auto *name = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(NameTag))) {
        // An empty name reads as unbound; a missing one shows nothing.
        const QString text = row ? row->name : QString();
        // With a "name" of "" the row reads "未绑定"; with no "name" at all it stays blank.
        name->setText(m_rowHasName && text.isEmpty() ? QStringLiteral("未绑定") : text);
    }
    return cell;
}

void DepositAccountView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // Asks the loaded data and not `rows`, which holds at least the placeholder and so cannot tell
    // whether an account exists.
    if (acountsInfo && !acountsInfo->acount.isEmpty()) {
        const auto row = rows.value(indexPath.row);
        if (m_delegate && (m_delegateObject || !dynamic_cast<QObject *>(m_delegate)) && row)
            m_delegate->didClick(row);
        back();
        return;
    }
    if (Platform::ShareLoginClient::instance().isWeChatInstalled())
        loginWithWeiXin();
    else
        WeChatInstallAlert::show(this);
}

void DepositAccountView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // The alert comes from didSelectRowAtIndexPath when WeChat is not installed; its answer is
    // left to the helper that showed it.
    WeChatInstallAlert::handle(alertView, buttonIndex);
}

void DepositAccountView::loginWithWeiXin()
{
    // One binding at a time: a second tap while the login or its request runs does nothing.
    m_binding.run([this](OneAction::Done done) {
        // Each way out has to call `done` once the login has answered. Success passes it on to
        // sendBinding, since the request is still part of the same action; any other code ends it
        // here.
        Platform::ShareLoginClient::instance().login(SharePlatform::WechatSession, this, [this, done](int code) {
            // The login client may keep this block: the action ends here or with the request.
            if (code == Platform::ShareLoginClient::Success)
                sendBinding(done);
            else
                done();
        });
    });
}

void DepositAccountView::sendBinding(const OneAction::Done &done)
{
    // Read only after a successful login; if the client still has no account there is nothing to
    // send, and the action is released for another try.
    const auto account = Platform::ShareLoginClient::instance().account(SharePlatform::WechatSession);
    if (!account) {
        done();
        return;
    }
    const QVariant sellerId = Singleton::shareInstance()->sellerId();
    auto *net = new X_Net(this);
    // The block takes its own copy of the account and the seller id, so the row shown later
    // matches what was sent even if the client's account has changed by then.
    net->completion = [this, account = *account, sellerId, done](const QVariant &data, bool succ, bool) {
        // Called before the reply is looked at, so the early returns below cannot leave the
        // binding blocked.
        done();
        const QVariantMap reply = data.toMap();
        // A failed or empty reply shows nothing and leaves the row as it was; only a refusal with
        // a code brings up the server's message.
        if (!succ || reply.isEmpty())
            return;
        if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
            return;
        }
        Kit::Toast::show(QStringLiteral("绑定成功"));
        auto bound = std::make_shared<acountInfo>();
        bound->type = acountInfo::WeChatType;
        bound->name = account.userName;
        bound->keyid = account.unionId;
        // toInt gives 0 for an id that is not a number.
        bound->user_id = sellerId.toInt();
        // The row is built from the login's account because the reply is used only for its code
        // and message. acountsInfo is not touched, so the new account lives in this page's row
        // alone.
        rows = { bound };
        m_rowHasName = true;
        DATableView->reloadData();
    };
    net->RequestData(122, { { QStringLiteral("sellerAction"), QStringLiteral("set_seller_weixin") },
                            { QStringLiteral("user_id"), sellerId },
                            { QStringLiteral("sex"), QString() },
                            { QStringLiteral("nickname"), ShareMethod::encodeToPercentEscapeString(account->userName) },
                            { QStringLiteral("province"), QString() },
                            { QStringLiteral("wx_openid"), account->openId },
                            { QStringLiteral("headimgurl"), account->iconURL },
                            { QStringLiteral("wx_unionid"), account->unionId },
                            { QStringLiteral("city"), QString() },
                            { QStringLiteral("wx_auth"), QString() } });
}

void DepositAccountView::ViewBack()
{
    // No status bar is drawn here; the close is the page base's slide to the right.
    back();
}
