/*
 * Shows a shop's goods in a page's table, page by page, and lets rows be shared, opened for
 * pricing or, through the owner's callbacks, edited and dragged. loadAndRefreshData starts the
 * list and builds the share panel; pulling the header or footer sends further loads. Each load
 * carries a ticket from data through sendList, and data decides on the reply what happens to the
 * rows. A share runs apart from that, from a notification through a link request to the panel.
 */
#include "Shop/Shelf/ShopGoodsListPart.h"

#include "Account/ShopLinkRule.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Money.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShareView.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Common/Models/MineInfo.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Network/X_Net.h"
#include "Shop/Shelf/PutawayView.h"
#include "Shop/Shelf/ShopManageViewCell.h"

// Wires the table but requests nothing: the list starts with loadAndRefreshData or a pull.
ShopGoodsListPart::ShopGoodsListPart(ShareView *page, const QRectF &tableFrame, const QString &keyword)
    : QObject(page)
    , KeyWord(keyword)
    , m_page(page)
{
    table = new Kit::TableView(tableFrame, Kit::TableViewStyle::Plain, page);
    table->setShowsVerticalScrollIndicator(false);
    table->setSeparatorInset({ 0, 0, 0, 0 });
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setTableFooterView(new Kit::View(QRectF(0, 0, tableFrame.width(), 0)));
    // One identifier per cell layout, so that a reused cell has the layout its row asks for in
    // cellForRowAtIndexPath.
    for (bool special : { false, true })
        table->registerCellFactory(ShopManageViewCell::identifierFor(special), [special](const QString &id) {
            return new ShopManageViewCell(Kit::TableViewCellStyle::Default, special, id);
        });
    table->setDataSource(this);
    table->setDelegate(this);
    table->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    table->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    table->show();

    auto &center = Kit::NotificationCenter::defaultCenter();
    // PutawayView posts this after saving prices, so the list starts over from page 1.
    center.addObserver(this, QStringLiteral("GoodsReloadTable"),
                       [this](const Kit::Notification &) { loadAndRefreshData(); });
    center.addObserver(this, QStringLiteral("ShowShareView"), [this](const Kit::Notification &note) {
        const QVariant info = note.userInfo.value(QStringLiteral("Info"));
        if (info.canConvert<std::shared_ptr<ShopInfo>>())
            ShowShareView(info.value<std::shared_ptr<ShopInfo>>());
    });
}

std::shared_ptr<ShopInfo> ShopGoodsListPart::goodsAt(int row) const
{
    return row >= 0 && row < data.m_dataArray.size() ? data.m_dataArray.at(row) : nullptr;
}

void ShopGoodsListPart::loadAndRefreshData()
{
    sendList(data.reload(ShopGoodsListData::Load::First));
    if (!m_page)
        return;
    // A reload takes a panel that is up down with it, so that no cover is left without one.
    if (shareView)
        shareView->deleteLater();
    // No panel is passed, since the old one is already queued for deletion; just its mask comes
    // down here.
    SharePanelSlide::hide(nullptr, submitView, SharePanelSlide::MaskRemoval::AtOnce);
    const QRectF screen = Kit::Screen::bounds();
    // The panel is built anew for each of these reloads and waits below the screen's bottom edge
    // until ShowShareView slides it in.
    auto *panel = new ShopAndGoodsShareView(
        QRectF(0, screen.height() + SharePanelSlide::kPanelHeight, screen.width(), SharePanelSlide::kPanelHeight));
    QPointer<ShopGoodsListPart> self(this);
    panel->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->HideShareView();
    };
    m_page->addSubview(panel);
    shareView = panel;
}

void ShopGoodsListPart::refreshViewBeginRefreshing(bool pullDown)
{
    sendList(pullDown ? data.reload(ShopGoodsListData::Load::PullDown) : data.loadMore());
}

void ShopGoodsListPart::sendList(const ShopGoodsListData::Ticket &ticket)
{
    auto *net = new X_Net(this);
    net->showLoading = ticket.load == ShopGoodsListData::Load::First;
    // The ticket is copied into the closure, so the reply is matched with the load that sent it,
    // not with the latest one.
    net->completion = [this, ticket](const QVariant &reply, bool succ, bool) {
        const ShopInfoList goods = reply.value<ShopInfoList>();
        // Must come before any change to the table or the refresh views: a stale reply leaves them
        // to the reply of the newer reload.
        const auto outcome = data.receive(ticket, goods, succ);
        if (outcome == ShopGoodsListData::Outcome::Stale)
            return;
        if (outcome != ShopGoodsListData::Outcome::Kept)
            table->reloadData();
        if (auto *header = table->refreshHeader(); header && header->isRefreshing())
            header->endRefreshing();
        // Runs for any current reply, not just a load-more's. If a reload overtakes a load-more,
        // the load-more's reply is stale and the reload's own reply is what ends the footer.
        if (auto *footer = table->refreshFooter()) {
            if (outcome == ShopGoodsListData::Outcome::NoMore)
                footer->endRefreshingWithNoMoreData();
            else if (footer->isRefreshing())
                footer->endRefreshing();
        }
        if (listChanged && outcome != ShopGoodsListData::Outcome::Kept)
            listChanged(outcome);
    };
    ++requestCount;
    // dataFrom is a page number, not a row offset: 1 for a reload, then 2 and 3 with the
    // load-mores after it.
    net->RequestData(25, { { QStringLiteral("goodAction"), QStringLiteral("getgood_seller") },
                           { QStringLiteral("state"), state },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("dataFrom"), ticket.page },
                           { QStringLiteral("dataLength"), ShopGoodsListData::dataLength },
                           { QStringLiteral("keyword"), KeyWord } });
}

