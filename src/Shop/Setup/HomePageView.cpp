/*
 * Runs the seller's shop dashboard: a header with the shop's figures, a preview and share bar, and
 * a table of tools. Each load sends two independent requests, one for the overview, which fills
 * the header and the rows, and one for the shop link, which is kept in webViewUrl for sharing.
 * Either may arrive first, so the actions check for what they need: settings wait for the
 * overview, sharing for the link. The share panel starts as a child of the page but moves to the
 * root view when raised, so the destructor has to deal with it separately.
 */
#include "Shop/Setup/HomePageView.h"

#include "App/CodeAwareNet.h"
#include "Common/MJDIYHeader.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Messages/CustomServiceNavigation.h"
#include "Messages/ShopMarketCenterView.h"
#include "Orders/OrderManageView.h"
#include "Promotion/WeArmsViewController.h"
#include "Shop/Setup/CustomManageView.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Setup/ShopLinkNet.h"
#include "Shop/Setup/ShopPreviewView.h"
#include "Shop/Setup/ShopSetupView.h"
#include "Shop/Setup/ShopSharePanel.h"
#include "Shop/Shelf/ShopManageView.h"

namespace {

const QString entryCellId = QStringLiteral("HomePageViewCell");
// Tags by which cellForRowAtIndexPath finds the three subviews again in a reused cell.
enum { EntryIconTag = 1, EntryNameTag, EntryDesTag };

QRectF screenBounds()
{
    return Kit::Screen::bounds();
}

} // namespace

HomePageView::HomePageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("店铺"));
    setIsBackBtn(true);

    // Has to come before the table, which takes MainView as its header.
    buildHeader(W, H);
    const double top = topImageView->frame().bottom();
    HPTableView = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Grouped, this);
    HPTableView->setShowsVerticalScrollIndicator(false);
    HPTableView->setTableHeaderView(MainView);
    HPTableView->setDataSource(this);
    HPTableView->setDelegate(this);
    HPTableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { loadAndRefreshData(); }));
    HPTableView->show();

    // The share panel waits below the screen until the shop is shared.
    shareView = new ShopAndGoodsShareView(QRectF(0, H, W, SharePanelSlide::kPanelHeight));
    shareView->setBackgroundColor(Qt::white);
    // Once raised, the panel lives outside the page and is removed by a deferred delete, so its
    // block can still run after the page is gone.
    QPointer<HomePageView> self(this);
    shareView->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->HideShare();
    };
    addSubview(shareView);

    Kit::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("HomePageViewRefresh"),
        [this](const Kit::Notification &) { loadAndRefreshData(); });
    // The page starts its own first load; its opener need not call loadAndRefreshData.
    loadAndRefreshData();
}

HomePageView::~HomePageView()
{
    // The panel and its tap area live on the root view once the shop was shared.
    if (shareView && shareView->parent() != this)
        shareView->deleteLater();
    if (submitView)
        submitView->deleteLater();
}

