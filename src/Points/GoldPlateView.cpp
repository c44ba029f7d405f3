/*
 * Lists gold tickets in three tables and opens the sale, trade and record pages from them. Every
 * load goes through getTableDataGoldID, whether it starts from the constructor, a tab, a swipe, a
 * pull, the footer or the notification. The reply reaches takePage with the ticket id and tab it
 * was asked for; takePage then replaces or extends that tab's list and redraws its table. Lists,
 * tables, titles and count keys share one tab number, 0 to 2, so their order must stay the same.
 */
#include "Points/GoldPlateView.h"

#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Font.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Network/X_Net.h"
#include "Points/GoldPlateNIBCell.h"
#include "Points/GoldRuleHeader.h"
#include "Points/GoldTabPager.h"
#include "Points/GoldenBuyView.h"
#include "Points/GoldenSellView.h"
#include "Points/TradingRecordView.h"


namespace {

const QString goldPlateTitles[3] = { QStringLiteral("绑定"), QStringLiteral("冻结"), QStringLiteral("失效") };
// Looked up in the reply exactly as spelled here; a key that is not found leaves that tab's title
// as it was.
const QString goldPlateCountKeys[3] = { QStringLiteral("BindGoldStamps"), QStringLiteral("FrozenGoldStamps"),
                                        QStringLiteral("InvaildGoldStamps") };

} // namespace

// Defaulted here rather than in the header, where GoldTabPager is only declared: the unique_ptr
// needs the full type to delete it.
GoldPlateView::~GoldPlateView() = default;

GoldPlateView::GoldPlateView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    setTitleName(QStringLiteral("金票"));
    setIsBackBtn(true);
    JYLabel = new Kit::Button(QRectF(W - 100, 5, 90, 30));
    JYLabel->setBackgroundColor(Qt::transparent);
    JYLabel->setTitle(QStringLiteral("交易记录"));
    JYLabel->setTitleColor(Qt::black);
    JYLabel->titleLabel()->setFont(Kit::boldSystemFont(12));
    JYLabel->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    JYLabel->addTarget(this, [this] { JYLabelAction(); });
    topImageView->addSubview(JYLabel);
    // Asked for before the tabs exist; takePage checks the table pointer and the number of
    // buttons, so it does not depend on createTabs having run.
    getTableDataGoldID(0, 0);
    createTabs();
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("RefershGoldPlateView"),
                                                         [this](const Kit::Notification &) { notificationAction(); });
}

void GoldPlateView::createTabs()
{
    GoldTabPager::Handlers handlers;
    handlers.tapped = [this](int tab) { BtnClick(tab); };
    handlers.pulled = [this](int tab) { refreshViewBeginHeaderRefreshing(tab); };
    handlers.reachedEnd = [this](int tab) { RefreshWithFootView(tab); };
    auto *pager = new GoldTabPager(this, {goldPlateTitles[0], goldPlateTitles[1], goldPlateTitles[2]}, this, this, handlers);
    // m_pager owns the pager, while the members set below are plain copies of its pointers.
    m_pager.reset(pager);
    buttonView = pager->buttonView;
    btnMutArray = pager->buttons;
    hView = pager->hView;
    mainScrollView = pager->scrollView;
    for (int i = 0; i < 3; ++i) {
        tables[i] = pager->tables.at(i);
        tables[i]->setBackgroundColor(Kit::RGBColor(240, 240, 240));
        // Gives each table its header at once; while descString is still empty this is just the
        // small dashed frame.
        layoutHeader(i);
    }
}

void GoldPlateView::getTableDataGoldID(const QVariant &goldStampId, int tab)
{
    QVariantMap params{ { QStringLiteral("GoldStampAction"), QStringLiteral("get_goldstamp") },
                        { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } };
    // With no ticket to page after, the request names neither the ticket nor the tab.
    if (goldStampId.isValid() && !goldStampId.isNull()) {
        // A GoldID of 0 is a valid QVariant, so first-page requests also carry the 0 and their
        // tab.
        params.insert(QStringLiteral("goldStampId"), goldStampId);
        params.insert(QStringLiteral("goldStamp_type"), tab);
    }
    auto *net = new X_Net(this);
    // The id and tab are captured by value because GoldID and goldStampType may have moved on to
    // another tab before the reply arrives.
    net->completion = [this, goldStampId, tab](const QVariant &data, bool, bool) { takePage(goldStampId, tab, data); };
    net->RequestData(163, params);
}

