/*
 * Builds a shop's front page from two separately loaded parts: the floors, shown as table rows,
 * and the hot goods, a grid hosted in the same table. The constructor sets up the top bar, then
 * CreatUI makes the views and GetData asks for the floors. handleFloors receives the answer,
 * replaces DataSource and reveals the table and grid, which stay hidden until then. Scrolling
 * updates both the go-to-top button and the grid's visible area. Taps in cells and grid come back
 * through callbacks and leave through the router or the shop information page.
 */
#include "Plaza/ShopFront/ShopInfoView.h"

#include "Common/Community/ItemRouter.h"
#include "Common/Community/ShareMethod.h"
#include "Common/GoTopButton.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Plaza/ShopFront/PGF1Cell.h"
#include "Plaza/ShopFront/PGF2Cell.h"
#include "Plaza/ShopFront/PGF3BCell.h"
#include "Plaza/ShopFront/PGF3CCell.h"
#include "Plaza/ShopFront/PGF3TITLECell.h"
#include "Plaza/ShopFront/PGF4Cell.h"
#include "Plaza/ShopFront/PGShopHotCollectView.h"
#include "Plaza/ShopFront/ShopFrontRules.h"
#include <QLineEdit>

#include <QPointer>

namespace {

// The shop front's routes: activity goods wait for the address and the merchant gate, a topic
// needs an address, goods lists take the item's Id as brand and show the shop-goods bar.
ItemRouter::Options shopFrontRoutes()
{
    ItemRouter::Options options;
    options.activity.goodsAfterAddress = true;
    options.activity.topicNeedsAddress = true;
    options.brandFromId = true;
    options.shopGoods = true;
    return options;
}

} // namespace

// The router exists before any view that can report a tap, and CreatUI runs before GetData because
// the answer is written into the table and grid.
ShopInfoView::ShopInfoView(const QRectF &frame, const QVariant &vid, qint64 showType)
    : ShareView(frame, showType)
    , Vid(vid)
{
    m_router = new ItemRouter(this, shopFrontRoutes());
    const double W = Kit::Screen::width();
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));

    SearchBar = new Kit::SearchBar(QRectF(50, 5, W - 100, 30));
    SearchBar->setCornerRadius(5);
    SearchBar->setClipsToBounds(true);
    SearchBar->setPlaceholder(QStringLiteral("搜索店铺内商品"));
    SearchBar->setBarTintColor(Kit::RGBColor(240, 240, 240));
    SearchBar->setFieldColor(Kit::RGBColor(240, 240, 240));
    SearchBar->setDelegate(this);
    topImageView->addSubview(SearchBar);

    MoreBtn = new Kit::Button(QRectF(W - 40, 5, 30, 30));
    MoreBtn->setBackgroundColor(Qt::transparent);
    MoreBtn->setImage(QStringLiteral("ico_more"));
    MoreBtn->addTarget(this, [this] { More(); });
    topImageView->addSubview(MoreBtn);

    // A radius of 3 on a 6-point square makes a round dot, set against the button's right edge.
    noticelabel = new Kit::Label(QRectF(24, 10, 6, 6));
    noticelabel->setBackgroundColor(Qt::red);
    noticelabel->setCornerRadius(3);
    noticelabel->setClipsToBounds(true);
    // The dot lies on the button and must not take the taps meant for it.
    noticelabel->setUserInteractionEnabled(false);
    MoreBtn->addSubview(noticelabel);
    // Sets the dot's first state; the observer below only covers later changes.
    showPushNoticelab();
    Kit::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("forshowPushNotice"), [this](const Kit::Notification &) { showPushNoticelab(); });

    CreatUI();
    GetData();
}

ShopInfoView::~ShopInfoView()
{
    // The observer's block and the table both refer to this page, so they are detached before it
    // goes away.
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
    if (MainTableView) {
        MainTableView->setDataSource(nullptr);
        MainTableView->setDelegate(nullptr);
    }
}

