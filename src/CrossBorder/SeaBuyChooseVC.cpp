/*
 * Shows a paged goods table and keeps it in step with pulls, searches and notifications. Each
 * request carries a ticket from m_paging, and its completion checks that the ticket is still
 * current before it changes goodsRows. mDic2 holds the search conditions delivered by
 * "RefreshHouse"; they shape the later pulls, not a plain load. goodsRows feeds the table's data
 * source, so a change to it is followed by reloadData(). Tapping a row leads to the goods page,
 * tapping its button to the buy sheet.
 */
#include "CrossBorder/SeaBuyChooseVC.h"

#include "App/CodeAwareNet.h"
#include "Common/Community/ItemRouter.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaGoodShowView.h"
#include "CrossBorder/SeaResultRules.h"
#include "CrossBorder/SeaSearchView.h"
#include "CrossBorder/SeaSelectGoods.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Search/HouseVCCell.h"

namespace {

HouseVCRules::PageChoices seaShelfChoices()
{
    HouseVCRules::PageChoices choices = HouseVCRules::PageChoices::overseasResults();
    choices.placeholder = HouseVCRules::Placeholder::Launcher;
    return choices;
}

} // namespace

SeaBuyChooseVC::SeaBuyChooseVC(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = frame.width();
    const double H = frame.height();
    setBackgroundColor(Qt::white);
    setTitleName(Kit::Bundle::appSetValue(QStringLiteral("OverSeaTitle")));
    setIsBackBtn(true);

    const double barHeight = topImageView->frame().height();
    SearchBtn = new Kit::Button(QRectF(W - 35, (barHeight - 20) / 2, 20, 20), topImageView);
    SearchBtn->setImage(QStringLiteral("ico_search"));
    SearchBtn->setBackgroundColor(Qt::transparent);
    SearchBtn->addTarget(this, [this] { SeaSearch(); });
    SearchBtn->show();

    const double top = topImageView->frame().bottom();
    HVTableView = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Plain, this);
    HVTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    HVTableView->setShowsVerticalScrollIndicator(false);
    HVTableView->setTableFooterView(new Kit::View(QRectF()));
    HVTableView->setDataSource(this);
    HVTableView->setDelegate(this);
    HVTableView->show();

    auto &center = Kit::NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("putawayViewNotification"),
                       [this](const Kit::Notification &) { putawayViewNotification(); });
    center.addObserver(this, QStringLiteral("RefreshHouse"),
                       [this](const Kit::Notification &n) { reLoadData(n); });
    center.addObserver(this, QStringLiteral("ShowChoose"), [this](const Kit::Notification &) { ShowChoose(); });
    center.addObserver(this, QStringLiteral("ShowScoremall"),
                       [this](const Kit::Notification &) { ShowScoremall(); });
    center.addObserver(this, QStringLiteral("ShowBigRotary"),
                       [this](const Kit::Notification &) { ShowBigRotary(); });

    // The pull header and footer do not exist yet; the completion tests both for null, so the
    // first load need not wait for them.
    loadAndRefreshData();

    HVTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
        refreshViewBeginRefreshing(true);
    }));
    HVTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] {
        refreshViewBeginRefreshing(false);
    }));
}

void SeaBuyChooseVC::loadAndRefreshData()
{
    // Passing false leaves the pull header alone. mDic2 is not cleared, so the next pull applies
    // its conditions again.
    request(m_paging.load(), false);
}

void SeaBuyChooseVC::refreshViewBeginRefreshing(bool isPullDown)
{
    // Only the pull-down is marked as a refresh, so that its reply ends the header; load-more is
    // recognised by its ticket's append flag.
    request(isPullDown ? m_paging.refresh() : m_paging.loadMore(), isPullDown);
}

