// The points mall: categories, goods paging and the list/grid switch. The head area (adverts
// and entry buttons) is in ScoreMallHead.cpp.
#include "Points/ScoreMall.h"

#include "Common/Community/ShareMethodGoods.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/UserDefaults.h"
#include "Activities/Lottery/RotaryView.h"
#include "Network/X_Net.h"
#include "Points/ScoreCollectCell.h"
#include "Points/ScoreGoodsBuy.h"
#include "Points/ScoreMallRules.h"
#include "Points/ScoreMallTableCell.h"

#include <cmath>

namespace {

const QColor kMallBackground(240, 240, 240);
const QColor kMallSelected(255, 61, 0);

} // namespace

// The order of these steps matters. The list and the grid take their top edge from HeadView, so it
// must exist first. The grid is made before the list because inittableView ends in layoutGoods,
// which sets the frames of both. The requests come last, when the views their replies fill are in
// place.
ScoreMall::ScoreMall(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("积分商城"));
    setBackgroundColor(kMallBackground);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double T = 60;

    // The area starts at 100: 60 for the top bar and 40 for the category bar, which is added later
    // when the categories arrive.
    MianScorllView = new Kit::ScrollView(QRectF(0, T + 40, W, H - T - 40));
    MianScorllView->setShowsVerticalScrollIndicator(false);
    MianScorllView->setShowsHorizontalScrollIndicator(false);
    MianScorllView->setBounces(true);
    MianScorllView->setAlwaysBounceVertical(true);
    addSubview(MianScorllView);
    // The blocks below can outlive the mall, so they hold a guarded pointer that turns null when
    // it is destroyed.
    QPointer<ScoreMall> self(this);
    MianScorllView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([self] {
        if (self)
            self->refreshViewBeginRefreshing(true);
    }));
    MianScorllView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([self] {
        if (self)
            self->refreshViewBeginRefreshing(false);
    }));
    // The list and the grid do not scroll themselves, so each move of the main area has to tell
    // them anew which part is in view.
    connect(MianScorllView.data(), &Kit::ScrollView::didScroll, this, [this] { updateVisibleAreas(); });

    // A third of the width plus 80: a width of 375 gives a head of 205.
    HeadView = new Kit::View(QRectF(0, 0, W, W / 3 + 80));
    HeadView->setBackgroundColor(Qt::white);
    MianScorllView->addSubview(HeadView);

    // The first goods request does not wait for the categories; it asks for category 1, page 1.
    parent_id = 1;
    Kit::defaults().setObject(parent_id, QStringLiteral("parent_id"));
    DataForm = 1;
    initCollectView();
    inittableView();
    GetDatafromNet();
    GetGoodsInfo();
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("GoBigRotary"),
                                                         [this](const Kit::Notification &) { GoBigRotary(); });
}

// Covers a mall destroyed without back() having been called; after back() the observer is already
// gone.
ScoreMall::~ScoreMall()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void ScoreMall::back()
{
    // A closed mall turns no adverts and opens no wheel.
    if (timer)
        timer->stop();
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
    ShareView::back();
}

// Builds the list with the height for no rows. Its own scrolling is off, so the main scroll area
// moves head and goods together.
void ScoreMall::inittableView()
{
    const double W = Kit::Screen::width();
    TabView = new Kit::TableView(QRectF(0, HeadView->frame().bottom() + 10, W, ScoreMallRules::listHeight(0)));
    TabView->setScrollEnabled(false);
    TabView->setRowHeight(100);
    TabView->registerClass<ScoreMallTableCell>(QStringLiteral("cell"));
    TabView->setDataSource(this);
    // Nothing of the list is seen until the main scroll area lays it out.
    TabView->setVisibleArea(QRectF(0, 0, W, 0));
    // The row is deselected at once, so it is not still marked when the user returns from the
    // goods page.
    connect(TabView.data(), &Kit::TableView::didSelectRow, this, [this](const Kit::IndexPath &indexPath) {
        TabView->deselectRowAtIndexPath(indexPath, false);
        openGoods(indexPath.row);
    });
    MianScorllView->addSubview(TabView);
    layoutGoods();
}

// Two items and the side insets take the width less 10, which leaves 10 between the columns. At a
// width of 375 an item is 177.5 wide, so 355 plus 10 of insets makes 365.
void ScoreMall::initCollectView()
{
    const double W = Kit::Screen::width();
    Kit::CollectionViewFlowLayout layout;
    layout.itemSize = QSizeF(W / 2 - 10, (W / 2 - 10) * 1.3);
    layout.sectionInset = Kit::EdgeInsets { 5, 5, 5, 5 };
    layout.scrollDirection = Kit::CollectionViewScrollDirection::Vertical;
    CollectView = new Kit::CollectionView(QRectF(0, HeadView->frame().bottom() + 10, W, 0), layout);
    CollectView->setBackgroundColor(kMallBackground);
    CollectView->setScrollEnabled(false);
    CollectView->registerClass<ScoreCollectCell>(QStringLiteral("CollectCell"));
    CollectView->setDataSource(this);
    CollectView->setDelegate(this);
    CollectView->setVisibleArea(QRectF(0, 0, W, 0));
    // The mall opens as a list; ChangeStats swaps the hidden flags later.
    CollectView->setHidden(true);
    MianScorllView->addSubview(CollectView);
}

