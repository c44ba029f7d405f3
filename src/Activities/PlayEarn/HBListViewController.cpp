/*
 * Shows three side-by-side lists of red packets and opens an unopened one through two overlays.
 * Every load asks for all three tabs at once, and listArrived() stores each reply unless a newer
 * refresh has made it stale. A tap on an unopened row leads to showCard(), a tap on the card to
 * ChaiRed(), the server's consent to Donghua(), and a tap on the opened packet to Hide(), which
 * refreshes the lists. The hold taken in showCard() keeps further rows from opening until Hide()
 * or a failed request releases it.
 */
#include "Activities/PlayEarn/HBListViewController.h"

#include "Activities/PlayEarn/HBCardView.h"
#include "Activities/PlayEarn/HBDongHua.h"
#include "Activities/PlayEarn/HBTableViewCell.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SegmentedControl.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

namespace {

// Indexed by tab number, so the order must match listOf() and tableOf().
const QString cellIds[HBListRules::tabCount] = { QStringLiteral("Is_Open_Cell"), QStringLiteral("No_Open_Cell"),
                                                 QStringLiteral("Over_Time_Cell") };
// The time of one pass through the five light pictures, not of a single picture.
constexpr int lightIntervalMs = 750;
// Passes before the lights stand still: 10000 of 750 ms last a little over two hours.
constexpr int lightRepeats = 10000;
constexpr int openedDelayMs = 1000;

QDate beijingToday()
{
    // Beijing's date, so that expiry is judged on the same calendar as the dates a row shows.
    return Kit::Clock::beijingNow().date();
}

} // namespace

HBListViewController::HBListViewController(const QRectF &frame, bool FromDetail)
    : ShareView(frame, qint64(1))
    , isFromDetail(FromDetail)
{
    build();
}

HBListViewController::HBListViewController(const QRectF &frame, qint64 showType)
    : ShareView(frame, qint64(1))
{
    // The argument has no effect: the base gets 1 from both constructors.
    Q_UNUSED(showType);
    build();
}

void HBListViewController::build()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("红包"));
    auto *backBtn = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backBtn->setImage(QStringLiteral("ic_menu_back"));
    backBtn->addTarget(this, [this] { HBback(); });

    TitleArr = HBListRules::plainTitles();
    segment = new Kit::SegmentedControl(QRectF(0, 64, W, 40), TitleArr, this);
    segment->setTintColor(QColor(255, 61, 0));
    connect(segment, &Kit::SegmentedControl::segmentTapped, this, [this](int index) { segmentSelected(index); });
    // The scroll view is built further down, so this call marks the segment and, for the unopened
    // tab, posts the badge notification, but moves no page.
    selectTab(HBListRules::startTab(isFromDetail));

    MainScorllView = new Kit::ScrollView(QRectF(0, 114, W, H - 124), this);
    MainScorllView->setBounces(false);
    MainScorllView->setPagingEnabled(true);
    MainScorllView->setShowsVerticalScrollIndicator(false);
    MainScorllView->setShowsHorizontalScrollIndicator(false);
    // The width must keep step with tabCount, because the tables are laid out at tab * W.
    MainScorllView->setContentSize(QSizeF(3 * W, H - 124));
    MainScorllView->setDelegate(this);
    // Addresses of the members, so that the loop can fill three separately named fields by tab
    // number.
    Kit::TableView **tables[HBListRules::tabCount] = { &is_open_TableView, &No_Open_TableView, &Over_Time_TableView };
    for (int tab = 0; tab < HBListRules::tabCount; ++tab) {
        auto *table = new Kit::TableView(QRectF(tab * W, 0, W, H - 124), Kit::TableViewStyle::Plain, MainScorllView);
        table->registerClass<HBTableViewCell>(cellIds[tab]);
        table->setTableFooterView(new Kit::View(QRectF(0, 0, W, 30)));
        table->setDataSource(this);
        table->setDelegate(this);
        // Each table has its own header and footer, but pulling one loads for all three lists.
        table->setRefreshHeader(
            MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(true); }));
        table->setRefreshFooter(
            MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
        *tables[tab] = table;
    }
    // Once more, now that the pages exist to scroll to.
    selectTab(HBListRules::startTab(isFromDetail));
    GetRedDataWithOpen(0, 0, 0);
    GetRedCount();
}

void HBListViewController::present(Kit::View *superview)
{
    // Without a given superview the page goes onto the root view; if there is none either, it is
    // reported but not attached.
    if (!superview)
        superview = Kit::View::rootView();
    show();
    if (superview)
        superview->addSubview(this);
}

