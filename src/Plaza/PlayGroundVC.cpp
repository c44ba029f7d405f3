/*
 * Builds a table of shop sections together with a hosted goods grid, each filled by its own
 * request. GetPGData asks for the sections, and handleSections replaces DataSource and reloads the
 * table, whose data source methods read from it. Taps on picture buttons and goods go to one
 * ItemRouter set up in the constructor, while a tap on a section header opens the shop directly.
 * Scrolling and fresh sections both make the grid follow the table's visible area.
 */
#include "Plaza/PlayGroundVC.h"

#include "Common/Community/ItemRouter.h"
#include "Common/Community/ShareMethod.h"
#include "Common/GoTopButton.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Home/HomeFloorRules.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Plaza/PGHotCollectView.h"
#include "Plaza/PlazaPageRules.h"
#include "Plaza/ShopFront/ShopInfoView.h"
#include "Plaza/TypeACell.h"
#include "Plaza/TypeCCell.h"
#include "Plaza/TypeDCell.h"

#include <QPointer>
#include <QUrl>

PlayGroundVC::PlayGroundVC(const QRectF &frame)
    : ShareView(frame)
{
    setTitleName(QStringLiteral("广场"));
    setIsSP(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    // Plaza routes: activity goods open at once behind the merchant gate, a topic needs an
    // address, brand lists take the item's Id without the shop-goods bar, and shop items open
    // the shop whose section holds them.
    ItemRouter::Options options;
    options.activity.goodsGate = true;
    options.activity.topicNeedsAddress = true;
    options.brandFromId = true;
    options.shopGoods = false;
    // A guarded pointer lets the block do nothing if it is called after the page has gone.
    QPointer<PlayGroundVC> self(this);
    options.shopItem = [self](const std::shared_ptr<FirstPageAdsModel> &item) {
        if (!self || !item)
            return;
        // The shop is looked up at the time of the tap, so the search runs over the sections
        // loaded last.
        const QVariant vid = PlazaPageRules::shopForItem(self->DataSource, *item);
        ShareView::open<ShopInfoView>(Kit::Screen::bounds(), vid, qint64(1));
    };
    // The router is made before CreatUI, so the tap callbacks connected there find it ready.
    m_router = new ItemRouter(this, options);
    CreatUI();
}

PlayGroundVC::~PlayGroundVC()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
    // Child widgets are destroyed after this body has run. Clearing both pointers keeps the table
    // from calling back into a page whose own members are already gone.
    if (MainTableView) {
        MainTableView->setDataSource(nullptr);
        MainTableView->setDelegate(nullptr);
    }
}

void PlayGroundVC::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double top = 60;
    // The table leaves 60 free above and 50 below: on a screen 667 high it gets 667 - 60 - 50 =
    // 557.
    MainTableView = new Kit::TableView(QRectF(0, top, W, H - top - 50), Kit::TableViewStyle::Grouped);
    MainTableView->setBackgroundColor(Qt::transparent);
    // These names must match what PlazaPageRules::reuseIdentifier returns, because
    // cellForRowAtIndexPath dequeues by that result.
    MainTableView->registerClass<TypeACell>(QStringLiteral("TypeA"));
    MainTableView->registerClass<TypeCCell>(QStringLiteral("TypeC"));
    MainTableView->registerClass<TypeDCell>(QStringLiteral("TypeD"));
    MainTableView->setShowsVerticalScrollIndicator(false);
    MainTableView->setSeparatorColor(Kit::RGBColor(247, 247, 247));
    // The footer and header heights set here repeat those of heightForFooterInSection and
    // heightForHeaderInSection, so change them together.
    MainTableView->setSectionFooterHeight(5);
    MainTableView->setSectionHeaderHeight(PlazaPageRules::headerHeight(W) + 10);
    MainTableView->setSeparatorInset(Kit::EdgeInsets { 0, 0, 0, 0 });
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    addSubview(MainTableView);

    // The grid does not exist yet when this request goes out. updateGridVisibleArea checks for
    // null, so sections handled before the grid is made do no harm to it.
    GetPGData();

    CollectView = new PGHotCollectView(QRectF(0, 0, W, 0), GoodsGridView::hostedLayout(W, 1.25), 0);
    // The grid starts with no height and an empty visible area. updateGridVisibleArea later makes
    // it follow the table.
    CollectView->setVisibleArea(QRectF(0, 0, W, 0));
    CollectView->setParent(this);
    QPointer<PlayGroundVC> self(this);
    CollectView->hostInTable(
        MainTableView,
        [self](const QVariant &goodsId, bool detail) {
            if (self)
                self->CollectViewClickWithGoodsID(goodsId, detail);
        });
    CollectView->IsRefreshData();

    // Pulling down renews both the sections and the goods. handleSections ends the header on the
    // sections' answer, without waiting there for the goods.
    MainTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([self] {
        if (!self)
            return;
        self->GetPGData();
        self->CollectView->IsRefreshData();
    }));
    // Reaching the foot asks only the grid for more, since the sections come whole in one reply.
    auto *footer = MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([self] {
        if (self)
            self->CollectView->IsReloadData();
    });
    footer->LogoName = QStringLiteral("no-data_750.jpg");
    MainTableView->setRefreshFooter(footer);

    GoTopBtn = new GoTopButton(this, [this] { ViewGOTop(); });
}