void GoldPlateView::takePage(const QVariant &goldStampId, int tab, const QVariant &data)
{
    // Id 0 marks a first page, whose rows replace the list; any other id appends. The clearing
    // comes before the reply is examined, so a reply without tickets leaves the tab empty.
    if (goldStampId.toLongLong() == 0)
        dataMutArray[tab].clear();
    const QVariant body = data.toMap().value(QStringLiteral("Data"));
    if (data.typeId() == QMetaType::QVariantMap && body.typeId() == QMetaType::QVariantMap) {
        const QVariantMap page = body.toMap();
        descString = page.value(QStringLiteral("illus")).toString();
        const QVariantMap counts = page.value(QStringLiteral("goldStampTypeNum")).toMap();
        for (int i = 0; i < 3 && i < btnMutArray.size(); ++i) {
            const QVariant count = counts.value(goldPlateCountKeys[i]);
            if (count.isValid() && !count.isNull())
                btnMutArray[i]->setTitle(QStringLiteral("%1(%2)").arg(goldPlateTitles[i], count.toString()));
        }
        dataMutArray[tab].append(GoldPlateModel::listFrom(page.value(QStringLiteral("goldstamps"))));
    }
    // Runs whatever the reply held, so that the header and footer spinners also end after a reply
    // without data.
    if (Kit::TableView *table = tables[tab]) {
        table->reloadData();
        if (auto *header = table->refreshHeader())
            header->endRefreshing();
        if (auto *footer = table->refreshFooter())
            footer->endRefreshing();
        layoutHeader(tab);
    }
}

void GoldPlateView::layoutHeader(int tab)
{
    // Made anew each time because the header's height follows from the rule text.
    tables[tab]->setTableHeaderView(GoldRuleHeader::make(descString, 3, 2000 + tab, 3000 + tab));
}

void GoldPlateView::BtnClick(int tab)
{
    chooseTab(tab, true);
}

void GoldPlateView::chooseTab(int tab, bool animated)
{
    // Keeps a tab number outside 0 to 2 away from the arrays indexed by it.
    if (tab < 0 || tab > 2)
        return;
    goldStampType = tab;
    GoldID = 0;
    getTableDataGoldID(GoldID, goldStampType);
    m_pager->select(tab, animated);
}

void GoldPlateView::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    // Other scroll views are ignored. The swipe has already brought the page into place, so the
    // tab is selected without animation.
    if (scrollView == mainScrollView)
        chooseTab(m_pager->pageShown(), false);
}

void GoldPlateView::notificationAction()
{
    // A sale or a cancellation changed the tickets: the chosen tab again from its first page, so
    // that a ticket that left it does not stay on view.
    GoldID = 0;
    getTableDataGoldID(GoldID, goldStampType);
}

void GoldPlateView::refreshViewBeginHeaderRefreshing(int tab)
{
    GoldID = 0;
    goldStampType = tab;
    getTableDataGoldID(GoldID, goldStampType);
}

// With 29 as the last ticket's id, the request carries 29 and takePage adds the reply below the
// rows already there.
void GoldPlateView::RefreshWithFootView(int tab)
{
    // An empty list has no ticket to page after: its next page is its first, of its own tab (a
    // request naming no tab would bring the bound tickets into it).
    GoldID = dataMutArray[tab].isEmpty() ? QVariant(0) : dataMutArray[tab].last()->goldID;
    goldStampType = tab;
    getTableDataGoldID(GoldID, goldStampType);
}

void GoldPlateView::JYLabelAction()
{
    ShareView::open<TradingRecordView>(Kit::Screen::bounds(), qint64(1));
}

void GoldPlateView::statusLabelTapAction(int tab, int row)
{
    // value gives a null ticket for a row beyond the list, so a tap on a card whose row has since
    // gone does nothing.
    const auto ticket = dataMutArray[tab].value(row);
    if (!ticket || tab == 2 || ticket->state.toInt() != 1)
        return;
    if (tab == 0)
        ShareView::open<GoldenBuyView>(Kit::Screen::bounds(), qint64(1), ticket, descString);
    else
        ShareView::open<GoldenSellView>(Kit::Screen::bounds(), qint64(1), ticket, descString);
}

int GoldPlateView::tabOf(Kit::TableView *tableView) const
{
    // Tags 5500 to 5502 stand for tabs 0 to 2; a null table or another tag falls back to tab 0.
    const int tab = tableView ? tableView->tag() - 5500 : 0;
    return tab >= 0 && tab < 3 ? tab : 0;
}

int GoldPlateView::numberOfRowsInSection(Kit::TableView *tableView, int)
{
    return int(dataMutArray[tabOf(tableView)].size());
}

Kit::TableViewCell *GoldPlateView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const int tab = tabOf(tableView);
    // The height must match heightForRowAtIndexPath, since the card lays itself out from it: 95 on
    // a width of 375.
    auto *cell = new GoldPlateNIBCell(Kit::Screen::width() / 5 + 20, tab);
    if (const auto ticket = dataMutArray[tab].value(indexPath.row))
        cell->fill(*ticket, indexPath.row);
    // The cell reports only its row, so the tab is bound in here.
    cell->statusLabelTapAction = [this, tab](int row) { statusLabelTapAction(tab, row); };
    return cell;
}

double GoldPlateView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return Kit::Screen::width() / 5 + 20;
}