void HBListViewController::show()
{
    // Only reports the page name; present() does the attaching.
    ShareMethod::UpdateIphoneInfo(pageName());
}

void HBListViewController::back()
{
    ShareView::back();
    // Posted after the base has handled the step back, and without using any member of this page.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshHBMainView"));
}

HBModelList &HBListViewController::listOf(int tab)
{
    // Answers a reference, so that listArrived() can replace or extend the list in place. Numbers
    // other than 0 and 1 mean the expired list, as in tableOf().
    return tab == 0 ? is_open_Data : tab == 1 ? NO_Open_Data : Over_Time_Data;
}

Kit::TableView *HBListViewController::tableOf(int tab) const
{
    return tab == 0 ? is_open_TableView : tab == 1 ? No_Open_TableView : Over_Time_TableView;
}

void HBListViewController::selectTab(int index)
{
    // Setting the index reports nothing: the handler runs here.
    segment->setSelectedSegmentIndex(index);
    segmentSelected(index);
}

// The common end of a tap on the segment, a finished swipe and the start tab; the last two come
// through selectTab().
void HBListViewController::segmentSelected(int index)
{
    if (MainScorllView)
        MainScorllView->setContentOffset(QPointF(index * Kit::Screen::width(), 0), HBListRules::scrollsAnimated(index));
    if (HBListRules::postsHideBadge(index))
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("HideHBBadge"));
}

void HBListViewController::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    // This object is also the delegate of the three tables, whose own scrolling must not change
    // the tab.
    if (scrollView != MainScorllView)
        return;
    // Going through selectTab() moves the segment along with the page and gives a swipe the same
    // badge handling as a tap.
    selectTab(HBListRules::tabFromOffset(scrollView->contentOffset().x(), Kit::Screen::width()));
}