// The request belongs to context, so the link is dropped when context is destroyed first. linked
// runs for a usable address and otherwise not at all, so a caller must not wait for it.
void ShopGoodsListPart::askGoodsLink(QObject *context, qint64 goodsId,
                                     std::function<void(const QString &link)> linked)
{
    auto *net = new X_Net(context);
    net->completion = [goodsId, linked](const QVariant &reply, bool, bool) {
        // Only a configured web address is one; a refusal's reply object or a broken text is none.
        if (reply.typeId() != QMetaType::QString || !Kit::WebAddress::isWebAddress(reply.toString()))
            return;
        const QString configured = reply.toString();
        linked(ShopLinkRule::goodsLink(configured, goodsId,
                                       Kit::defaults().integerForKey(QStringLiteral("ShowShopLogo")),
                                       Singleton::shareInstance()->sellerIdText()));
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("shop_producturl") } });
}

QString ShopGoodsListPart::shareText(const ShopInfo &info)
{
    // A min_sell that does not parse counts as a default Money. Name and price go to one arg call,
    // which fills both places in a single pass, so a %2 inside a goods name stays as it is.
    const Money lowest = Money::fromText(info.min_sell).value_or(Money());
    return info.zis_special_price ? QStringLiteral("%1\n特价：￥%2").arg(info.name, lowest.toString())
                                  : QStringLiteral("%1\n￥%2").arg(info.name, lowest.toString());
}

void ShopGoodsListPart::ShowShareView(const std::shared_ptr<ShopInfo> &info)
{
    if (!info)
        return;
    askGoodsLink(this, info->m_id, [this, info](const QString &link) {
        // Tested when the link comes, not when it was asked for: the panel or the page may have
        // gone meanwhile.
        if (!shareView || !m_page)
            return;
        shareView->url = link;
        shareView->IMGUrl = info->img;
        shareView->Name = shareText(*info);
        // The same panel can serve one goods after another, so a path left from an earlier one has
        // to go.
        shareView->PathIMG.clear();
        const auto seller = Singleton::shareInstance()->sellerInfo;
        shareView->title = seller ? seller->shop_name : QString();
        shareView->FromShop = false;
        const QRectF screen = Kit::Screen::bounds();
        submitView = SharePanelSlide::show(
            shareView, m_page, QRectF(0, 20, screen.width(), screen.height() - SharePanelSlide::kPanelHeight), this,
            [this] { HideShareView(); }, submitView);
    });
}

void ShopGoodsListPart::HideShareView()
{
    SharePanelSlide::hide(shareView, submitView, SharePanelSlide::MaskRemoval::AtOnce);
}

int ShopGoodsListPart::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(data.m_dataArray.size());
}

Kit::TableViewCell *ShopGoodsListPart::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                             const Kit::IndexPath &indexPath)
{
    const auto info = goodsAt(indexPath.row);
    // Must be the same test as in heightForRowAtIndexPath, or a cell would be laid out at the
    // other kind's height. A null info counts as plain.
    const bool special = info && ShopManageViewCell::isSpecial(*info);
    auto *cell = static_cast<ShopManageViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(ShopManageViewCell::identifierFor(special), indexPath));
    cell->setInfo(info, state);
    return cell;
}

double ShopGoodsListPart::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const auto info = goodsAt(indexPath.row);
    return info && ShopManageViewCell::isSpecial(*info) ? ShopManageViewCell::specialHeight
                                                        : ShopManageViewCell::plainHeight;
}

bool ShopGoodsListPart::canEditRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Only the page with an edit mode shows the selection marks.
    return bool(editTap);
}

bool ShopGoodsListPart::canMoveRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // Row 0 cannot be picked up, yet a drop onto it is passed on by moveRowAtIndexPath.
    return dragged && indexPath.row > 0;
}

void ShopGoodsListPart::moveRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &from, const Kit::IndexPath &to)
{
    // The list is not reordered here: the handler has to move the entry in data, or the next fill
    // of the rows shows the old order.
    if (dragged)
        dragged(from.row, to.row);
}

Kit::TableViewCellEditingStyle ShopGoodsListPart::editingStyleForRowAtIndexPath(Kit::TableView *,
                                                                               const Kit::IndexPath &)
{
    return Kit::TableViewCellEditingStyle::InsertDelete;
}

void ShopGoodsListPart::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // While editing, a tap marks the row and must not reach rowTapped, which would open the
    // pricing page.
    if (tableView->isEditing()) {
        if (editTap)
            editTap(indexPath.row, true);
        return;
    }
    rowTapped(indexPath.row);
}

void ShopGoodsListPart::didDeselectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    if (tableView->isEditing() && editTap)
        editTap(indexPath.row, false);
}

// Posts HideTip, clears the highlight after half a second and opens the re-pricing page; a row no
// longer in the list opens nothing.
void ShopGoodsListPart::rowTapped(int row)
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("HideTip"));
    QPointer<Kit::TableView> list(table);
    Kit::Timer::singleShot(500, table, [list] {
        // unselectCell: the row selected now, as the tap left it.
        if (list && list->indexPathForSelectedRow().isValid())
            list->deselectRowAtIndexPath(list->indexPathForSelectedRow(), true);
    });
    if (const auto info = goodsAt(row))
        PutawayView::openForShelfGoods(info);
}
