/*
 * Loads gold-ticket trades page by page into four tabs and serves them to the tables as data
 * source and delegate. Taps, swipes, pulls and reaching the end each lead to
 * getTableDataLastOrderId(), and its reply goes to takePage(), which updates the rows and reloads
 * that tab's table. The tab number travels with the request, so a late reply still lands in the
 * tab that asked, even if another has been chosen since.
 */
#include "Points/TradingRecordView.h"

#include "Common/MJDIYAutoFooter.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Font.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Network/X_Net.h"
#include "Points/GoldenOrderDetailsView.h"
#include "Points/GoldTabPager.h"
#include "Points/TraingRecordCell.h"


namespace {

// The order is fixed: a title's position is the tab number, which is also sent to the server as
// "type".
const QString tradingRecordTitles[4] = { QStringLiteral("全部"), QStringLiteral("已完成"), QStringLiteral("待付款"),
                                         QStringLiteral("已关闭") };

} // namespace

TradingRecordView::~TradingRecordView() = default;

TradingRecordView::TradingRecordView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("交易记录"));
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    // The tabs come before the first request, because takePage() works on their tables, headers
    // and footers.
    createTabs();
    getTableDataLastOrderId(0, 0);
}

void TradingRecordView::createTabs()
{
    GoldTabPager::Handlers handlers;
    handlers.tapped = [this](int tab) { BtnClick(tab); };
    handlers.pulled = [this](int tab) { refreshViewBeginRefreshing(true, tab); };
    handlers.reachedEnd = [this](int tab) { refreshViewBeginRefreshing(false, tab); };
    m_pager = std::make_unique<GoldTabPager>(
        this, QStringList{tradingRecordTitles[0], tradingRecordTitles[1], tradingRecordTitles[2], tradingRecordTitles[3]},
        this, this, handlers);
    // These members only point at what the pager built, for direct use here; m_pager must exist
    // before they are filled.
    buttonView = m_pager->buttonView;
    btnMutArray = m_pager->buttons;
    hView = m_pager->hView;
    mainScrollView = m_pager->scrollView;
    mainScrollView->setBackgroundColor(Kit::RGBColor(217, 217, 217, 0.9));
    for (int i = 0; i < 4; ++i) {
        tables[i] = m_pager->tables.at(i);
        tables[i]->setBackgroundColor(Qt::transparent);
        // No separator lines below the last row.
        tables[i]->setTableFooterView(new Kit::View(QRectF(0, 0, Kit::Screen::width(), 0)));
    }
}

// Asks for the trades that follow lastId. A first page sends 0, while an invalid or null id leaves
// "last_orderId" out of the request altogether.
void TradingRecordView::getTableDataLastOrderId(const QVariant &lastId, int tab)
{
    QVariantMap params{ { QStringLiteral("GoldStampAction"), QStringLiteral("get_goldstamp_orders") },
                        { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                        { QStringLiteral("type"), tab } };
    if (lastId.isValid() && !lastId.isNull())
        params.insert(QStringLiteral("last_orderId"), lastId);
    auto *net = new X_Net(this);
    net->completion = [this, lastId, tab](const QVariant &data, bool, bool) { takePage(lastId, tab, data); };
    net->RequestData(163, params);
}

void TradingRecordView::takePage(const QVariant &lastId, int tab, const QVariant &data)
{
    // An id of 0 means a first page, so the old rows go before the new ones are added. An invalid
    // variant also converts to 0, which happens when the tab had no rows anyway. The old rows stay
    // visible until the reply arrives.
    if (lastId.toLongLong() == 0)
        dataMutArray[tab].clear();
    Kit::TableView *table = tables[tab];
    // The header may be missing; the footer is used unchecked, so each table must have one.
    if (auto *header = table->refreshHeader())
        header->endRefreshing();
    auto *footer = table->refreshFooter();
    footer->endRefreshing();
    // A missing reply or a "Data" that is no list counts as an empty page.
    const QVariant body = data.toMap().value(QStringLiteral("Data"));
    int added = 0;
    if (body.typeId() == QMetaType::QVariantList) {
        for (const QVariant &element : body.toList()) {
            if (element.typeId() == QMetaType::QVariantMap) {
                dataMutArray[tab].append(TradingRecordModel::fromElement(element.toMap()));
                ++added;
            }
        }
    }
    // No usable element means the end of the list. The footer stays in that state until a first
    // page is requested again and resets it.
    if (added == 0)
        footer->endRefreshingWithNoMoreData();
    table->reloadData();
}

// A pull reloads the tab from the start and wakes its footer; reaching the end continues after the
// last row held. Without rows the id is an invalid variant.
void TradingRecordView::refreshViewBeginRefreshing(bool firstPage, int tab)
{
    type = tab;
    if (firstPage) {
        lastOrderId = 0;
        tables[tab]->refreshFooter()->resetNoMoreData();
    } else {
        lastOrderId = dataMutArray[tab].isEmpty() ? QVariant() : dataMutArray[tab].last()->orderId;
    }
    getTableDataLastOrderId(lastOrderId, type);
}

void TradingRecordView::BtnClick(int tab)
{
    chooseTab(tab, true);
}

// Common path of a tap and a swipe. The chosen tab is always reloaded from its first page, even if
// it already holds rows. A swipe passes no animation, as the view already rests on that page.
void TradingRecordView::chooseTab(int tab, bool animated)
{
    if (tab < 0 || tab > 3)
        return;
    type = tab;
    lastOrderId = 0;
    tables[tab]->refreshFooter()->resetNoMoreData();
    getTableDataLastOrderId(lastOrderId, type);
    m_pager->select(tab, animated);
}

void TradingRecordView::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    // Tables share this delegate, so the end of their own scrolling must not be taken for a change
    // of tab.
    if (scrollView == mainScrollView)
        chooseTab(m_pager->pageShown(), false);
}

int TradingRecordView::tabOf(Kit::TableView *tableView) const
{
    // Table tags run from 5500, so 5502 is tab 2. A null table or a foreign tag falls back to tab
    // 0, which keeps the array index valid.
    const int tab = tableView ? tableView->tag() - 5500 : 0;
    return tab >= 0 && tab < 4 ? tab : 0;
}

int TradingRecordView::numberOfRowsInSection(Kit::TableView *tableView, int)
{
    return int(dataMutArray[tabOf(tableView)].size());
}

Kit::TableViewCell *TradingRecordView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = new TraingRecordCell();
    // value() returns a null record for a row outside the list, and the cell then stays blank
    // instead of failing.
    if (const auto record = dataMutArray[tabOf(tableView)].value(indexPath.row))
        cell->fill(*record);
    return cell;
}

void TradingRecordView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    if (const auto record = dataMutArray[tabOf(tableView)].value(indexPath.row))
        ShareView::open<GoldenOrderDetailsView>(Kit::Screen::bounds(), qint64(1), record);
}