// A rid of 0 asks for a first page, whose reply replaces the list; any other rid continues after
// that packet, and its reply is normally appended.
void HBListViewController::GetRedDataWithOpen(int openRid, int noOpenRid, int overRid)
{
    const int rids[HBListRules::tabCount] = { openRid, noOpenRid, overRid };
    // Taken when sending, so that each reply can later be compared with the epoch then in force.
    const int epoch = m_epoch.current();
    for (int tab = 0; tab < HBListRules::tabCount; ++tab) {
        auto *net = new X_Net(this);
        const bool append = rids[tab] != 0;
        net->completion = [this, tab, epoch, append](const QVariant &data, bool succ, bool) {
            listArrived(tab, epoch, append, data, succ);
        };
        net->RequestData(97, { { QStringLiteral("ActivityAction"), QStringLiteral("get_red") },
                               { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                               { QStringLiteral("user_type"), QStringLiteral("0") },
                               { QStringLiteral("is_use"), HBListRules::isUse(tab) },
                               { QStringLiteral("rid"), rids[tab] } });
    }
}

void HBListViewController::listArrived(int tab, int epoch, bool append, const QVariant &data, bool succ)
{
    // A stale reply leaves even the header and footer alone: the refresh that outdated it has sent
    // its own loads, and their replies end them.
    Kit::TableView *table = tableOf(tab);
    // A reply to a load sent before the latest refresh would put old rows after the new first page.
    if (!m_epoch.isCurrent(epoch))
        return;
    if (succ) {
        const HBModelList packets = data.value<HBModelList>();
        // The mark is set by a refresh from the top and cleared only by a successful reply. If the
        // first page fails, the mark stays, and the next load replaces the old rows instead of
        // adding to them.
        if (m_replaceNext[tab] || !append) {
            listOf(tab) = packets;
            m_replaceNext[tab] = false;
        } else {
            listOf(tab) += packets;
        }
        table->refreshFooter()->endRefreshing();
    } else {
        // A failure keeps the rows and closes the footer until a refresh from the top resets it.
        table->refreshFooter()->endRefreshingWithNoMoreData();
    }
    table->reloadData();
    table->refreshHeader()->endRefreshing();
}

void HBListViewController::GetRedCount()
{
    // Each call takes a new number, so of several requests under way only the latest may set the
    // titles. An older count arriving late is dropped.
    const int generation = ++m_countGeneration;
    auto *net = new X_Net(this);
    net->completion = [this, generation](const QVariant &data, bool succ, bool) {
        if (generation != m_countGeneration || !succ)
            return;
        const auto list = data.value<HBCountModelList>();
        // An empty answer leaves the present titles standing, as a failed one does.
        if (list.isEmpty() || !list.constFirst())
            return;
        TitleArr = HBListRules::countedTitles(*list.constFirst());
        for (int tab = 0; tab < HBListRules::tabCount; ++tab)
            segment->setTitle(TitleArr.at(tab), tab);
    };
    net->RequestData(99, { { QStringLiteral("ActivityAction"), QStringLiteral("get_redall") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                           { QStringLiteral("user_type"), QStringLiteral("0") } });
}

void HBListViewController::refreshViewBeginRefreshing(bool fromTop)
{
    if (fromTop) {
        // The rows stay until each list's own reply replaces them, so a tap never reads a
        // packet that is gone.
        m_epoch.refresh();
        // All three lists are marked, whichever table was pulled, because all three are asked for
        // anew.
        for (int tab = 0; tab < HBListRules::tabCount; ++tab) {
            m_replaceNext[tab] = true;
            tableOf(tab)->refreshFooter()->resetNoMoreData();
        }
        GetRedDataWithOpen(0, 0, 0);
    } else {
        int rids[HBListRules::tabCount];
        // A list still waiting for its first page asks for rid 0 again; paging on from its old
        // last row would fetch what follows rows that are about to go. Otherwise a list ending in
        // packet 57 sends 57.
        for (int tab = 0; tab < HBListRules::tabCount; ++tab)
            rids[tab] = m_replaceNext[tab] ? 0 : HBListRules::nextRid(listOf(tab));
        GetRedDataWithOpen(rids[0], rids[1], rids[2]);
    }
    // The counts are asked for again on paging too, not only on a refresh.
    GetRedCount();
}

int HBListViewController::numberOfRowsInSection(Kit::TableView *tableView, int)
{
    for (int tab = 0; tab < HBListRules::tabCount; ++tab) {
        if (tableOf(tab) == tableView)
            return int(listOf(tab).size());
    }
    return 0;
}

Kit::TableViewCell *HBListViewController::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The search stops at the last tab, so a table that is neither of the first two is taken for
    // the expired one.
    int tab = 0;
    while (tab < HBListRules::tabCount - 1 && tableOf(tab) != tableView)
        ++tab;
    auto *cell = static_cast<HBTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(cellIds[tab], indexPath));
    const HBModelList &list = listOf(tab);
    // For a row outside the list or a null packet the cell is returned without being filled.
    if (indexPath.row >= 0 && indexPath.row < list.size() && list.at(indexPath.row))
        cell->fillcellwithmodel(*list.at(indexPath.row), beijingToday());
    return cell;
}

double HBListViewController::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return HBListRules::rowHeight(Kit::Screen::height());
}

void HBListViewController::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Only unopened packets open.
    if (tableView != No_Open_TableView || m_opening.isRunning())
        return;
    if (indexPath.row < 0 || indexPath.row >= NO_Open_Data.size() || !NO_Open_Data.at(indexPath.row))
        return;
    showCard(*NO_Open_Data.at(indexPath.row));
}

// Puts up the card for one packet. Its number and amount text are copied into members first,
// because the later steps run after this call, when a reply may already have replaced the list
// that owns the packet. Keeping the Done object in m_openingHold stretches the action beyond this
// call.
void HBListViewController::showCard(const HBModel &packet)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    Redid = QString::number(packet.Id);
    red_id = Redid;
    RedMoney = HBListRules::amountText(packet.amount);
    // The packet holds the list from its card to the closing of its opened overlay.
    m_opening.run([this](OneAction::Done done) { m_openingHold = std::move(done); });
    BeginView = new Kit::Control(QRectF(0, 20, W, H - 20), this);
    BeginView->setBackgroundColor(QColor::fromRgbF(0.6, 0.6, 0.6, 0.8));
    Redimageview = new HBCardView(QRectF(W / 4, H / 3, W / 2, H / 3), BeginView);
    Redimageview->setImage(Kit::Image::named(QStringLiteral("HB512")));
    // Only the card gets a target, not the backdrop, so the opening starts from a tap on the card
    // itself.
    Redimageview->addTarget(this, [this] { ChaiRed(); });
    BeginView->show();
    BeginView->raise();
}