QVariantMap SeaBuyChooseVC::paramsWith(const QVariantMap &params) const
{
    // insert() overwrites an existing key, so a condition wins over a parameter: a "rows" entry in
    // mDic2 would replace dataLength.
    QVariantMap out = params;
    for (auto it = mDic2.cbegin(); it != mDic2.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

void SeaBuyChooseVC::request(const SeaListPaging::Ticket &ticket, bool refresh)
{
    // dataFrom only mirrors the paging's page; the offset sent comes from the ticket.
    dataFrom = m_paging.page();
    QVariantMap params { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                         { QStringLiteral("goodAction"), QStringLiteral("get_OverseasGoods") },
                         { QStringLiteral("offset"), ticket.page },
                         { QStringLiteral("rows"), dataLength } };
    // The first load and the reloads always ask for the shelf's own order; the pulls take the
    // search page's conditions while there are any.
    const bool narrowed = (refresh || ticket.append) && !mDic2.isEmpty();
    // Without conditions the shelf's own sort and category go out, by default "0" and "138". With
    // conditions these two keys are sent only if mDic2 contains them.
    if (!narrowed) {
        params.insert(QStringLiteral("sort"), QString::number(pxType));
        params.insert(QStringLiteral("parentid"), QString::number(assortType));
    }
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, ticket, refresh](const QVariant &reply, bool, bool networkError) {
        // A late reply changes neither the rows nor the paging, but a footer that is still
        // refreshing has to be stopped, or it would keep spinning.
        if (!m_paging.isCurrent(ticket)) {
            // Sent before the latest reload: its rows belong to a list no longer shown.
            if (ticket.append && HVTableView->refreshFooter()
                && HVTableView->refreshFooter()->state() == Kit::RefreshState::Refreshing)
                HVTableView->refreshFooter()->endRefreshing();
            return;
        }
        // A reply of another type converts to an empty list, so an empty list alone does not tell
        // a failure from the end of the goods; answered makes that distinction.
        const PMInfoList goods = reply.value<PMInfoList>();
        const bool answered = net->loadVerdict(networkError).answered;
        // The paging is told of every current reply, failed ones too; for a load-more without an
        // answer, failed() follows below.
        m_paging.received(ticket, goods.size());
        if (ticket.append) {
            goodsRows.append(goods);
            if (!answered)
                m_paging.failed(ticket);
            if (auto *footer = HVTableView->refreshFooter()) {
                // Only an answered empty page ends the list; after a failure the footer stays ready
                // and asks for the same page again.
                if (goods.isEmpty() && answered)
                    footer->endRefreshingWithNoMoreData();
                else
                    footer->endRefreshing();
            }
            // Read again because received() and failed() may have changed the page since the
            // request was sent.
            dataFrom = m_paging.page();
        } else {
            // A load or a pull-down replaces the whole list, so an empty reply leaves an empty
            // table.
            goodsRows = goods;
            if (refresh && HVTableView->refreshHeader())
                HVTableView->refreshHeader()->endRefreshing();
        }
        HVTableView->reloadData();
    };
    // narrowed selects both the request number and the parameters, so the two must change
    // together. The completion is set before the request is sent.
    net->RequestData(narrowed ? 44 : 45, narrowed ? paramsWith(params) : params);
}

void SeaBuyChooseVC::SeaSearch()
{
    auto *search = new SeaSearchView(Kit::Screen::bounds(), QVariant(assortType));
    search->present(Singleton::getRootView());
}

void SeaBuyChooseVC::btnClick(ShareButton *button)
{
    // tag tells which button was tapped and m_tag is its index in goodsRows. The index is checked
    // because the list may have become shorter since the row was drawn.
    if (!button || button->tag() != 10005 || button->m_tag < 0 || button->m_tag >= goodsRows.size())
        return;
    auto *sheet = new SeaSelectGoods(Kit::Screen::bounds(), goodsRows.at(button->m_tag), 0);
    sheet->loadAndRefreshData();
    sheet->present(Singleton::getRootView());
}

void SeaBuyChooseVC::putawayViewNotification()
{
    loadAndRefreshData();
}

void SeaBuyChooseVC::reLoadData(const Kit::Notification &notification)
{
    const QVariantMap conditions = notification.userInfo.value(QStringLiteral("SortSearchKeyWordDictionary")).toMap();
    // A notification without the dictionary gives an empty map and so clears the conditions: the
    // next pull asks for the plain shelf again.
    mDic2 = conditions;
    const QVariant rows = notification.userInfo.value(QStringLiteral("PMinfo"));
    // Rows of another type, or none, leave the list as it is, and only the conditions change. No
    // request is sent from here.
    if (rows.metaType() == QMetaType::fromType<PMInfoList>() && !rows.value<PMInfoList>().isEmpty()) {
        goodsRows = rows.value<PMInfoList>();
        HVTableView->reloadData();
    }
}

void SeaBuyChooseVC::ShowChoose()
{
    hySegmentedControlSelectAtIndex(0);
}

void SeaBuyChooseVC::ShowScoremall()
{
    hySegmentedControlSelectAtIndex(1);
}

void SeaBuyChooseVC::ShowBigRotary()
{
    // The list is hidden and "IsFromScore" stored before "GoBigRotary" goes out, so its observers
    // find both already switched.
    hySegmentedControlSelectAtIndex(1);
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoBigRotary"));
}

// Index 0 shows the list and stores 0; any other index hides it, blocks its touches and stores 1.
void SeaBuyChooseVC::hySegmentedControlSelectAtIndex(int index)
{
    Kit::UserDefaults::standardUserDefaults().setObject(index == 0 ? 0 : 1, QStringLiteral("IsFromScore"));
    HVTableView->setHidden(index != 0);
    HVTableView->setUserInteractionEnabled(index == 0);
}

int SeaBuyChooseVC::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(goodsRows.size());
}

double SeaBuyChooseVC::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 100;
}

Kit::TableViewCell *SeaBuyChooseVC::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // value() gives a null pointer for a row outside the list, where at() would require a valid
    // index.
    return HouseVCRow::cellForRow(tableView, this, goodsRows.value(indexPath.row), indexPath.row, seaShelfChoices());
}

void SeaBuyChooseVC::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Done before the range check, so that the highlight goes away even if the row no longer
    // exists.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= goodsRows.size())
        return;
    // The goods tapped, even when the list changes before the address comes.
    const std::shared_ptr<PMInfo> goods = goodsRows.at(indexPath.row);
    // The captured shared pointer keeps the goods alive until the address arrives. The null test
    // stands before the merchant gate because the gate dereferences the pointer.
    ItemRouter::withGoodsAddress(this, [goods](const QString &addressTemplate) {
        // A reply that is no web address (a broken exchange's text) opens nothing.
        if (!Kit::WebAddress::isWebAddress(addressTemplate) || !goods || ShareMethodGoods::merchantGateRefuses(*goods))
            return;
        const QString goodsId = QString::number(goods->good_id);
        const QString address = ShareMethodGoods::pointsGoodsAddress(addressTemplate, goodsId);
        // Reported only after the checks above, so a refused tap is not reported.
        ItemRouter::reportGoods(goodsId);
        auto *page = new SeaGoodShowView(Kit::Screen::bounds(), address, goods);
        page->present(Singleton::getRootView());
    });
}
