/*
 * Shows the paged prize list and reacts to tabs, swipes, row buttons and the share panel. A change
 * of tab sets the filter and goes through refreshList, which empties the rows and asks for page 1;
 * loadMore asks for the following page, and both end in requestPage. offset_id and m_generation
 * tie a reply to the list it was asked for, so they must be updated before requestPage runs. Row
 * taps reach cellAction, which opens the delivery page or fetches share texts for the panel.
 */
#include "Activities/Lottery/MyEarnView.h"

#include "Activities/Lottery/MyEarnRules.h"
#include "Activities/Lottery/MyEarnTableViewCell.h"
#include "Activities/Lottery/MyEarnWLView.h"
#include "App/CodeAwareNet.h"
#include "Common/ListLoadRules.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/SegmentedControl.h"
#include "Kit/SwipeRecognizer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

namespace {
const QString myEarnCellId = QStringLiteral("cell");
} // namespace

// The base is written ::ShareView because the member ShareView hides the class name inside this
// class. Table and empty view are built before requestPage because its reply uses both; the share
// panel comes later, so showEmptyViewIfNeeded checks it for null.
MyEarnView::MyEarnView(const QRectF &frame, qint64 showType)
    : ::ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我的奖品"));
    setIsBackBtn(true);
    buildSegment();
    buildTable();
    buildEmptyView();
    requestPage();
    buildSharePanel();
}

void MyEarnView::buildSegment()
{
    const double W = Kit::Screen::width();
    segment = new Kit::SegmentedControl(QRectF(0, 60, W, 40),
                                        { QStringLiteral("全部"), QStringLiteral("已完成"), QStringLiteral("未完成") }, this);
    segment->setSelectedSegmentIndex(0);
    connect(segment, &Kit::SegmentedControl::valueChanged, this, [this](int index) { selectTab(index); });
}

void MyEarnView::buildTable()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    tableView = new Kit::TableView(QRectF(0, 100, W, H - 110));
    addSubview(tableView);
    tableView->registerClass<MyEarnTableViewCell>(myEarnCellId);
    tableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshList(); }));
    tableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { loadMore(); }));
    auto *swipe = new Kit::SwipeRecognizer(tableView);
    connect(swipe, &Kit::SwipeRecognizer::swiped, this, [this](bool towardsLeft) {
        // A right swipe on the first tab gives -1 and leaves the list alone; a left swipe there
        // gives 1, and the segment is then moved in code to match.
        const int next = MyEarnRules::tabAfterSwipe(segindex, towardsLeft);
        if (next < 0)
            return;
        segment->setSelectedSegmentIndex(next);
        selectTab(next);
    });
}

void MyEarnView::buildEmptyView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    No_ResultView = new Kit::View(QRectF(0, 100, W, H - 100), this);
    No_ResultView->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    auto *image = new Kit::ImageView(QRectF((W - 120) / 2, (H - 330) / 2, 120, 120), No_ResultView);
    image->setImageNamed(QStringLiteral("xx_nolist"));
    auto *text = new Kit::Label(QRectF(0, image->frame().bottom() - 10, W, 20), No_ResultView);
    noResultLabel = text;
    text->setText(QStringLiteral("没有数据"));
    text->setTextColor(Qt::lightGray);
    text->setFont(Kit::systemFont(14));
    text->setTextAlignment(Qt::AlignCenter);
    text->setBackgroundColor(Qt::transparent);
    No_ResultView->setHidden(true);
}

void MyEarnView::buildSharePanel()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // Parked a full panel height below the screen's lower edge until ShareShow is called.
    ShareView = new ShopAndGoodsShareView(QRectF(0, H + SharePanelSlide::kPanelHeight, W, SharePanelSlide::kPanelHeight), 3);
    QPointer<MyEarnView> self(this);
    ShareView->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->ShareHide();
    };
    addSubview(ShareView);
}

void MyEarnView::selectTab(int index)
{
    // The filter must be set before refreshList, whose request sends it. An index of 5 ends up as
    // tab 2.
    segindex = qBound(0, index, 2);
    state = MyEarnRules::stateForTab(segindex);
    refreshList();
}

void MyEarnView::refreshList()
{
    // Replies still under way carry the old number and are dropped when they arrive. Without this,
    // rows of the previous tab could be added to the emptied list.
    ++m_generation;
    offset_id = 1;
    DataSource.clear();
    tableView->reloadData();
    // An earlier empty page may have closed the footer, so it is opened again for the new list.
    if (auto *footer = tableView->refreshFooter())
        footer->resetNoMoreData();
    requestPage();
}

void MyEarnView::loadMore()
{
    // Counted up before the reply is known; requestPage takes the step back if the page fails.
    // With page 2 loaded and page 3 failing, offset_id returns to 2.
    ++offset_id;
    requestPage();
}