// Sends two independent requests, one for the categories and one for the adverts. Either may fail
// or arrive first without holding up the other or the goods.
void ScoreMall::GetDatafromNet()
{
    const QString seller = Singleton::shareInstance()->sellerIdText();
    QPointer<ScoreMall> self(this);
    auto *categories = new X_Net(this);
    categories->completion = [self](const QVariant &data, bool, bool) {
        if (!self)
            return;
        const QVariant list = data.toMap().value(QStringLiteral("Data"));
        // The empty check also protects initSegment, which divides the bar's width by the number
        // of categories.
        if (list.typeId() != QMetaType::QVariantList || list.toList().isEmpty())
            return; // no bar and no switch: the list stays as it is
        self->FlDataSource = list.toList();
        self->initSegment(self->FlDataSource);
    };
    categories->RequestData(42, { { QStringLiteral("goodAction"), QStringLiteral("get_category") },
                                  { QStringLiteral("seller_id"), seller },
                                  { QStringLiteral("is_choose"), ScoreMallRules::kCategoryKind } });

    auto *adverts = new X_Net(this);
    adverts->completion = [self](const QVariant &data, bool, bool) {
        if (!self)
            return;
        // A reply of another type converts to an empty list, so a failed request ends here as well
        // and builds no carousel.
        const auto list = data.value<AdsModelList>();
        if (!list.isEmpty())
            self->initAdsScroll(list);
    };
    adverts->RequestData(100, { { QStringLiteral("addressAction"), QStringLiteral("get_advertising") },
                                { QStringLiteral("seller_id"), seller },
                                { QStringLiteral("position_id"), ScoreMallRules::kAdvertPosition } });
}

void ScoreMall::GetGoodsInfo()
{
    // The points search reads the category last asked for.
    Kit::defaults().setObject(parent_id, QStringLiteral("parent_id"));
    // The round is copied into the completion, so the reply carries the number that was current
    // when it was asked for. takeGoods compares it with the number at arrival.
    const int round = m_goodsRound;
    QPointer<ScoreMall> self(this);
    auto *net = new X_Net(this);
    net->completion = [self, round](const QVariant &data, bool, bool) {
        if (self)
            self->takeGoods(data, round);
    };
    net->RequestData(136, { { QStringLiteral("goodAction"), QStringLiteral("get_IntegralGoods") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() },
                            { QStringLiteral("offset"), DataForm },
                            { QStringLiteral("rows"), ScoreMallRules::kPageRows },
                            { QStringLiteral("parent_id"), parent_id } });
}

// Adds one page of goods to the shared list and brings both views, the refresh controls and the
// layout in line with it.
void ScoreMall::takeGoods(const QVariant &data, int round)
{
    // For example, a request sent in round 0 is dropped if a category tap has since raised the
    // round to 1. This returns before touching the header or footer, which now belong to the newer
    // request.
    if (round != m_goodsRound)
        return; // asked for a category or a pull-down that is no longer current
    Kit::RefreshFooter *footer = MianScorllView->refreshFooter();
    if (Kit::RefreshHeader *header = MianScorllView->refreshHeader())
        header->endRefreshing();
    // A reply that is no goods list ends the refresh but leaves the goods on screen as they are.
    // An empty goods list is a different case and is handled below.
    if (data.metaType() != QMetaType::fromType<ScrollGoodsModelList>()) {
        if (footer)
            footer->endRefreshing();
        return;
    }
    const auto page = data.value<ScrollGoodsModelList>();
    // Appending serves both cases: a new round has already cleared the list, so its first page
    // starts from nothing, while a footer load continues after the earlier pages.
    DataSource.append(page);
    TabView->reloadData();
    CollectView->reloadData();
    if (footer) {
        // Only an empty page tells the footer that the goods have run out. A short page ends the
        // refresh normally, and the next load finds the end.
        if (page.isEmpty())
            footer->endRefreshingWithNoMoreData();
        else
            footer->endRefreshing();
    }
    // Heights depend on the number of goods, so without this step the new rows would lie outside
    // the frames and the scroll range.
    layoutGoods();
}