void HomePageView::buildHeader(double W, double H)
{
    // With H = 800 the picture is 200 high and MainView 270: the picture, a gap of 10 and the bar
    // of 60.
    const double pictureHeight = H / 4;
    MainView = new Kit::Control(QRectF(0, 0, W, pictureHeight + 70));
    // Taps that land on neither the picture nor the bar's halves close the share panel; HideShare
    // ignores them while it is down.
    MainView->addTarget(this, [this] { HideShare(); });

    backgroundControl = new Kit::Control(QRectF(0, 0, W, pictureHeight));
    backgroundControl->addTarget(this, [this] { ClickedSetup(); });
    MainView->addSubview(backgroundControl);
    backgroundImageView = new Kit::ImageView(backgroundControl->bounds());
    backgroundImageView->setImageNamed(QStringLiteral("xx_shop_bg"));
    backgroundControl->addSubview(backgroundImageView);

    const double iconTop = (pictureHeight - 60) / 2;
    imageViewIcon = new Kit::ImageView(QRectF(15, iconTop, 60, 60));
    imageViewIcon->setImageNamed(QStringLiteral("xx_shop_icon"));
    imageViewIcon->setCornerRadius(30);
    imageViewIcon->setClipsToBounds(true);
    imageViewIcon->setBorderWidth(2);
    imageViewIcon->setBorderColor(Qt::white);
    backgroundControl->addSubview(imageViewIcon);

    const double textLeft = imageViewIcon->frame().right() + 10;
    // At W = 375 the text starts at 85 and is 245 wide, ending at 330, 5 points before the arrow
    // button.
    const double textWidth = W - textLeft - 45;
    auto line = [&](double y, int size) {
        auto *label = new Kit::Label(QRectF(textLeft, y, textWidth, 20));
        label->setFont(Kit::systemFont(size));
        label->setTextColor(Qt::white);
        backgroundControl->addSubview(label);
        return label;
    };
    // The offsets fit the three lines to the logo's height: the last starts 40 below its top and
    // is 20 high, so it ends level with the 60-point logo.
    topLabel = line(iconTop, 16);
    FKLabel = line(iconTop + 21, 13);
    XLLabel = line(iconTop + 40, 13);
    // Shown until the first overview brings the real total.
    XLLabel->setText(QStringLiteral("总销售额:%1").arg(0));

    arrowButton = new Kit::Button(QRectF(W - 40, (pictureHeight - 30) / 2, 30, 30));
    arrowButton->setImage(QStringLiteral("xx_go_b"));
    arrowButton->addTarget(this, [this] { ClickedSetup(); });
    backgroundControl->addSubview(arrowButton);

    auto *bar = new Kit::View(QRectF(0, pictureHeight + 10, W, 60));
    bar->setBackgroundColor(Qt::white);
    MainView->addSubview(bar);
    previewControl = actionHalf(QRectF(0, 0, W / 2, 60), QStringLiteral("xx_shop_yl"),
                                QStringLiteral("预览店铺"));
    previewControl->addTarget(this, [this] { SeeShop(); });
    bar->addSubview(previewControl);
    shareControl = actionHalf(QRectF(W / 2, 0, W / 2, 60), QStringLiteral("xx_shop_fx"),
                              QStringLiteral("分享店铺"));
    shareControl->addTarget(this, [this] { ShareShop(); });
    bar->addSubview(shareControl);
    // Added after the two halves so that it is drawn over their common edge.
    auto *divider = new Kit::View(QRectF(W / 2, 10, 0.5, 40));
    divider->setBackgroundColor(QColor(220, 220, 220));
    bar->addSubview(divider);

    pageViewIMG = new Kit::ImageView(QRectF(0, 0, 0, 0));
    pageViewIMG->setHidden(true);
    MainView->addSubview(pageViewIMG);
}

// Returns the half without a parent or a tap action; the caller adds both. The icon is centred by
// hand: in a half 187.5 wide it starts at 81.75.
Kit::Control *HomePageView::actionHalf(const QRectF &frame, const QString &icon, const QString &title)
{
    auto *half = new Kit::Control(frame);
    auto *image = new Kit::ImageView(QRectF((frame.width() - 24) / 2, 8, 24, 24));
    image->setImageNamed(icon);
    half->addSubview(image);
    auto *label = new Kit::Label(QRectF(0, 36, frame.width(), 18));
    label->setFont(Kit::systemFont(13));
    label->setTextColor(QColor(51, 51, 51));
    label->setTextAlignment(Qt::AlignCenter);
    label->setText(title);
    half->addSubview(label);
    return half;
}

// ---- Loading ----

void HomePageView::loadAndRefreshData()
{
    requestOverview();
    // The empty callback marks a background load, whose failure is not reported to the user.
    requestLink(false, {});
}