void ShopInfoView::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double top = topImageView->frame().bottom();
    MainTableView = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Plain);
    MainTableView->setBackgroundColor(Qt::transparent);
    MainTableView->setShowsVerticalScrollIndicator(false);
    MainTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    MainTableView->setSeparatorInset(Kit::EdgeInsets { 0, 0, 0, 0 });
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    // Hidden until the first good reply, so that no blank row shows while the floors load.
    MainTableView->setHidden(true);
    // These names are the ones ShopFrontRules::reuseIdentifier returns; a name missing here could
    // not be dequeued in cellForRowAtIndexPath.
    MainTableView->registerClass<PGF1Cell>(QStringLiteral("PGF1"));
    MainTableView->registerClass<PGF2Cell>(QStringLiteral("PGF2"));
    MainTableView->registerClass<PGF3TITLECell>(QStringLiteral("PGF3TITLE"));
    MainTableView->registerClass<PGF3BCell>(QStringLiteral("PGF3B"));
    MainTableView->registerClass<PGF3CCell>(QStringLiteral("PGF3C"));
    MainTableView->registerClass<PGF4Cell>(QStringLiteral("PGF4"));
    addSubview(MainTableView);

    // The grid starts with no height and an empty visible area; updateGridVisibleArea gives it its
    // area once the floors are in.
    CollectView
        = new PGShopHotCollectView(QRectF(0, 0, W, 0), GoodsGridView::hostedLayout(W, 1.3), 0, Vid);
    CollectView->setVisibleArea(QRectF(0, 0, W, 0));
    CollectView->setParent(this);
    CollectView->setHidden(true);
    // The grid, header and footer keep these callbacks, so they hold a QPointer that turns null
    // when the page is destroyed.
    QPointer<ShopInfoView> self(this);
    // A failed page brings the load-more footer back to rest, so that the same page is asked again.
    CollectView->hostInTable(
        MainTableView,
        [self](const QVariant &goodsId, bool detail) {
            if (self)
                self->CollectViewClickWithGoodsID(goodsId, detail);
        });
    CollectView->ClickMoreGoods = [self](const QVariant &) {
        if (self)
            self->GoMoreGoods();
    };
    // The goods are loaded on their own and do not wait for the floors that GetData asks for.
    CollectView->IsRefreshData();

    MainTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([self] {
        if (self)
            self->refreshViewBeginRefreshing(true);
    }));
    auto *footer = MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([self] {
        if (self)
            self->refreshViewBeginRefreshing(false);
    });
    footer->LogoName = QStringLiteral("no-data_750.jpg");
    MainTableView->setRefreshFooter(footer);

    GoTopBtn = new GoTopButton(this, [this] { ViewGOTop(); });
}

void ShopInfoView::GetData()
{
    auto *net = new X_Net(this);
    // Both flags of the completion are ignored; handleFloors judges an answer by its content
    // alone.
    net->completion = [this](const QVariant &reply, bool, bool) { handleFloors(reply); };
    net->RequestData(181, { { QStringLiteral("ActionName"), QStringLiteral("get_shops_page_list") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("vid"), Vid } });
}

void ShopInfoView::handleFloors(const QVariant &value)
{
    // Every answer, none included, brings the pull-down header and the load-more footer to rest.
    if (auto *header = MainTableView->refreshHeader())
        header->endRefreshing();
    if (auto *footer = MainTableView->refreshFooter()) {
        if (footer->isRefreshing())
            footer->endRefreshing();
    }
    // A reply that is no map, or an empty one, changes nothing: after a failed pull-down the
    // earlier floors stay, and on first load the table remains hidden.
    if (value.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(value))
        return;
    const QVariantMap reply = value.toMap();
    // Only the code "0000" carries floors. Any other shows the server's message, if there is one,
    // and keeps the present rows.
    if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
        const QString message = reply.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    // The steps below still run for an empty shop: they produce no rows, so the table shows its
    // single blank row under the cover until the page closes.
    if (ShopFrontRules::allFloorsEmpty(reply))
        shopEmpty();
    ShopFrontRules::Floors floors = ShopFrontRules::rowsFromReply(reply);
    // A reply without a header keeps the last record, which the shop information page is opened
    // with.
    if (floors.header)
        ShopModel = floors.header;
    DataSource = std::move(floors.rows);
    MainTableView->reloadData();
    MainTableView->setHidden(false);
    CollectView->setHidden(false);
    // The grid lies below the floors, so new rows move it; its area is set here rather than at the
    // next scroll.
    updateGridVisibleArea();
}