// Gives both views their full height, whichever is shown, and fits the scroll range to the visible
// one. The head's bottom is read afresh each time, so a call after the head has changed height
// moves the goods along.
void ScoreMall::layoutGoods()
{
    const double W = Kit::Screen::width();
    const double top = HeadView->frame().bottom() + 10;
    const int n = int(DataSource.size());
    TabView->setFrame(QRectF(0, top, W, ScoreMallRules::listHeight(n)));
    CollectView->setFrame(QRectF(0, top, W, ScoreMallRules::gridHeight(n, W)));
    // The switch exists only once the category bar has been built; until then the list is the one
    // measured.
    const bool grid = edit && edit->isSelected();
    const double bottom = grid ? CollectView->frame().bottom() : TabView->frame().bottom();
    MianScorllView->setContentSize(QSizeF(W, bottom));
    updateVisibleAreas();
}

// Converts the main area's window into the coordinates of the list and the grid. With an offset of
// 500, a view top of 215 and a window height of 700, the seen part starts at 285 and is 700 high.
// At offset 0 it starts at -215, as the head is still above the goods.
void ScoreMall::updateVisibleAreas()
{
    if (!MianScorllView)
        return;
    const double W = Kit::Screen::width();
    const double y = MianScorllView->contentOffset().y();
    const double h = MianScorllView->bounds().height();
    for (Kit::ScrollView *view : { static_cast<Kit::ScrollView *>(TabView.data()),
                                   static_cast<Kit::ScrollView *>(CollectView.data()) }) {
        if (!view)
            continue;
        // A hidden view gets a height of 0, so it makes no cells while the other one is shown.
        const QRectF seen = view->isHidden() ? QRectF(0, 0, W, 0) : QRectF(0, y - view->frame().y(), W, h);
        if (view == TabView)
            TabView->setVisibleArea(seen);
        else
            CollectView->setVisibleArea(seen);
    }
}

// A pull-down starts over from page 1 in a new round, so replies still under way are dropped. A
// footer load keeps the round and only moves to the next page. The list is cleared here, but the
// views are not reloaded until the reply arrives, which is why the cell and tap methods check
// their index.
void ScoreMall::refreshViewBeginRefreshing(bool isPullDown)
{
    if (isPullDown) {
        ++m_goodsRound;
        DataSource.clear();
        DataForm = 1;
    } else {
        ++DataForm;
    }
    GetGoodsInfo();
}

// Builds the category bar over the strip left free above the scroll area. The right 40 are kept
// for the switch and the rest is shared evenly: a width of 375 with 5 categories gives 67 each.
void ScoreMall::initSegment(const QVariantList &categories)
{
    const double W = Kit::Screen::width();
    const int n = int(categories.size());
    const double w = (W - 40) / n;
    SegView = new Kit::View(QRectF(0, 60, W, 40));
    SegView->setBackgroundColor(Qt::white);
    addSubview(SegView);
    for (int i = 0; i < n; ++i) {
        auto *button = new Kit::Button(QRectF(i * w, 5, w, 30));
        // The tag is the category's position in FlDataSource, and SegChange uses it to find the
        // id. Buttons and data must keep the same order.
        button->setTag(i);
        button->setTitle(categories.at(i).toMap().value(QStringLiteral("name")).toString());
        button->titleLabel()->setFont(Kit::boldSystemFont(12));
        button->setTitleColor(Qt::lightGray);
        button->setTitleColor(kMallSelected, Kit::ControlState::Selected);
        button->setSelected(i == 0);
        QPointer<Kit::Button> weak(button);
        button->addTarget(this, [this, weak] { SegChange(weak); });
        SegView->addSubview(button);
        BtnArray.append(button);
    }
    // The line is inset by 10 on both sides of its button, so a button 67 wide gets a line of 47.
    // SegChange adds the same 10 when it moves the line.
    bottomLineView = new Kit::View(QRectF(10, 35, w - 20, 2));
    bottomLineView->setBackgroundColor(Qt::red);
    SegView->addSubview(bottomLineView);
    auto *band = new Kit::View(QRectF(0, 38, W, 5));
    band->setBackgroundColor(kMallBackground);
    SegView->addSubview(band);
    auto *divider = new Kit::View(QRectF(W - 39, 5, 2, 30));
    divider->setBackgroundColor(Qt::lightGray);
    SegView->addSubview(divider);
    // From here on `edit` is set, and its selected state is what layoutGoods reads to tell grid
    // from list.
    edit = new Kit::Button(QRectF(W - 30, 5, 25, 25));
    edit->setTag(ScoreMallRules::kSwitchTag);
    edit->setBackgroundImage(QStringLiteral("iconfont-qiehuan"));
    edit->setBackgroundImage(QStringLiteral("iconfont-liebiao"), Kit::ControlState::Selected);
    QPointer<Kit::Button> weakSwitch(edit);
    edit->addTarget(this, [this, weakSwitch] { ChangeStats(weakSwitch); });
    SegView->addSubview(edit);
}

