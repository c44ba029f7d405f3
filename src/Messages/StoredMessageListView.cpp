/*
 * Shows stored messages as one section each, from two parallel lists, m_messages and m_cards, that
 * share the section as index. Records come page by page from m_paging through append(), which
 * fills both lists. A card's web content gets its height only after the card exists: the card then
 * calls back, the height is remembered and the table asks for its row heights again. The kind
 * given at construction chooses the card class, the conversion to a display record and the
 * header's look.
 */
#include "Messages/StoredMessageListView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/WebAddress.h"
#include "Messages/ContentCell.h"
#include "Messages/DiscoveryWebView.h"
#include "Messages/OrderDetailCell.h"

#include <QPointer>

// The kind is moved into m_kind first, so m_paging must read its type from there; this relies on
// m_kind being declared before m_paging.
StoredMessageListView::StoredMessageListView(const QRectF &frame, qint64 showType, Kind kind)
    : ShareView(frame, showType)
    , m_kind(std::move(kind))
    , m_paging(m_kind.type)
{
    setIsBackBtn(true);
    const double top = topImageView->frame().bottom();
    remotePushListTabView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top),
                                               Kit::TableViewStyle::Grouped, this);
    if (m_kind.card == StoredMessageListRules::Card::Content)
        remotePushListTabView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    remotePushListTabView->setDataSource(this);
    remotePushListTabView->setDelegate(this);
    remotePushListTabView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    remotePushListTabView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    append(m_paging.reload(Singleton::shareInstance()->sellerId().toString()));
    remotePushListTabView->reloadData();
    remotePushListTabView->show();
}

// The header background is left unset, and thus invalid, so viewForHeaderInSection gives these
// lists no strip colour.
StoredMessageListView::Kind StoredMessageListView::orderCardKind(
    int type, const QString &reuseIdentifier, std::function<OrderMessageFromPush(const MessageBaseInfo &)> cardOf)
{
    Kind kind;
    kind.type = type;
    kind.card = StoredMessageListRules::Card::Order;
    kind.reuseIdentifier = reuseIdentifier;
    kind.headerTextColor = QColor(116, 116, 116);
    kind.headerFontSize = 15;
    kind.cardOf = std::move(cardOf);
    return kind;
}

void StoredMessageListView::append(const QList<MessageBaseInfo> &records)
{
    for (const MessageBaseInfo &record : records) {
        m_messages.append(record);
        // Without a cardOf an empty record still takes the place, so that both lists stay equally
        // long and a section finds its message and its card at the same index.
        m_cards.append(m_kind.cardOf ? m_kind.cardOf(record) : OrderMessageFromPush());
    }
}

void StoredMessageListView::refreshViewBeginRefreshing(bool fromTop)
{
    const QString seller = Singleton::shareInstance()->sellerId().toString();
    if (fromTop) {
        m_messages.clear();
        m_cards.clear();
        // Heights are keyed by section, and after a fresh read a section may hold another message.
        // Loading the next page only adds sections at the end, so there the heights stay valid.
        m_fittedHeights.clear();
        append(m_paging.reload(seller));
    } else {
        append(m_paging.nextPage(seller));
    }
    remotePushListTabView->reloadData();
    Kit::Timer::singleShot(1000, this, [this] { endRefresh(); });
}

// Ends both controls, since the delayed call does not know which of them began the load.
void StoredMessageListView::endRefresh()
{
    if (Kit::RefreshHeader *header = remotePushListTabView->refreshHeader())
        header->endRefreshing();
    if (Kit::RefreshFooter *footer = remotePushListTabView->refreshFooter())
        footer->endRefreshing();
}

void StoredMessageListView::back()
{
    ShareView::back();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
}

int StoredMessageListView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(m_messages.size());
}

int StoredMessageListView::numberOfRowsInSection(Kit::TableView *, int)
{
    return 1;
}