void HBListViewController::ChaiRed()
{
    // Comes before the request because it also disables the card: a second tap cannot send the
    // same opening twice. The HBDongHua object ends with this statement, while the animation lives
    // on as a child of the card.
    HBDongHua().rotate360DegreeWithImageView(Redimageview);
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &, bool succ, bool networkError) {
        if (succ) {
            // The card turns a second more before the opened packet shows.
            Kit::Timer::singleShot(openedDelayMs, this, [this] { Donghua(); });
            return;
        }
        // A failure takes back what showCard() set up: the overlay goes, the pointers are cleared
        // and the hold is released. The lists are not reloaded.
        if (BeginView)
            BeginView->removeFromSuperview();
        BeginView = nullptr;
        Redimageview = nullptr;
        m_openingHold.reset(); // its last copy: the list takes taps again
        // Without a connection the service client has already said "网络异常".
        if (!networkError)
            Kit::Toast::show(QStringLiteral("拆红包失败"));
    };
    // Sends the number copied in showCard(), so a list that changed meanwhile cannot lead to
    // another packet being opened.
    net->RequestData(97, { { QStringLiteral("ActivityAction"), QStringLiteral("open_red") },
                           { QStringLiteral("rid"), Redid },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                           { QStringLiteral("user_type"), QStringLiteral("0") } });
}

// Replaces the card with the opened packet's overlay. The hold stays in place here; Hide()
// releases it.
void HBListViewController::Donghua()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    if (BeginView)
        BeginView->removeFromSuperview();
    BeginView = nullptr;
    Redimageview = nullptr;
    RedBackView = new Kit::Control(QRectF(0, 20, W, H - 20), this);
    RedBackView->setBackgroundColor(QColor(200, 30, 30));
    auto *back = new Kit::ImageView(QRectF(0, 0, W, H - 20), RedBackView);
    back->setImageNamed(QStringLiteral("Back2"));
    // Interaction is off for both pictures so that a tap on them reaches RedBackView, whose target
    // closes the overlay.
    back->setUserInteractionEnabled(false);
    lightView = new Kit::ImageView(QRectF(0, 0, W, H / 2), RedBackView);
    lightView->setUserInteractionEnabled(false);
    lightIndex = 1;
    lightCycles = lightRepeats;
    lightView->setImageNamed(QStringLiteral("Light1"));
    lightTimer = new Kit::Timer(RedBackView);
    connect(lightTimer, &Kit::Timer::timeout, this, [this] {
        // Runs through 1 to 5 and round again: 4 % 5 + 1 = 5, then 5 % 5 + 1 = 1. Coming back to 1
        // completes a pass, and only then does the countdown drop by one.
        lightIndex = lightIndex % 5 + 1;
        if (lightIndex == 1 && --lightCycles <= 0)
            lightTimer->stop();
        lightView->setImageNamed(QStringLiteral("Light%1").arg(lightIndex));
    });
    // 750 / 5 = 150 ms for each picture.
    lightTimer->start(lightIntervalMs / 5, true);
    // Centred where a 30-point label at H/2 - 25 would centre it, tall enough for its 60-point font.
    moneyLabel = new Kit::Label(QRectF(0, H / 2 - 45, W, 70), RedBackView);
    moneyLabel->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 60));
    moneyLabel->setTextColor(Qt::yellow);
    moneyLabel->setTextAlignment(Qt::AlignCenter);
    // The amount is the one the list held when the row was tapped; the reply to the opening
    // request is not read for it.
    moneyLabel->setText(RedMoney);
    auto *congrats = new Kit::Label(QRectF(0, 3 * H / 4, W, H / 4), RedBackView);
    congrats->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 22));
    congrats->setTextColor(Qt::white);
    congrats->setTextAlignment(Qt::AlignCenter);
    congrats->setText(QStringLiteral("恭喜你!"));
    RedBackView->addTarget(this, [this] { Hide(); });
    RedBackView->show();
    RedBackView->raise();
}

void HBListViewController::Hide()
{
    if (BeginView)
        BeginView->removeFromSuperview();
    if (RedBackView)
        RedBackView->removeFromSuperview();
    // Cleared together, since the card, the lights, the timer and the amount label all belong to
    // one of the two overlays just removed.
    BeginView = nullptr;
    Redimageview = nullptr;
    RedBackView = nullptr;
    lightView = nullptr;
    lightTimer = nullptr;
    moneyLabel = nullptr;
    // Released before the refresh, so rows can open again without waiting for the new lists.
    m_openingHold.reset();
    // The server has accepted the opening, so the lists and the counts in the titles are out of
    // date.
    refreshViewBeginRefreshing(true);
}