// Marks the tapped button, slides the line under it and loads the category from page 1. Tapping
// the current category again is not filtered out, so it reloads the goods.
void ScoreMall::SegChange(Kit::Button *button)
{
    if (!button)
        return;
    for (const auto &other : std::as_const(BtnArray)) {
        if (other)
            other->setSelected(other == button);
    }
    if (bottomLineView) {
        QRectF target = bottomLineView->frame();
        target.moveLeft(button->frame().x() + 10);
        // The animation may run its block after the bar is gone, so it holds a guarded pointer.
        QPointer<Kit::View> line(bottomLineView);
        Kit::animate(0.2, [line, target] {
            if (line)
                line->setFrame(target);
        });
    }
    const int tag = button->tag();
    // A tag outside the category list keeps the former `parent_id`, and the goods are then asked
    // for again with it.
    if (tag >= 0 && tag < FlDataSource.size())
        parent_id = FlDataSource.at(tag).toMap().value(QStringLiteral("id")).toLongLong();
    Kit::defaults().setObject(parent_id, QStringLiteral("parent_id"));
    DataForm = 1;
    // The round must rise before GetGoodsInfo, which copies the number into its request. Raised
    // afterwards, it would make the new category's own reply look outdated.
    ++m_goodsRound;
    DataSource.clear();
    GetGoodsInfo();
}

// Swaps list and grid without a request, since both read the same goods. The selected state and
// the hidden flags must be set before layoutGoods, which measures the view shown and gives the
// hidden one no visible part.
void ScoreMall::ChangeStats(Kit::Button *button)
{
    if (!button)
        return;
    const bool toGrid = !button->isSelected();
    button->setSelected(toGrid);
    TabView->setHidden(toGrid);
    CollectView->setHidden(!toGrid);
    layoutGoods();
}

// Runs on the "GoBigRotary" notification that the constructor subscribes to.
void ScoreMall::GoBigRotary()
{
    ShareView::open<RotaryView>(Kit::Screen::bounds(), qint64(1));
}

// The index comes from a cell that may still be on screen after a refresh or category change has
// emptied the list, so it is checked at the time of the tap.
void ScoreMall::openGoods(int index)
{
    if (index < 0 || index >= DataSource.size())
        return;
    ShareMethodGoods::openPointsGoodsPage(DataSource.at(index), this);
}

// Opens the buy panel directly, without the goods page in between. The index is checked for the
// same reason as in openGoods.
void ScoreMall::buyGoods(int index)
{
    if (index < 0 || index >= DataSource.size())
        return;
    auto *panel = new ScoreGoodsBuy(Kit::Screen::bounds(), DataSource.at(index), 0);
    panel->loadAndRefreshData();
    panel->present();
}

int ScoreMall::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *ScoreMall::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<ScoreMallTableCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"), indexPath));
    const int row = indexPath.row;
    // A row the list no longer has is filled with null instead of reading past the end.
    cell->FillCellWith(row < DataSource.size() ? DataSource.at(row) : nullptr);
    QPointer<ScoreMall> self(this);
    // Cells are reused, so the action is set on every fill; otherwise the button would still buy
    // the goods of the cell's former row. The row is copied into the block, as `indexPath` is only
    // a reference.
    cell->setBuyBtnClick([self, row](const QString &) {
        if (self)
            self->buyGoods(row);
    });
    return cell;
}

int ScoreMall::numberOfItemsInSection(Kit::CollectionView *, int)
{
    return int(DataSource.size());
}

// The grid's counterpart of the list cell: the same goods and the same index check, with the buy
// action also renewed on each reuse.
Kit::CollectionViewCell *ScoreMall::cellForItemAtIndexPath(Kit::CollectionView *collectionView,
                                                           const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<ScoreCollectCell *>(
        collectionView->dequeueReusableCellWithReuseIdentifier(QStringLiteral("CollectCell"), indexPath));
    cell->setBackgroundColor(Qt::white);
    // A new item has no size yet; the fill lays its views out by the item's width.
    cell->setFrame(QRectF(cell->frame().topLeft(), collectionView->collectionViewLayout().itemSize));
    const int item = indexPath.row;
    cell->FillCellWith(item < DataSource.size() ? DataSource.at(item) : nullptr);
    QPointer<ScoreMall> self(this);
    cell->setBuyBtnClick([self, item](const QString &) {
        if (self)
            self->buyGoods(item);
    });
    return cell;
}

// Clears the selection first and then takes the same path as a tap on a list row.
void ScoreMall::didSelectItemAtIndexPath(Kit::CollectionView *collectionView, const Kit::IndexPath &indexPath)
{
    collectionView->deselectItemAtIndexPath(indexPath, false);
    openGoods(indexPath.row);
}