void PlayGroundVC::GetPGData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) { handleSections(reply); };
    net->RequestData(181, { { QStringLiteral("ActionName"), QStringLiteral("get_square_top_list") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void PlayGroundVC::handleSections(const QVariant &value)
{
    // Every answer, none included, brings the pull-down header to rest: a failed reload must
    // not leave the page spinning.
    if (auto *header = MainTableView->refreshHeader())
        header->endRefreshing();
    // Anything but a filled map leaves the sections shown so far in place.
    if (value.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(value))
        return;
    const QVariantMap reply = value.toMap();
    // A refused request also keeps the old sections, and shows the server's message if it sent
    // one.
    if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
        const QString message = reply.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    // The key is "DATA" in capitals here, unlike the "Data" of requests 109 and 176, and
    // QVariantMap keys are case-sensitive.
    DataSource = PlazaPageRules::sectionsFromData(reply.value(QStringLiteral("DATA")));
    MainTableView->reloadData();
    // New sections can change the table's content without any scroll, so the grid's visible area
    // is brought up to date here as well.
    updateGridVisibleArea();
}

int PlayGroundVC::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size());
}

int PlayGroundVC::numberOfRowsInSection(Kit::TableView *, int section)
{
    // A section outside the list counts as having no rows, so a stale index never reaches at().
    return section >= 0 && section < DataSource.size() ? int(DataSource.at(section)->Data.size()) : 0;
}

double PlayGroundVC::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= DataSource.size())
        return 0;
    const auto &rows = DataSource.at(indexPath.section)->Data;
    if (indexPath.row < 0 || indexPath.row >= rows.size())
        return 0;
    // The row's type and the screen width alone set the height, so it is known before any cell is
    // built.
    return PlazaPageRules::rowHeight(rows.at(indexPath.row)->typeText(), Kit::Screen::width());
}

double PlayGroundVC::heightForHeaderInSection(Kit::TableView *, int)
{
    return PlazaPageRules::headerHeight(Kit::Screen::width()) + 10;
}

double PlayGroundVC::heightForFooterInSection(Kit::TableView *, int)
{
    return 5;
}

Kit::TableViewCell *PlayGroundVC::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The row stays null for an index outside DataSource. Its type is then empty and the cell is
    // left unfilled.
    std::shared_ptr<PGSectionModel> row;
    if (indexPath.section >= 0 && indexPath.section < DataSource.size()) {
        const auto &rows = DataSource.at(indexPath.section)->Data;
        if (indexPath.row >= 0 && indexPath.row < rows.size())
            row = rows.at(indexPath.row);
    }
    const QString type = row ? row->typeText() : QString();
    const QString identifier = PlazaPageRules::reuseIdentifier(type);
    // The cast is unchecked, so each class registered under these identifiers has to derive from
    // PlazaSectionCell.
    auto *cell = static_cast<PlazaSectionCell *>(tableView->dequeueReusableCellWithIdentifier(identifier, indexPath));
    // A row of an unknown type gets an unfilled cell (0 high).
    const bool known = type == u"A" || type == u"C" || type == u"D";
    cell->FillCellWithModel(known ? row : nullptr);
    QPointer<PlayGroundVC> self(this);
    // Cells are reused, so the tap block is set again each time a cell is handed out.
    cell->ClickViewBlock = [self](const std::shared_ptr<FirstPageAdsModel> &item) {
        if (self)
            self->GoClickAction(item);
    };
    return cell;
}