void ShopInfoView::shopEmpty()
{
    // The cover doubles as a flag: a second empty reply, for instance after a refresh, adds no
    // second cover, message or timer.
    if (emptyCover)
        return;
    const double W = Kit::Screen::width();
    // Starting 60 points above the page and 60 higher than the screen, the cover still reaches the
    // bottom edge. It takes the taps itself, and its action does nothing, so the page cannot be
    // used while it waits to close.
    auto *cover = new Kit::Control(QRectF(0, -60, W, Kit::Screen::height() + 60));
    cover->setBackgroundColor(Qt::transparent);
    cover->addTarget(this, [this] { ControlAction(); });
    addSubview(cover);
    bringSubviewToFront(cover);
    emptyCover = cover;
    Kit::Toast::show(QStringLiteral("店铺正在创建中，敬请期待！"));
    Kit::Timer::singleShot(1500, this, [this] { shopEmptyAction(); });
}

void ShopInfoView::shopEmptyAction()
{
    back();
}

// A pull-down reloads floors and goods alike, while the footer asks only the grid for more, since
// the floors come in a single reply.
void ShopInfoView::refreshViewBeginRefreshing(bool isPullDown)
{
    if (isPullDown) {
        GetData();
        CollectView->IsRefreshData();
    } else {
        CollectView->IsReloadData();
    }
}

int ShopInfoView::numberOfRowsInSection(Kit::TableView *, int)
{
    // An empty list still has one row, so the height and cell methods must check the index before
    // they read DataSource. That row gets the empty type: a blank cell W / 2 high.
    return DataSource.isEmpty() ? 1 : int(DataSource.size());
}

double ShopInfoView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const QString type = indexPath.row < DataSource.size() ? DataSource.at(indexPath.row)->typeText() : QString();
    return ShopFrontRules::rowHeight(type, Kit::Screen::width());
}

Kit::TableViewCell *ShopInfoView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const std::shared_ptr<PGSectionModel> row
        = indexPath.row < DataSource.size() ? DataSource.at(indexPath.row) : std::shared_ptr<PGSectionModel>();
    const QString type = row ? row->typeText() : QString();
    const QString identifier = ShopFrontRules::reuseIdentifier(type);
    if (identifier.isEmpty()) {
        // A row of a type the page does not draw: a blank header cell without a tap.
        auto *blank = new PGF1Cell(Kit::TableViewCellStyle::Default, QString());
        return blank;
    }
    // The cast requires that each class registered in CreatUI derives from PGFloorCell.
    auto *cell = static_cast<PGFloorCell *>(tableView->dequeueReusableCellWithIdentifier(identifier, indexPath));
    cell->FillCellWithModel(row);
    QPointer<ShopInfoView> self(this);
    // Carousel and picture rows hold several items, so the cell says which one was tapped. Titles
    // and picture blocks hold one item, so the first of the row is used.
    const bool reportsItem = type == u"PGF2" || type == u"B" || type == u"C";
    const bool isHeader = type == u"PGF1";
    // The block is set anew on each use because a dequeued cell may still carry the one from its
    // earlier row.
    cell->setClickBlock([self, reportsItem, isHeader](const std::shared_ptr<PGSectionModel> &tapped,
                                                      const std::shared_ptr<FirstPageAdsModel> &item) {
        if (!self)
            return;
        if (isHeader) {
            self->openShopMessage();
            return;
        }
        if (reportsItem) {
            self->GoClickAction(item);
            return;
        }
        // A row without items ignores the tap.
        if (tapped && !tapped->Data.isEmpty())
            self->GoClickAction(tapped->Data.first());
    });
    return cell;
}

void ShopInfoView::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    // The page follows only its own table; other scroll views are ignored.
    if (scrollView != MainTableView)
        return;
    // The tracked offset has to be updated first, because the button's visibility is read from it.
    // The grid follows the real offset, including jumps the tracked one leaves out.
    ContentSizeY = ShopFrontRules::trackedOffset(scrollView->contentOffset().y(), ContentSizeY, Kit::Screen::width());
    GoTopBtn->setHidden(ShopFrontRules::goTopHidden(ContentSizeY, Kit::Screen::height()));
    updateGridVisibleArea();
}

void ShopInfoView::updateGridVisibleArea()
{
    if (CollectView)
        CollectView->followTable(MainTableView);
}

void ShopInfoView::ViewGOTop()
{
    // Cleared before the animated scroll so that the button stays hidden on the way up. At W =
    // 358, coming from 3000, offsets of 200 and more are too far from 0 to be tracked, and the
    // smaller ones are below a screen's height.
    ContentSizeY = 0;
    MainTableView->setContentOffset(QPointF(0, 0), true);
}