void HomePageView::requestOverview()
{
    auto *net = new CodeAwareNet(this);
    net->showLoading = false;
    net->completion = [this, net](const QVariant &reply, bool, bool networkError) {
        ++overviewReplies;
        // Runs before the reply is examined, so a refused or failed overview also ends the
        // pull-down. The link reply has no part in it.
        endPullDown();
        const auto list = reply.value<ShopPreviewInfoList>();
        // A usable record is applied without consulting the verdict, which is read just to explain
        // why there is none.
        if (!list.isEmpty() && list.first()) {
            applyOverview(list.first());
            return;
        }
        // No record: what is shown stays; a refusal says why.
        const auto verdict = net->loadVerdict(networkError);
        if (!verdict.answered && verdict.notice)
            Kit::Toast::show(*verdict.notice);
    };
    net->RequestData(28, { { QStringLiteral("goodAction"), QStringLiteral("get_seller") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Serves both the silent load and the taps that wait for a link. The returned request lets a
// caller see whether it is still under way.
ShopLinkNet *HomePageView::requestLink(bool showLoading, std::function<void(const QString &)> then)
{
    auto *net = new ShopLinkNet(this);
    net->showLoading = showLoading;
    // A request with a callback has a user waiting for it, so that kind alone tells of a failure.
    net->tellFailure = bool(then);
    net->linkArrived = [this, then](const QString &link) {
        ++linkReplies;
        // Stored before the callback runs, because shareClicked reads webViewUrl and gives up
        // while it is still "#".
        webViewUrl = link;
        if (then)
            then(link);
    };
    net->request(Singleton::shareInstance()->sellerIdText());
    return net;
}

void HomePageView::applyOverview(const std::shared_ptr<ShopPreviewInfo> &overview)
{
    shopPreviewInfo = overview;
    topLabel->setText(overview->zshop_name);
    FKLabel->setText(QStringLiteral("今日访客:%1").arg(overview->visitors));
    imageViewIcon->setImageWithURL(QUrl(overview->zshoplogo), QStringLiteral("xx_shop_icon"));
    pageViewIMG->setImageWithURL(QUrl(overview->paper_img), QStringLiteral("xx_shop_icon"));
    // The account is read anew with each overview, so a changed account kind shows in the tools
    // after the next load.
    entryKinds = ShopEntryRules::entries(ShopEntryRules::Account::stored());
    // Built from entryKinds so that both lists share one order: the cells draw from entries, while
    // a tap looks up entryKinds at the same index. Replace them together.
    entries = ShopEntryRules::rows(entryKinds, *overview);
    XLLabel->setText(QStringLiteral("总销售额:%1").arg(overview->salenum));
    HPTableView->reloadData();
}

void HomePageView::endPullDown()
{
    // Loads from the constructor or a notification also end here without a pull-down, hence the
    // check.
    if (auto *header = HPTableView->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

// ---- Settings, preview and share ----

void HomePageView::ClickedSetup()
{
    // The settings page is given the overview record, so a tap before the first overview does
    // nothing.
    if (!shopPreviewInfo)
        return;
    auto *page = new ShopSetupView(screenBounds(),
                                   QVariantList { 1, 0, QVariant::fromValue(shopPreviewInfo) });
    // Hands over the pictures as they stand at the time of the tap, before the page is presented.
    page->setImage(imageViewIcon->image());
    page->setPageIMG(pageViewIMG->image());
    page->present();
}

void HomePageView::SeeShop()
{
    // One preview per tap until the link arrives.
    m_preview.run([this](OneAction::Done done) {
        // Asks for the link on each preview, even when webViewUrl already holds one.
        requestLink(true, [done](const QString &link) {
            // Frees the action before the preview opens, so the next tap on the dashboard is
            // accepted again.
            done();
            ShareView::open<ShopPreviewView>(screenBounds(), QVariantList { 1, 0, link });
        });
    });
}

void HomePageView::ShareShop()
{
    // Checked before the link is requested, so an uncertified merchant gets the reason at once and
    // no request is sent.
    if (ShopEntryRules::isUncertifiedMerchant()) {
        Kit::Toast::show(QStringLiteral("认证通过了才能分享店铺哦~"));
        return;
    }
    if (webViewUrl != u"#") {
        shareClicked();
        return;
    }
    // No link yet: a panel with "#" would share a broken link, so the share waits for it.
    if (m_shareRequest)
        return;
    QPointer<HomePageView> self(this);
    // Kept in a guarded pointer that becomes null when the request object is deleted; from then on
    // a new tap may ask again.
    m_shareRequest = requestLink(true, [self](const QString &) {
        if (self)
            self->shareClicked();
    });
}

void HomePageView::shareClicked()
{
    // Repeated here because this method is public and also runs when a link arrives, possibly some
    // time after the tap.
    if (ShopEntryRules::isUncertifiedMerchant()) {
        Kit::Toast::show(QStringLiteral("认证通过了才能分享店铺哦~"));
        return;
    }
    if (!shareView || !Singleton::getRootView() || webViewUrl == u"#")
        return;
    // The overview may not have arrived yet, in which case shopPreviewInfo is null and fill has to
    // cope with that.
    ShopSharePanel::fill(shareView, webViewUrl, shopPreviewInfo);
    ShareViewShow = true;
    // The current tap area goes in and the one to use from now on comes back; HideShare and the
    // destructor rely on submitView being kept up to date.
    submitView = ShopSharePanel::raise(shareView, this, [this] { HideShare(); }, submitView);
}

void HomePageView::HideShare()
{
    // The panel's own block, the tap area and the header all lead here, so a second call has to do
    // nothing.
    if (!ShareViewShow)
        return;
    ShareViewShow = false;
    SharePanelSlide::hide(shareView, submitView, SharePanelSlide::MaskRemoval::AtOnce);
}

// ---- The entries ----

void HomePageView::openEntry(ShopEntryRules::Entry entry)
{
    using Entry = ShopEntryRules::Entry;
    // There is no default case, so a compiler can warn when a new Entry is left out.
    switch (entry) {
    case Entry::Goods:
        // The goods, orders and customer pages are told to load right after opening;
        // CustomManageView, for one, would otherwise stay empty.
        ShareView::open<ShopManageView>(screenBounds(), qint64(1))->loadAndRefreshData();
        break;
    case Entry::Orders:
        ShareView::open<OrderManageView>(screenBounds(), qint64(1), 0)->loadAndRefreshData();
        break;
    case Entry::Customers:
        ShareView::open<CustomManageView>(screenBounds(), qint64(1))->loadAndRefreshData();
        break;
    case Entry::WeArms: {
        auto *vc = new WeArmsViewController();
        // Rows appear only with an overview, but this method is public and may be called earlier;
        // the logo address is then empty.
        vc->setShopLogoUrl(shopPreviewInfo ? shopPreviewInfo->zshoplogo : QString());
        vc->present();
        break;
    }
    case Entry::Service:
        ShareView::open<CustomServiceNavigation>(screenBounds(), qint64(1));
        break;
    case Entry::Academy:
        ShareView::open<ShopMarketCenterView>(screenBounds(), qint64(1))
            ->setTitleName(QStringLiteral("营销学院"));
        break;
    }
}

int HomePageView::numberOfRowsInSection(Kit::TableView *, int)
{
    // Zero until the first overview arrives, so the page opens with its header alone.
    return int(entries.size());
}

Kit::TableViewCell *HomePageView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                        const Kit::IndexPath &indexPath)
{
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(entryCellId);
    const double W = tableView->frame().width();
    // No class is registered for this id, so cells are built here on demand and found again by
    // their tags.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, entryCellId);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        Kit::View *content = cell->contentView();
        auto *icon = new Kit::ImageView(QRectF(10, 7.5, 45, 45));
        icon->setTag(EntryIconTag);
        content->addSubview(icon);
        auto *name = new Kit::Label(QRectF(65, 0, 120, 60));
        name->setTag(EntryNameTag);
        name->setFont(Kit::systemFont(15));
        content->addSubview(name);
        // Ends 10 points before the right edge: at W = 375 it covers 215 to 365, clear of the
        // name, which ends at 185.
        auto *des = new Kit::Label(QRectF(W - 160, 0, 150, 60));
        des->setTag(EntryDesTag);
        des->setFont(Kit::systemFont(12));
        des->setTextColor(QColor(153, 153, 153));
        des->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        content->addSubview(des);
    }
    const auto row = entries.value(indexPath.row);
    Kit::View *content = cell->contentView();
    // All three parts are set even without a row, so a reused cell keeps nothing of its former
    // entry. The casts depend on the tags and types set above; a mismatch would give a null
    // pointer here.
    qobject_cast<Kit::ImageView *>(content->viewWithTag(EntryIconTag))
        ->setImageNamed(row ? row->imageName : QString());
    qobject_cast<Kit::Label *>(content->viewWithTag(EntryNameTag))->setText(row ? row->name : QString());
    qobject_cast<Kit::Label *>(content->viewWithTag(EntryDesTag))->setText(row ? row->des : QString());
    return cell;
}

double HomePageView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Matches the cell's layout: the 45-point icon with 7.5 above and below, and labels 60 high.
    return 60;
}

double HomePageView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 10;
}

double HomePageView::heightForFooterInSection(Kit::TableView *, int)
{
    // Close to zero, so the section has practically no space below its last row.
    return 0.01;
}

void HomePageView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // The range is tested first because at() requires a valid index.
    if (indexPath.row >= 0 && indexPath.row < entryKinds.size())
        openEntry(entryKinds.at(indexPath.row));
}