QWidget *PlayGroundVC::viewForHeaderInSection(Kit::TableView *, int section)
{
    if (section < 0 || section >= DataSource.size())
        return nullptr;
    const auto &shop = DataSource.at(section);
    const double W = Kit::Screen::width();
    // This leaves 5 above and below the logo. With a header height of 50, s is 40 and the corner
    // radius 20, which makes the logo round.
    const double s = PlazaPageRules::headerHeight(W) - 10;
    // The control is built 10 shorter than the height heightForHeaderInSection returns.
    auto *header = new Kit::Control(QRectF(0, 0, W, PlazaPageRules::headerHeight(W)));
    header->setBackgroundColor(Qt::white);
    // The tag carries the shop's id to ShopClick. toInt gives 0 for an id that is not a number, so
    // ids have to be whole numbers within int range.
    header->setTag(shop->vid.toInt());
    header->addTarget(header, [this, header] { ShopClick(header); });

    auto *logo = new Kit::ImageView(QRectF(10, 5, s, s));
    logo->setClipsToBounds(true);
    logo->setCornerRadius(s / 2);
    // A blank logo text starts no image request, and the trimming keeps stray spaces out of the
    // address.
    if (!shop->logo.trimmed().isEmpty())
        logo->setImageWithURL(QUrl(shop->logo.trimmed()));
    // The logo, the name and the arrow take no input themselves, so a tap on them counts for the
    // header control.
    logo->setUserInteractionEnabled(false);
    header->addSubview(logo);

    auto *name = new Kit::Label(QRectF(logo->frame().right() + 10, 5, W * 0.5, s));
    name->setText(shop->name);
    name->setTextColor(Kit::RGBColor(116, 116, 116));
    name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->setFont(Kit::systemFont(15));
    name->setBackgroundColor(Qt::transparent);
    name->setUserInteractionEnabled(false);
    header->addSubview(name);

    auto *arrow = new Kit::ImageView(QRectF(W - s - 10, 5, s, s));
    arrow->setImageNamed(QStringLiteral("ico_arrowRight"));
    arrow->setUserInteractionEnabled(false);
    header->addSubview(arrow);
    return header;
}

void PlayGroundVC::ShopClick(Kit::View *header)
{
    // The id comes back from the tag as an int, whereas the shopItem block passes on the QVariant
    // that shopForItem returns.
    ShareView::open<ShopInfoView>(Kit::Screen::bounds(), QVariant(header->tag()), qint64(1));
}

void PlayGroundVC::GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item)
{
    m_router->GoClickAction(item);
}

void PlayGroundVC::CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail)
{
    m_router->CollectViewClickWithGoodsID(goodsId, isDetail);
}

void PlayGroundVC::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    if (scrollView != MainTableView)
        return;
    // ContentSizeY carries the tracked position from one call to the next: scrollLook gets the
    // previous value and returns the new one along with whether the button shows.
    const auto look = HomeFloorRules::scrollLook(scrollView->contentOffset().y(), ContentSizeY,
                                                 Kit::Screen::width(), Kit::Screen::height());
    ContentSizeY = look.tracked;
    GoTopBtn->setHidden(!look.showGoTop);
    updateGridVisibleArea();
}

void PlayGroundVC::ViewGOTop()
{
    // The tracked position is cleared and the button hidden before the table moves, so neither
    // waits for the next scroll callback.
    ContentSizeY = 0;
    GoTopBtn->setHidden(true);
    MainTableView->setContentOffset(QPointF(0, 0), true);
}

void PlayGroundVC::updateGridVisibleArea()
{
    if (CollectView)
        CollectView->followTable(MainTableView);
}

// These operations pass straight to the router, so their behaviour is changed in ItemRouter, a
// class PageTypeRouter uses as well.
void PlayGroundVC::GoFLView() { m_router->GoFLView(); }
void PlayGroundVC::GoMyShop() { m_router->GoMyShop(); }
void PlayGroundVC::GoOneIndiana(const std::shared_ptr<FirstPageAdsModel> &item) { m_router->GoOneIndiana(item); }
void PlayGroundVC::RobRedPacket() { m_router->RobRedPacket(); }
void PlayGroundVC::HandRedPacket() { m_router->HandRedPacket(); }
void PlayGroundVC::TalkToFriends() { m_router->TalkToFriends(); }
void PlayGroundVC::ShakeAndShake() { m_router->ShakeAndShake(); }
void PlayGroundVC::GoMoneyRewardView() { m_router->GoMoneyRewardView(); }
void PlayGroundVC::GoScroeMall() { m_router->GoScroeMall(); }
void PlayGroundVC::MyPriends() { m_router->MyPriends(); }
void PlayGroundVC::GoKeFu() { m_router->GoKeFu(); }
