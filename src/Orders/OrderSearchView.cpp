/*
 * Runs a search page in which two tables share the area under the top bar: stored keywords while
 * the field is edited, found orders otherwise. This view is data source and delegate of both, so
 * most table callbacks first ask which table is calling. A search passes from SBtnFlag through
 * sureOKClicked to send, which carries a ticket from SRData; the reply is used only while that
 * ticket is current. In the results a section is an order and a row is one of its goods lines.
 * Footer buttons carry their section in the tag, and runAction turns it back into an order.
 */
#include "Orders/OrderSearchView.h"

#include "App/CodeAwareNet.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Orders/Models/OrderLogisticsInfo.h"
#include "Orders/OrderActions.h"
#include "Orders/OrderListCellV2.h"
#include "Orders/OrderSectionViews.h"
#include "Orders/OrderStateTable.h"
#include "Search/SearchTopBar.h"

namespace {

const QString orderSearchNotFound = QStringLiteral("抱歉，没有找到符合条件的订单！");
const QString orderSearchCellId = QStringLiteral("OrderManageView");

// A keyword already stored leaves the list as it is, position included: adding "a" to "b, a" gives
// "b, a", while adding "c" gives "c, b, a". Case counts, so "Abc" and "abc" are two entries.
QStringList orderSearchPrependIfNew(const QStringList &stored, const QString &keyword)
{
    if (stored.contains(keyword, Qt::CaseSensitive))
        return stored;
    QStringList out = stored;
    out.prepend(keyword);
    return out;
}

class OrderSearchHistoryCell : public Kit::TableViewCell
{
public:
    explicit OrderSearchHistoryCell(const QString &identifier)
        : Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier)
    {
        // The height of 50 equals the history row height returned by heightForRowAtIndexPath;
        // change both together.
        label
            = new Kit::Label(QRectF(15, 0, Kit::Screen::bounds().width() - 30, 50), contentView());
        label->setFont(Kit::systemFont(16));
    }
    Kit::Label *label = nullptr;
};

} // namespace

OrderSearchView::OrderSearchView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , history(QStringLiteral("OrderSearchList"), orderSearchPrependIfNew)
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    actions = new OrderActions(this);

    m_textField = SearchTopBar::addKeywordField(topImageView, W, this);
    SBtn = SearchTopBar::addSearchButton(topImageView, m_textField, this, [this] { SBtnFlag(); });
    // Needs SBtn, so it must come after the button is created. The page starts with the button
    // dimmed and off until editing begins.
    setEditingLook(false);

    // Loaded before the table gets its data source, so the first row count already matches the
    // stored keywords.
    SearchHistoryData = history.stored();

    const double top = topImageView->frame().bottom();
    SVTableview
        = new Kit::TableView(QRectF(0, top, W, H - top - 60), Kit::TableViewStyle::Plain, this);
    // cellForRowAtIndexPath casts cells of this identifier to OrderSearchHistoryCell without a
    // check, so identifier and cell type must stay paired. The same holds for orderSearchCellId
    // and OrderListCellV2 below.
    SVTableview->registerCellFactory(QStringLiteral("SearchCell"), [](const QString &id) {
        return new OrderSearchHistoryCell(id);
    });
    auto *footer = new Kit::View(QRectF(0, 0, W, 50));
    auto *clear = new Kit::Button(QRectF(W / 3, 5, W / 3, 40), footer);
    clear->setTitle(QStringLiteral("清除搜索记录"));
    clear->setTitleColor(QColor(0, 122, 255));
    clear->setBackgroundColor(Qt::transparent);
    clear->addTarget(this, [this] { ClearSearchHistory(); });
    SVTableview->setTableFooterView(footer);
    SVTableview->setDataSource(this);
    SVTableview->setDelegate(this);
    // Both tables start hidden. Beginning to edit reveals the history; ending it or starting a
    // search reveals the results.
    SVTableview->setHidden(true);

    SRTableView = new Kit::TableView(QRectF(0, top, W, H - 70), Kit::TableViewStyle::Grouped, this);
    SRTableView->setBackgroundColor(QColor(240, 240, 240));
    SRTableView->setShowsVerticalScrollIndicator(false);
    SRTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    SRTableView->registerClass<OrderListCellV2>(orderSearchCellId);
    SRTableView->setDataSource(this);
    SRTableView->setDelegate(this);
    SRTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>(
        [this] { refreshViewBeginRefreshing(true); }));
    SRTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>(
        [this] { refreshViewBeginRefreshing(false); }));
    SRTableView->setHidden(true);

    // A cancelled, received or paid order changes its state and buttons: ask the same
    // keyword's first page again.
    auto &center = Kit::NotificationCenter::defaultCenter();
    // Notifications are matched by these exact strings, so a changed spelling here must also be
    // changed where they are posted.
    for (const QString &name : { QStringLiteral("cancelOrder"), QStringLiteral("completeOrde"),
                                 QStringLiteral("RefreshOrderView") })
        center.addObserver(this, name, [this](const Kit::Notification &) {
            // With no orders shown there is nothing to refresh and no request is sent. The saved
            // m_keyword is used, not the field, whose text may have been edited since the search.
            if (!SRData.dataArray.isEmpty())
                send(SRData.reload(), m_keyword);
        });
}

