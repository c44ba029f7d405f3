/*
 * Lists marketing messages from the server, one table section per message with its time as the
 * section header. Opening the page, pulling down and reaching the footer all send the same
 * request; a readable reply replaces `DataSource`, the cards derived from it and the remembered
 * heights, then reloads the table. A card's web content reports its height later, and the row is
 * then measured again. Section numbers index both `DataSource` and `m_cards`, so the two must stay
 * equally long. Tapping a card opens its message's link.
 */
#include "Messages/ShopMarketCenterView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Messages/ContentCell.h"
#include "Messages/MessageRequestParams.h"
#include "Messages/OrderMessageFromPush.h"
#include "Messages/SalesColleageMessage.h"
#include "Messages/StoredMessageListView.h"
#include "Network/X_Net.h"

#include <QPointer>

ShopMarketCenterView::ShopMarketCenterView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    const double top = topImageView->frame().bottom();
    remotePushListTabView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top),
                                               Kit::TableViewStyle::Grouped, this);
    remotePushListTabView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    remotePushListTabView->setDataSource(this);
    remotePushListTabView->setDelegate(this);
    remotePushListTabView->show();
    // Sent before the header and footer are attached; the completion checks both for null, so it
    // doesn't depend on them being there.
    GetDataFromNet();
    remotePushListTabView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
    remotePushListTabView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
}

void ShopMarketCenterView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        readReply(reply);
        // Ended whatever the reply held, or the indicators would keep running after an unreadable
        // one.
        if (Kit::RefreshHeader *header = remotePushListTabView->refreshHeader())
            header->endRefreshing();
        if (Kit::RefreshFooter *footer = remotePushListTabView->refreshFooter())
            footer->endRefreshing();
    };
    net->RequestData(101, MessageRequestParams::build({ { QStringLiteral("addressAction"), QStringLiteral("get_marketing_mess") },
                                                        { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } }));
}

void ShopMarketCenterView::refreshViewBeginRefreshing(bool)
{
    // The direction makes no difference: the reply replaces the list and is not appended to it.
    GetDataFromNet();
}

void ShopMarketCenterView::readReply(const QVariant &reply)
{
    const std::optional<MarketingMessageRules::Entries> entries = MarketingMessageRules::readReply(reply);
    // An unreadable reply leaves the messages already on screen as they are.
    if (!entries)
        return;
    DataSource = *entries;
    // Heights are stored by section number, so old ones would be given to whichever new message
    // lands in that section.
    m_fittedHeights.clear();
    m_cards.clear();
    // An entry without a message still gets an empty slot; skipping it would shift the later cards
    // away from their sections.
    for (const auto &entry : std::as_const(DataSource))
        m_cards.append(entry ? std::optional(MarketingMessageRules::cardOf(*entry)) : std::nullopt);
    remotePushListTabView->reloadData();
}

void ShopMarketCenterView::back()
{
    ShareView::back();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
}

int ShopMarketCenterView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size());
}

int ShopMarketCenterView::numberOfRowsInSection(Kit::TableView *, int)
{
    return 1;
}

Kit::TableViewCell *ShopMarketCenterView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const int section = indexPath.section;
    const OrderMessageFromPush *record = cardAt(section);
    // A new cell is made on each call, none is dequeued. A section without a card gets a blank
    // record, and its row has height 0.
    auto *cell = new ContentCell(record ? *record : OrderMessageFromPush());
    cell->setTag(ContentCell::kTagBase + section);
    // The callback can run after the table or the cell is gone; these pointers become null then,
    // where plain ones would dangle.
    QPointer<Kit::TableView> table(tableView);
    QPointer<ContentCell> card(cell);
    cell->WebViewHeightFit = [this, table, card, section] {
        if (!table)
            return;
        // Remembered so that the row keeps its height when its cell is no longer in the table.
        if (card)
            m_fittedHeights.insert(section, card->getWebViewHeight());
        // An empty update pair is the UIKit idiom for having row heights asked again while the
        // cells stay; a reload would ask for new ones.
        table->beginUpdates();
        table->endUpdates();
    };
    return cell;
}

double ShopMarketCenterView::heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const int section = indexPath.section;
    const OrderMessageFromPush *card = cardAt(section);
    if (!card)
        return 0;
    double content = 0;
    // A card in the table is measured directly; otherwise the last reported height is used, or 0
    // if none has been reported since the last reply.
    if (ContentCell::cardInTable(tableView, section))
        content = ContentCell::getWebViewHeight(tableView, section);
    else
        content = m_fittedHeights.value(section, 0);
    return MarketingMessageRules::rowHeight(card, Kit::Screen::width(), content);
}

const OrderMessageFromPush *ShopMarketCenterView::cardAt(int section) const
{
    if (section < 0 || section >= m_cards.size() || !m_cards.at(section))
        return nullptr;
    // Points into `m_cards`, so it is valid only until the next readable reply replaces the cards;
    // don't store it.
    return &*m_cards.at(section);
}

double ShopMarketCenterView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 25;
}

QWidget *ShopMarketCenterView::viewForHeaderInSection(Kit::TableView *, int section)
{
    const double W = Kit::Screen::width();
    auto *strip = new Kit::View(QRectF(0, 0, W, 20));
    strip->setBackgroundColor(QColor(240, 240, 240));
    // An entry without a message gets the bare strip with no time on it.
    if (section < DataSource.size() && DataSource.at(section)) {
        auto *time = new Kit::Label(QRectF(0, 0, W, 20));
        time->setTextAlignment(Qt::AlignCenter);
        time->setBackgroundColor(Qt::transparent);
        time->setText(DataSource.at(section)->timestamp);
        strip->addSubview(time);
    }
    return strip;
}

void ShopMarketCenterView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const int section = indexPath.section;
    // An empty entry has nothing to open, and dereferencing it below would be undefined behaviour.
    if (section < 0 || section >= DataSource.size() || !DataSource.at(section))
        return;
    SalesColleageMessage message;
    // The link and title are not read from the record directly; `initMessage` has to run before
    // they are used.
    message.initMessage(*DataSource.at(section));
    StoredMessageListView::openLink(message.link, message.messageTitle);
}