Kit::TableViewCell *StoredMessageListView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                 const Kit::IndexPath &indexPath)
{
    const int section = indexPath.section;
    const OrderMessageFromPush record = section < m_cards.size() ? m_cards.at(section) : OrderMessageFromPush();
    // The callback may come after the table is gone, hence the guarded pointer. The height is
    // stored first; the empty update pair then makes the table ask for heights again without a
    // reloadData.
    QPointer<Kit::TableView> table(tableView);
    auto remeasure = [this, table, section](double fitted) {
        if (!table)
            return;
        m_fittedHeights.insert(section, fitted);
        table->beginUpdates();
        table->endUpdates();
    };
    if (m_kind.card == StoredMessageListRules::Card::Order) {
        auto *cell = qobject_cast<OrderDetailCell *>(tableView->dequeueReusableCellWithIdentifier(m_kind.reuseIdentifier));
        if (cell) {
            cell->setTag(OrderDetailCell::kTagBase + section);
            // The old block still carries the card's former section. It is removed before the new
            // content is set, or a height fitted meanwhile would be stored under that section.
            cell->WebViewHeightFit = nullptr;
            cell->setMessageContent(record);
        } else {
            cell = new OrderDetailCell(Kit::TableViewCellStyle::Default, m_kind.reuseIdentifier, record);
            cell->setTag(OrderDetailCell::kTagBase + section);
        }
        // The block belongs to the card it measures, so it holds only a guarded pointer and does
        // nothing once the card is deleted.
        QPointer<OrderDetailCell> card(cell);
        // A reused card's block follows its new section.
        cell->WebViewHeightFit = [card, remeasure] {
            if (card)
                remeasure(card->getWebViewHeight());
        };
        return cell;
    }
    auto *cell = new ContentCell(record);
    cell->setTag(ContentCell::kTagBase + section);
    QPointer<ContentCell> card(cell);
    cell->WebViewHeightFit = [card, remeasure] {
        if (card)
            remeasure(card->getWebViewHeight());
    };
    return cell;
}

// A card present in the table is asked directly; otherwise its last reported height counts. An
// order card that fitted 200 keeps a row of 266 after scrolling away, while one never shown starts
// at 66.
double StoredMessageListView::fittedHeight(int section) const
{
    if (m_kind.card == StoredMessageListRules::Card::Order) {
        if (const OrderDetailCell *card = OrderDetailCell::cardInTable(remotePushListTabView, section))
            return card->getWebViewHeight();
    } else if (const ContentCell *card = ContentCell::cardInTable(remotePushListTabView, section)) {
        return card->getWebViewHeight();
    }
    return m_fittedHeights.value(section, 0);
}

double StoredMessageListView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const int section = indexPath.section;
    if (section < 0 || section >= m_cards.size())
        return 0;
    return StoredMessageListRules::rowHeight(m_kind.card, m_cards.at(section), Kit::Screen::width(),
                                             fittedHeight(section));
}

double StoredMessageListView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 25;
}

QWidget *StoredMessageListView::viewForHeaderInSection(Kit::TableView *, int section)
{
    const double W = Kit::Screen::width();
    // The strip is 20 high inside a header of 25, which leaves 5 points free.
    auto *strip = new Kit::View(QRectF(0, 0, W, 20));
    if (m_kind.headerBackground.isValid())
        strip->setBackgroundColor(m_kind.headerBackground);
    auto *time = new Kit::Label(QRectF(0, 0, W, 20));
    time->setTextAlignment(Qt::AlignCenter);
    time->setBackgroundColor(Qt::transparent);
    if (m_kind.headerTextColor.isValid())
        time->setTextColor(m_kind.headerTextColor);
    if (m_kind.headerFontSize > 0)
        time->setFont(Kit::systemFont(m_kind.headerFontSize));
    // A section outside the list gets a strip without a time.
    if (section >= 0 && section < m_messages.size())
        time->setText(m_messages.at(section).timestamp);
    strip->addSubview(time);
    return strip;
}

void StoredMessageListView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const int section = indexPath.section;
    // Checked before the badge call, so a tap on a section that no longer exists leaves the unread
    // marks alone.
    if (section < 0 || section >= m_messages.size())
        return;
    ShareMethod::addBadge(-1);
    // Passes a reference into m_messages: an openMessage that reloads this list must copy what it
    // needs first, because the reload clears the list.
    openMessage(m_messages.at(section));
}

void StoredMessageListView::openLink(const QString &link, const QString &title)
{
    // An empty or malformed link ends here, so subclasses can pass a message's link on without
    // checking it.
    if (!Kit::WebAddress::isWebAddress(link))
        return;
    // The page loads its link as it is made: a second load would meet a pay link twice.
    (new DiscoveryWebView(Kit::Screen::bounds(), link, title))->present(ShareMethod::getRootView());
}