void OrderSearchView::setEditingLook(bool editing)
{
    SBtn->setUserInteractionEnabled(editing);
    SBtn->setAlpha(editing ? 1.0 : 0.4);
}

// The request goes out before the text is checked. An empty field therefore still sends a search,
// without a keyword, but leaves the focus and the history alone.
void OrderSearchView::SBtnFlag()
{
    SRTableView->setHidden(false);
    sureOKClicked();
    const QString text = m_textField->text();
    if (text.isEmpty())
        return;
    m_textField->resignFirstResponder();
    history.add(text);
    // The table reads this copy, not the store, so the copy must be renewed before reloadData or
    // the row count would be out of date.
    SearchHistoryData = history.stored();
    SVTableview->reloadData();
}

void OrderSearchView::sureOKClicked()
{
    // Kept apart from the field so that later pages and reloads ask for the same keyword while the
    // user types another.
    m_keyword = m_textField->text();
    send(SRData.reload(), m_keyword);
}

void OrderSearchView::ClearSearchHistory()
{
    history.clear();
    // The store and the copy are emptied together; otherwise the table would go on showing the old
    // rows.
    SearchHistoryData.clear();
    SVTableview->reloadData();
}

// Pulling down takes the field's present text as the new keyword. Pulling up stays with m_keyword,
// since a page found for another keyword must not be appended to these results.
void OrderSearchView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        // The answer replaces the results; a failed pull-down leaves them.
        m_keyword = m_textField->text();
        send(SRData.reload(), m_keyword);
        return;
    }
    // The page after the last one received; the counter moves only when that page brings orders.
    send(SRData.loadMore(), m_keyword);
}

// The ticket supplies the page to ask for and is copied into the completion, where it decides
// whether the reply still counts. An empty keyword is left out of the parameters instead of being
// sent as an empty value.
void OrderSearchView::send(const OrderListData::Ticket &ticket, const QString &keyword)
{
    QVariantMap params { { QStringLiteral("orderAction"), QStringLiteral("search_order") },
                         { QStringLiteral("dataFrom"), ticket.page },
                         { QStringLiteral("dataLength"), QStringLiteral("10") },
                         { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } };
    if (!keyword.isEmpty())
        params.insert(QStringLiteral("keyword"), keyword);
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, ticket](const QVariant &reply, bool, bool networkError) {
        // Leaving here also skips the end of the refresh indicators; the reply to the newer
        // request ends them.
        if (!SRData.isCurrent(ticket))
            return; // overtaken by a newer search or page
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (verdict.answered) {
            OrderInfoList orders;
            // A reply of another type leaves the list empty and is handled like an answer without
            // orders.
            if (reply.metaType() == QMetaType::fromType<OrderInfoList>())
                orders = reply.value<OrderInfoList>();
            SRData.receive(ticket, orders);
            // This applies to later pages too: pulling up past the last order shows the same
            // message while the earlier orders stay.
            if (orders.isEmpty())
                Kit::Toast::show(orderSearchNotFound);
        } else if (verdict.notice) {
            // A failed search found nothing out: the results shown stay, and the page says why.
            Kit::Toast::show(*verdict.notice);
        }
        // Runs after receive, so an emptied field also discards orders that have just arrived, and
        // it does so after a failed request as well.
        if (m_textField->text().isEmpty())
            SRData.dataArray.clear();
        SRTableView->reloadData();
        // A search from the button, the return key or a notification starts neither indicator,
        // hence the check before ending one.
        if (auto *header = SRTableView->refreshHeader(); header && header->isRefreshing())
            header->endRefreshing();
        if (auto *footer = SRTableView->refreshFooter(); footer && footer->isRefreshing())
            footer->endRefreshing();
    };
    // Sent last, when the completion is already in place to take the reply.
    net->RequestData(13, params);
}

// Gives null for a section outside the list, which can happen when a tag or index outlives the
// results it was made for. With 3 orders, sections 0 to 2 are found; -1 and 3 give null.
std::shared_ptr<OrderInfo> OrderSearchView::orderAt(int section) const
{
    return section >= 0 && section < SRData.dataArray.size() ? SRData.dataArray.at(section)
                                                             : nullptr;
}