void MyEarnView::requestPage()
{
    const int generation = m_generation;
    const int page = offset_id;
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, generation, page](const QVariant &data, bool, bool networkError) {
        if (generation != m_generation || page != offset_id)
            return; // asked for a list this page no longer shows
        // Only an answer with the success code is the list, empty or not.
        const bool succ = net->loadVerdict(networkError).answered;
        auto *header = tableView->refreshHeader();
        auto *footer = tableView->refreshFooter();
        if (header)
            header->endRefreshing();
        if (!succ) {
            // The page failed: the next load-more asks for it again.
            if (offset_id > 1)
                --offset_id;
            if (footer)
                footer->endRefreshing();
            showEmptyViewIfNeeded(false);
            return;
        }
        const MyPrizeModelList rows = data.value<MyPrizeModelList>();
        // An empty answer marks the end of the list, while a failure above ends the footer's
        // refresh without marking it.
        if (footer) {
            if (rows.isEmpty())
                footer->endRefreshingWithNoMoreData();
            else
                footer->endRefreshing();
        }
        // Adding suits page 1 as well, because refreshList has already emptied the list.
        DataSource += rows;
        tableView->reloadData();
        showEmptyViewIfNeeded(true);
    };
    net->RequestData(141, { { QStringLiteral("ActivityAction"), QStringLiteral("get_prize") },
                            { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("user_type"), QStringLiteral("0") },
                            { QStringLiteral("offset_id"), page },
                            { QStringLiteral("state"), state } });
}

void MyEarnView::showEmptyViewIfNeeded(bool answered)
{
    noResultLabel->setText(ListLoadRules::emptyText(answered, QStringLiteral("没有数据")));
    // Rows already loaded keep the notice hidden, even when a later page fails.
    No_ResultView->setHidden(!DataSource.isEmpty());
    if (!DataSource.isEmpty())
        return;
    // The notice is lifted over the table, then the share panel over the notice, so an open panel
    // is not covered.
    No_ResultView->raise();
    if (ShareView)
        ShareView->raise();
}

int MyEarnView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *MyEarnView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<MyEarnTableViewCell *>(table->dequeueReusableCellWithIdentifier(myEarnCellId, indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    // A row beyond the list gives a null prize here, which fillCellWithModel accepts.
    cell->fillCellWithModel(DataSource.value(indexPath.row));
    QPointer<MyEarnView> self(this);
    // Set at every dequeue, replacing the callback of the row's last use. The guarded pointer
    // makes a tap do nothing once the page is gone.
    cell->setBackBlock([self](int action, const std::shared_ptr<MyPrizeModel> &prize) {
        if (self)
            self->cellAction(action, prize);
    });
    return cell;
}

double MyEarnView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return MyEarnTableViewCell::rowHeight;
}

void MyEarnView::cellAction(int action, const std::shared_ptr<MyPrizeModel> &prize)
{
    if (!prize)
        return;
    if (action == MyEarnTableViewCell::DeliveryAction)
        OpenDelivery(prize);
    else if (action == MyEarnTableViewCell::ShareAction)
        SharePrize(prize);
}

void MyEarnView::OpenDelivery(const std::shared_ptr<MyPrizeModel> &prize)
{
    auto *page = new MyEarnWLView(Kit::Screen::bounds(), qint64(1));
    // Both codes and the prize go in before the loads: LoadFromMyPrize sends the codes at once,
    // and LoadAddress returns without a request when no prize is set.
    page->setDelivery_code(prize->delivery_code);
    page->setCompany_code(prize->company_code);
    page->setMyPrizeModel(prize);
    page->LoadFromMyPrize();
    page->LoadAddress();
    page->present();
}

void MyEarnView::SharePrize(const std::shared_ptr<MyPrizeModel> &prize)
{
    auto *net = new X_Net(this);
    // The name is copied because the reply arrives later. It replaces each "@" of the text, so
    // "Won @" with "Cup" reads "Won Cup".
    const QString prizeName = prize->name;
    net->completion = [this, prizeName](const QVariant &data, bool, bool) {
        const QVariantMap reply = data.toMap();
        const QVariant body = reply.value(QStringLiteral("Data"));
        if (body.typeId() != QMetaType::QVariantMap || body.toMap().isEmpty() || !ShareView) {
            // A refusal says why; a reply without share texts shows nothing.
            const QString message = reply.value(QStringLiteral("Message")).toString();
            // A missing code reads as empty text and so counts as a refusal; the toast still needs
            // a message to show.
            if (reply.value(QStringLiteral("Code")).toString() != u"0000" && !message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        const QVariantMap share = body.toMap();
        ShareView->url = MyEarnRules::shareLink(share.value(QStringLiteral("url")).toString());
        ShareView->title = share.value(QStringLiteral("title")).toString();
        ShareView->IMGUrl = share.value(QStringLiteral("logo")).toString();
        ShareView->Name = MyEarnRules::shareText(share.value(QStringLiteral("txt")).toString(), prizeName);
        ShareShow();
    };
    net->RequestData(101, { { QStringLiteral("addressAction"), QStringLiteral("get_share_prize") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("type"), 1 },
                            { QStringLiteral("activity_id"), prize->activity_id } });
}

void MyEarnView::ShareShow()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    ShareView->raise();
    // The mask rectangle leaves the panel's height free at the bottom. The old mask is passed in
    // and the result kept, so ShareHide works on the current one.
    MaskedView = SharePanelSlide::show(ShareView, this, QRectF(0, 0, W, H - SharePanelSlide::kPanelHeight), this,
                                       [this] { ShareHide(); }, MaskedView);
}

void MyEarnView::ShareHide()
{
    SharePanelSlide::hide(ShareView, MaskedView, SharePanelSlide::MaskRemoval::AfterSlide);
}