void OrderSearchView::payButtonAction(Kit::Button *button)
{
    runAction(button, 1000);
}

void OrderSearchView::cancelButtonAction(Kit::Button *button)
{
    runAction(button, 2000);
}

// The footer tags its buttons with section plus offset: tag 2003 less 2000 is section 3. The title
// is passed on because the same button offers different actions depending on the order's state.
void OrderSearchView::runAction(Kit::Button *button, int offset)
{
    const auto order = orderAt(button->tag() - offset);
    if (!order)
        return;
    actions->runFooterButton(button->currentTitle(), *order, OrderActions::ListKind::Search);
}

int OrderSearchView::numberOfSectionsInTableView(Kit::TableView *tableView)
{
    return tableView == SVTableview ? 1 : int(SRData.dataArray.size());
}

int OrderSearchView::numberOfRowsInSection(Kit::TableView *tableView, int section)
{
    if (tableView == SVTableview)
        return int(SearchHistoryData.size());
    const auto order = orderAt(section);
    // Null goods lines are counted too; cellForRowAtIndexPath checks for them before filling a
    // cell.
    return order ? int(order->goodsInfos.size()) : 0;
}

Kit::TableViewCell *OrderSearchView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                           const Kit::IndexPath &indexPath)
{
    if (tableView == SVTableview) {
        auto *cell = static_cast<OrderSearchHistoryCell *>(
            tableView->dequeueReusableCellWithIdentifier(QStringLiteral("SearchCell"), indexPath));
        cell->label->setText(SearchHistoryData.value(indexPath.row));
        return cell;
    }
    auto *cell = static_cast<OrderListCellV2 *>(
        tableView->dequeueReusableCellWithIdentifier(orderSearchCellId, indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    const auto order = orderAt(indexPath.section);
    if (order && indexPath.row < order->goodsInfos.size() && order->goodsInfos.at(indexPath.row))
        cell->fillWithLine(*order->goodsInfos.at(indexPath.row));
    return cell;
}

double OrderSearchView::heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &)
{
    return tableView == SVTableview ? 50 : 95;
}

double OrderSearchView::heightForHeaderInSection(Kit::TableView *tableView, int section)
{
    if (tableView == SVTableview)
        return Kit::TableViewDelegate::heightForHeaderInSection(tableView, section);
    return OrderSectionViews::headerHeight;
}

double OrderSearchView::heightForFooterInSection(Kit::TableView *tableView, int section)
{
    if (tableView == SVTableview)
        return Kit::TableViewDelegate::heightForFooterInSection(tableView, section);
    // Must be asked for the same order as viewForFooterInSection, as the footer view takes its own
    // height from footerHeight.
    return OrderSectionViews::footerHeight(orderAt(section).get());
}

QWidget *OrderSearchView::viewForHeaderInSection(Kit::TableView *tableView, int section)
{
    if (tableView == SVTableview)
        return nullptr;
    return OrderSectionViews::header(frame().width(), orderAt(section).get());
}

QWidget *OrderSearchView::viewForFooterInSection(Kit::TableView *tableView, int section)
{
    if (tableView == SVTableview)
        return nullptr;
    // The raw pointer is needed only during the call, and the temporary shared_ptr lasts that
    // long. The buttons remember the section, not the order. With a width of 375 and a step of 100
    // they start at 275 and 175.
    return OrderSectionViews::footerOf(this, frame().width(), orderAt(section).get(), section, 100);
}

bool OrderSearchView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return true;
}

void OrderSearchView::didSelectRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (tableView == SVTableview) {
        // The row is checked against the present copy of the history before at() is called, which
        // requires a valid index.
        if (indexPath.row < 0 || indexPath.row >= SearchHistoryData.size())
            return;
        m_textField->setText(SearchHistoryData.at(indexPath.row));
        SBtnFlag();
        return;
    }
    const auto order = orderAt(indexPath.section);
    if (!order)
        return;
    OrderActions::openDetail(order->order_no, order->type);
}

// The counterpart of textFieldDidEndEditing: the two must set opposite visibility for both tables,
// or the tables would overlap or both vanish.
void OrderSearchView::textFieldDidBeginEditing(Kit::TextField *)
{
    SVTableview->setHidden(false);
    SRTableView->setHidden(true);
    setEditingLook(true);
}

void OrderSearchView::textFieldDidEndEditing(Kit::TextField *)
{
    SVTableview->setHidden(true);
    SRTableView->setHidden(false);
    setEditingLook(false);
}

bool OrderSearchView::textFieldShouldReturn(Kit::TextField *textField)
{
    // SBtnFlag gives up the focus only when the field has text. Doing it here first closes the
    // keyboard for an empty field as well.
    textField->resignFirstResponder();
    SBtnFlag();
    return true;
}
