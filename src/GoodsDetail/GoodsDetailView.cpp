/*
 * Runs the page of one goods item: it loads the item, lays out rows, web detail and bottom bar,
 * and keeps the rows in step with the user's choices. The constructor only sends the request; the
 * widgets are built when the first good reply passes takeGoodsInfo, so methods that may run
 * earlier test their pointers. After that reply the specifications are requested, while CreatUI
 * has already started loading the web detail. A chosen specification or claimed coupon changes the
 * shared GoodsDetailModel and then rebuilds DataSource through CreatListDataSource, from which the
 * table methods pick cells and actions by row type.
 */
#include "GoodsDetail/GoodsDetailView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/ShareButton.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Common/WebHosts.h"
#include "GoodsDetail/GoodsDetailFenQiCell.h"
#include "GoodsDetail/GoodsDetailFreightCell.h"
#include "GoodsDetail/GoodsDetailGoodNameCell.h"
#include "GoodsDetail/GoodsDetailPromotionCell.h"
#include "GoodsDetail/GoodsBottomBar.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "GoodsDetail/GoodsDetailServiceCell.h"
#include "GoodsDetail/GoodsDetailServiceIMGCell.h"
#include "GoodsDetail/GoodsDetailShopCell.h"
#include "GoodsDetail/GoodsDetailSizeCell.h"
#include "GoodsDetail/GoodsDetailYHJCell.h"
#include "GoodsDetail/MJGoodsDetailFooter.h"
#include "GoodsDetail/MJGoodsDetailHeader.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/NetworkOperation.h"
#include "Network/X_Net.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {
const QColor kGoodsPageGrey(240, 240, 240);
} // namespace

// Both members share one goods object. C++ initialises members in the order the class declares
// them, not the order written here, so pminfo must be declared before info. Otherwise goods would
// already be moved from, pminfo would be null and GetDataFromNet would return without a request.
GoodsDetailView::GoodsDetailView(const QRectF &frame, std::shared_ptr<PMInfo> goods)
    : ::ShareView(frame, 1)
    , pminfo(goods)
    , info(std::move(goods))
{
    setIsBackBtn(true);
    setBackgroundColor(kGoodsPageGrey);
    SizeTitleStr = QString();
    SizeStr = QString();
    HTMLMuData.clear();
    GetDataFromNet();
}

GoodsDetailView::~GoodsDetailView()
{
    // The share panel's clear area lies on the root view: it goes with the page.
    if (MaskView)
        MaskView->removeFromSuperview();
}

void GoodsDetailView::back()
{
    // The countdown ends with the page.
    if (MainTableView) {
        // findChildren searches the whole tree under the table, so a name cell still parented
        // there is stopped whether or not it is on screen.
        for (auto *cell : MainTableView->findChildren<GoodsDetailGoodNameCell *>())
            cell->stopTimer();
    }
    ::ShareView::back();
}

double GoodsDetailView::mainHeight() const
{
    // The space between the top bar and the bottom bar, which is 50 high. On a screen 667 high
    // with the top bar ending at 64 it is 667 - 64 - 50 = 553.
    return Kit::Screen::height() - (topImageView ? topImageView->frame().bottom() : 60) - 50;
}

bool GoodsDetailView::isGuest() const
{
    // Read from the settings at each call and not kept, so a login that rewrites Sellerid counts
    // from the next tap.
    return Kit::defaults().integerForKey(QStringLiteral("Sellerid")) == 10;
}

// Returns true only once the model is stored and the page filled; GetDataFromNet asks for the
// specifications only then. On false the page stays as it was. Only a reply map with a code other
// than "0000" shows a message from here.
bool GoodsDetailView::takeGoodsInfo(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(data))
        return false;
    const QVariantMap reply = data.toMap();
    if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
        Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
        return false;
    }
    auto model = ::GoodsDetailModel::fromReply(data);
    if (!model)
        return false;
    // The widgets must come first: without MainTableView the rows would not be reloaded and
    // CreatBannerScroll would return at once. The model is stored before the rows are built
    // because later choices change that same object.
    CreatUI();
    GoodsDetailModel = model;
    CreatListDataSource(model);
    CreatToastView(model);
    CreatBannerScroll(model->pImage);
    // The same edition test switches on the installments option in CreatListDataSource, so the two
    // must change together.
    if (Kit::Bundle::edition() == Kit::Bundle::Edition::Tovima)
        SetStagesView();
    return true;
}

void GoodsDetailView::GetDataFromNet()
{
    if (!pminfo)
        return;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        if (!takeGoodsInfo(data)) {
            // No usable reply (none in time, cut off, unreadable): the user sees why. The
            // client has said so itself when it could not connect.
            if (!networkError && data.typeId() != QMetaType::QVariantMap)
                Kit::Toast::show(QStringLiteral("网络异常"));
            return;
        }
        // Sent only after the goods information was taken, so that the widgets and
        // GoodsDetailModel exist by the time CreatSizeSelectView runs. If this second request
        // fails, the goods page stays up and only the specification view is not built.
        auto *specs = new X_Net(this);
        specs->completion = [this](const QVariant &reply, bool, bool) {
            if (reply.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(reply))
                return;
            const QVariantMap map = reply.toMap();
            if (map.value(QStringLiteral("Code")).toString() != u"0000") {
                Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
                return;
            }
            GoodsDetailSizeMode = GoodsDetailSizeModel::fromReply(reply);
            if (!GoodsDetailSizeMode)
                return;
            CreatSizeSelectView(GoodsDetailSizeMode);
        };
        specs->RequestData(189, { { QStringLiteral("goodAction"), QStringLiteral("get_goodseller_info") },
                                  { QStringLiteral("goodid"), pminfo->good_id },
                                  { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
    };
    net->RequestData(189, { { QStringLiteral("goodAction"), QStringLiteral("get_goods_info") },
                            { QStringLiteral("goods_id"), pminfo->good_id },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

void GoodsDetailView::CreatUI()
{
    // MainScrollView marks the page as built. When goods information is taken again, only the
    // model, rows and banner are renewed; without this return a second set of views, buttons and
    // the notification observer would be added.
    if (MainScrollView)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double B = topImageView ? topImageView->frame().bottom() : 60;
    // The same value as mainHeight(), which the slide between rows and detail uses later; change
    // both together.
    const double mainH = H - B - 50;

    MainScrollView = new Kit::ScrollView(QRectF(0, B, W, mainH));
    MainScrollView->setPagingEnabled(true);
    MainScrollView->setBounces(true);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setBackgroundColor(kGoodsPageGrey);
    // Two pages side by side: the left one holds the rows with MainWebView below them, the right
    // one holds PageWebView.
    MainScrollView->setContentSize(QSizeF(2 * W, mainH));
    MainScrollView->setDelegate(this);
    addSubview(MainScrollView);

    MainTableView = new Kit::TableView(QRectF(0, 0, W, mainH));
    MainTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    MainTableView->setBackgroundColor(Qt::transparent);
    MainTableView->registerClass<GoodsDetailGoodNameCell>(QStringLiteral("GoodsDetailGoodNameCell"));
    MainTableView->registerClass<GoodsDetailFenQiCell>(QStringLiteral("GoodsDetailFenQiCell"));
    MainTableView->registerClass<GoodsDetailYHJCell>(QStringLiteral("GoodsDetailYHJCell"));
    MainTableView->registerClass<GoodsDetailPromotionCell>(QStringLiteral("GoodsDetailPromotionCell"));
    MainTableView->registerClass<GoodsDetailSizeCell>(QStringLiteral("GoodsDetailSizeCell"));
    MainTableView->registerClass<GoodsDetailFreightCell>(QStringLiteral("GoodsDetailFreightCell"));
    MainTableView->registerClass<GoodsDetailServiceCell>(QStringLiteral("GoodsDetailServiceCell"));
    MainTableView->registerClass<GoodsDetailServiceIMGCell>(QStringLiteral("GoodsDetailServiceIMGCell"));
    MainTableView->registerClass<GoodsDetailShopCell>(QStringLiteral("GoodsDetailShopCell"));
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    // The blocks below can run after the page is gone, so they hold a guarded pointer and test it.
    QPointer<GoodsDetailView> self(this);
    auto *pull = Kit::RefreshFooter::footerWithRefreshingBlock<MJGoodsDetailFooter>([self] {
        if (self)
            self->PullDown();
    });
    // This footer loads no further rows; pulling it slides to the detail through PullDown.
    // Automatic refreshing is off so that merely reaching the last row does not leave the rows.
    pull->setAutomaticallyRefresh(false);
    pull->setTriggerAutomaticallyRefreshPercent(2);
    MainTableView->setRefreshFooter(pull);
    footer = pull;
    MainScrollView->addSubview(MainTableView);

    // Starts exactly where the rows end, which is also the bottom of the scroll view, so the
    // detail is out of sight until slideBetweenRowsAndDetail moves it up.
    MainWebView = new Kit::WebView(QRectF(0, MainTableView->frame().bottom(), W, mainH));
    MainWebView->setBackgroundColor(Qt::transparent);
    MainWebView->setDelegate(this);
    // The detail is text from the services: no scripts, no local files.
    MainWebView->setScriptsAndLocalFilesEnabled(false);
    // The counterpart of the rows' footer: pulling down at the top of the detail brings the rows
    // back through PullUp.
    auto *pullBack = Kit::RefreshHeader::headerWithRefreshingBlock<MJGoodsDetailHeader>([self] {
        if (self)
            self->PullUp();
    });
    MainWebView->scrollView()->setRefreshHeader(pullBack);
    header = pullBack;
    MainScrollView->addSubview(MainWebView);

    // The right page needs a web view of its own, because MainWebView moves up and down with the
    // rows. GetHTMLData gives both the same text.
    PageWebView = new Kit::WebView(QRectF(W, 0, W, mainH));
    PageWebView->setBackgroundColor(Qt::transparent);
    PageWebView->setDelegate(this);
    PageWebView->setScriptsAndLocalFilesEnabled(false);
    MainScrollView->addSubview(PageWebView);

    // Bottom bar, in fifths of the width.
    kefuButton = new Kit::Button(QRectF());
    kefuButton->addTarget(this, [this] { GoKeFu(); });
    gwctn = new ShareButton(QRectF());
    gwctn->addTarget(this, [this] { BtnClicked(gwctn); });
    gouWuNumText = GoodsBottomBar::layServiceAndCart(this, W, H, kefuButton, gwctn);

    // A missing or empty is_addcart counts as no, and so does any number other than 1.
    const bool addCart = pminfo && !ShareMethod::isEmpty(pminfo->is_addcart)
        && pminfo->is_addcart.toInt() == 1;
    for (const auto &spec : GoodsDetailRules::bottomButtons(addCart, W, H)) {
        auto *button = new Kit::Button(spec.frame);
        button->setTag(spec.tag);
        button->setTitle(spec.title);
        button->setTitleColor(Qt::white);
        button->titleLabel()->setFont(Kit::systemFont(14));
        // The tag decides both colour and action: 1602 leads to the cart choice, any other tag to
        // buying at once. jrgwctn and ljgmtn are set only if a button of their kind is in the
        // list.
        if (spec.tag == 1602) {
            button->setBackgroundColor(QColor(253, 147, 39));
            button->addTarget(this, [this] { GWCSizeSelect(); });
            jrgwctn = button;
        } else {
            button->setBackgroundColor(QColor(255, 61, 0));
            button->addTarget(this, [this] { BuyNowSizeSelect(); });
            ljgmtn = button;
        }
        addSubview(button);
    }

    // Owned by the page from the start, so that a page closed before any share takes it along.
    ShareView = new ShopAndGoodsShareView(QRectF(0, H + 230, W, 230));
    // With its top at H + 230 the panel lies wholly below the screen, for example at 897 on a
    // screen 667 high, so it is laid but not yet seen.
    addSubview(ShareView);
    ShareView->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->HideShare();
    };
    if (pminfo)
        GoodID = GoodsDetailRules::goodID(*pminfo);

    // These three run once per page because of the return at the top of this method; taking goods
    // information again does not repeat them.
    CreatSegScrollView();
    searchGouWuChe();
    GetHTMLData();
}

void GoodsDetailView::CreatSegScrollView()
{
    const double W = Kit::Screen::width();
    const double T = topImageView ? topImageView->frame().height() : 40;
    TitleScrollView = new Kit::ScrollView(QRectF(W / 3, 0, W / 3, T));
    TitleScrollView->setPagingEnabled(true);
    TitleScrollView->setScrollEnabled(false);
    // The content is twice as high as the window. The upper half holds the two tabs and the lower
    // half, from y = T, the plain title; slideBetweenRowsAndDetail switches between them by moving
    // the vertical offset.
    TitleScrollView->setContentSize(QSizeF(W / 3, 2 * T));
    topImageView->addSubview(TitleScrollView);

    auto *line = new Kit::View(QRectF(0, 0, W / 3, T));
    line->setBackgroundColor(Qt::transparent);
    TitleScrollView->addSubview(line);
    const QStringList names { QStringLiteral("商品"), QStringLiteral("详情") };
    for (int i = 0; i < 2; ++i) {
        auto *button = new Kit::Button(QRectF(i * W / 6, 0, W / 6, T));
        // SegClick knows the tabs by these numbers: 1000 for the rows, 1001 for the detail.
        button->setTag(1000 + i);
        button->setTitle(names.at(i));
        button->setTitleColor(Qt::black);
        button->titleLabel()->setFont(Kit::systemFont(15));
        button->addTarget(this, [this, i] { SegClick(1000 + i); });
        line->addSubview(button);
    }
    SegScrollView = new Kit::ScrollView(QRectF(0, T - 3, W / 3, 3));
    SegScrollView->setScrollEnabled(false);
    SegScrollView->setBackgroundColor(Qt::transparent);
    SegScrollView->setContentSize(QSizeF(2 * W / 3, 3));
    // The bar stays at W / 3 inside the content and is moved by scrolling, so a smaller offset
    // puts it further right. With W = 360 it lies at 120: offset 120 shows it at 0 under the first
    // tab, offset 60 shows it at 60 under the second.
    auto *indicator = new Kit::View(QRectF(W / 3, 0, W / 6, 3));
    indicator->setBackgroundColor(Qt::black);
    SegScrollView->addSubview(indicator);
    SegScrollView->setContentOffset(QPointF(W / 3, 0));
    line->addSubview(SegScrollView);

    auto *second = new Kit::Label(QRectF(0, T, W / 3, T));
    second->setFont(Kit::systemFont(17));
    second->setTextColor(Qt::black);
    second->setTextAlignment(Qt::AlignCenter);
    second->setText(QStringLiteral("图文详情"));
    TitleScrollView->addSubview(second);

    shareButton = new Kit::Button(QRectF(W - 80, 5, 30, 30));
    shareButton->setImage(QStringLiteral("GoodsDetailico_share"));
    shareButton->addTarget(this, [this] { GetGoodsLowerPrize(); });
    topImageView->addSubview(shareButton);
    moreButton = new Kit::Button(QRectF(W - 40, 5, 30, 30));
    moreButton->setImage(QStringLiteral("ico_more"));
    moreButton->addTarget(this, [this] { More(); });
    topImageView->addSubview(moreButton);
    noticelabel = new Kit::Label(QRectF(24, 10, 6, 6));
    noticelabel->setBackgroundColor(Qt::red);
    noticelabel->setCornerRadius(3);
    noticelabel->setClipsToBounds(true);
    moreButton->addSubview(noticelabel);
    // Called once for the state as it is now, then again at each notification.
    showPushNoticelab();
    Kit::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("forshowPushNotice"), [this](const Kit::Notification &) { showPushNoticelab(); });
}

void GoodsDetailView::CreatListDataSource(const std::shared_ptr<::GoodsDetailModel> &model)
{
    // Rows are always rebuilt whole from the model and the page's own state. Whoever changes the
    // model, SizeTitleStr or SizeStr must call this afterwards, or the table keeps showing the old
    // rows.
    GoodsDetailRules::RowOptions options;
    options.installments = Kit::Bundle::edition() == Kit::Bundle::Edition::Tovima;
    options.sizeTitle = SizeTitleStr;
    options.sizeText = SizeStr;
    options.allCoungh = pminfo && pminfo->isAllCaswDough();
    DataSource = GoodsDetailRules::rows(model, options);
    if (MainTableView)
        MainTableView->reloadData();
}

void GoodsDetailView::CreatBannerScroll(const QStringList &images)
{
    if (!MainTableView)
        return;
    const double W = Kit::Screen::width();
    // Each call builds a new square banner, as wide as the screen, which takes the place of the
    // former table header.
    auto *banner = new Kit::BannerView(QRectF(0, 0, W, W));
    QList<QUrl> urls;
    for (const QString &image : images)
        urls.append(QUrl(image));
    banner->setImageURLs(urls, QStringLiteral("placeholder"));
    banner->setAutoScroll(false);
    banner->setCurrentPageDotColor(Qt::red);
    banner->setDelegate(this);
    MainTableView->setTableHeaderView(banner);
    BannerScrollView = banner;
}

void GoodsDetailView::GetHTMLData()
{
    HTMLMuData.clear();
    const auto edition = Kit::Bundle::edition();
    // Without an edition or a goods item there is no detail to ask for, and both web views stay
    // empty.
    if (edition == Kit::Bundle::Edition::None || !pminfo)
        return;
    QUrl url(WebHosts::webHost()
             + GoodsDetailRules::webDetailPath(edition == Kit::Bundle::Edition::Tovima));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QString::number(pminfo->good_id));
    query.addQueryItem(QStringLiteral("sellerId"), Singleton::shareInstance()->sellerIdText());
    url.setQuery(query);
    QNetworkRequest request(url);
    // Qt ends the transfer when no bytes arrive for 60 seconds, so a slow reply that keeps moving
    // is not cut off.
    request.setTransferTimeout(60000);
    QNetworkReply *reply = NetworkOperation::manager()->get(request);
    // As a child of the page, a reply still running is deleted with it.
    reply->setParent(this);
    // The detail is small; a huge reply is cut off rather than kept.
    constexpr qint64 kMostBytes = 4 * 1024 * 1024;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        // Waiting bytes are counted before they are read. With 4000000 bytes kept and 200000
        // waiting, the sum 4200000 exceeds 4194304, so the buffer is emptied and the reply
        // aborted. The abort also raises finished with an error, and the handler below then
        // releases the reply without parsing anything.
        if (HTMLMuData.size() + reply->bytesAvailable() > kMostBytes) {
            HTMLMuData.clear();
            reply->abort();
            return;
        }
        HTMLMuData.append(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Scheduled first, so that each early return below still releases the reply. Deletion
        // waits for the event loop, so reading from it here still works.
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        // Takes whatever readyRead has not yet handed over; parsing needs the complete text.
        HTMLMuData.append(reply->readAll());
        const auto detail = GoodsDetailRules::parseWebDetail(HTMLMuData);
        if (!detail)
            return;
        // The template is required and the notes are not: without the template nothing is loaded,
        // without the notes the detail is filled with an empty text in their place.
        QFile templ(Kit::Bundle::resourcePath(QStringLiteral("Html/product_detail.html")));
        QFile notes(Kit::Bundle::resourcePath(QStringLiteral("Html/%1.html").arg(GoodsDetailRules::serviceNotesName())));
        if (!templ.open(QIODevice::ReadOnly))
            return;
        const QString serviceNotes = notes.open(QIODevice::ReadOnly) ? QString::fromUtf8(notes.readAll()) : QString();
        lastHTML = GoodsDetailRules::fillTemplate(QString::fromUtf8(templ.readAll()), *detail, serviceNotes);
        // Relative addresses in the filled page are resolved against this base.
        const QUrl base(WebHosts::webHost() + QStringLiteral("/"));
        if (MainWebView)
            MainWebView->loadHTMLString(lastHTML, base);
        if (PageWebView)
            PageWebView->loadHTMLString(lastHTML, base);
    });
}

void GoodsDetailView::webViewDidFinishLoad(Kit::WebView *)
{
    // Both web views have the page as their delegate, so loading one detail into both writes these
    // same values twice.
    auto &d = Kit::defaults();
    d.setObject(0, QStringLiteral("WebKitCacheModelPreferenceKey"));
    d.setObject(false, QStringLiteral("WebKitDiskImageCacheEnabled"));
    d.setObject(false, QStringLiteral("WebKitOfflineWebApplicationCacheEnabled"));
    d.synchronize();
}

void GoodsDetailView::SegClick(int tag)
{
    const double W = Kit::Screen::width();
    if (!MainScrollView || !SegScrollView)
        return;
    // Page and indicator are moved together. With W = 360, tag 1001 scrolls the page to 360 and
    // the indicator's offset to 60, which puts the bar under the second tab. Other tags do
    // nothing.
    if (tag == 1001) {
        MainScrollView->setContentOffset(QPointF(W, 0), true);
        SegScrollView->setContentOffset(QPointF(W / 6, 0), true);
    } else if (tag == 1000) {
        MainScrollView->setContentOffset(QPointF(0, 0), true);
        SegScrollView->setContentOffset(QPointF(W / 3, 0), true);
    }
}

void GoodsDetailView::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    // The page is also the table's delegate, so scrolling from elsewhere can arrive here. Only the
    // sideways pager may move the indicator.
    if (scrollView != MainScrollView || !SegScrollView)
        return;
    const double W = Kit::Screen::width();
    SegScrollView->setContentOffset(
        QPointF(GoodsDetailRules::indicatorOffset(scrollView->contentOffset().x(),
                                                  scrollView->frame().width(), W),
                0),
        true);
}

void GoodsDetailView::PullDown()
{
    slideBetweenRowsAndDetail(true);
}

void GoodsDetailView::PullUp()
{
    slideBetweenRowsAndDetail(false);
}

// The rows slide up out of sight and the detail takes their place, or back; the title strip
// follows (商品/详情 giving way to the plain title and back).
void GoodsDetailView::slideBetweenRowsAndDetail(bool toDetail)
{
    if (!MainScrollView || !MainTableView || !MainWebView)
        return;
    // Sideways paging is off while the detail stands in place of the rows, because the two tabs
    // are then hidden behind the plain title.
    MainScrollView->setScrollEnabled(!toDetail);
    // Only the control that started this slide is told to end; left alone it would stay in its
    // refreshing state.
    if (toDetail && footer)
        footer->endRefreshing();
    if (!toDetail && header)
        header->endRefreshing();
    const double W = Kit::Screen::width();
    const double mainH = mainHeight();
    // With mainH = 553 the centre is -276.5 towards the detail, so the rows span -553 to 0 and the
    // web view starts at 0. On the way back the centre is 276.5, the rows span 0 to 553 and the
    // web view starts at 553, out of sight again.
    const double rowsCentre = toDetail ? -mainH / 2 : mainH / 2;
    // Set before the animation starts, so it tells where the page is heading and not where the
    // views are at that moment.
    detailShown = toDetail;
    QPointer<GoodsDetailView> self(this);
    Kit::animate(
        0.3,
        [self, W, mainH, rowsCentre] {
            if (!self)
                return;
            // The rows must move first, because the web view's place is taken from their new
            // bottom edge.
            self->MainTableView->setCenter(QPointF(W / 2, rowsCentre));
            self->MainWebView->setFrame(QRectF(0, self->MainTableView->frame().bottom(), W, mainH));
        },
        [self, W, toDetail](bool) {
            if (!self)
                return;
            if (toDetail)
                self->bringSubviewToFront(self->topImageView);
            // One status strip for the page, laid once and kept.
            if (!self->m_statusStrip) {
                self->m_statusStrip = new Kit::View(QRectF(0, 0, W, 20));
                self->m_statusStrip->setBackgroundColor(QColor(247, 247, 247));
                self->addSubview(self->m_statusStrip);
            }
            // Scrolling by the strip's own height shows the plain title in the lower half; offset
            // 0 shows the tabs again.
            if (self->TitleScrollView)
                self->TitleScrollView->setContentOffset(
                    QPointF(0, toDetail ? self->TitleScrollView->frame().height() : 0), true);
        });
}

void GoodsDetailView::applySpecChoice()
{
    // Needs the loaded goods as well as a chosen product; if either is missing, neither the model
    // nor the rows change.
    if (!GoodsDetailModel || !SizeModel || !SizeModel->Model)
        return;
    // The product is written into the shared model and both texts are set before the rows are
    // rebuilt, because CreatListDataSource reads all three.
    GoodsDetailModel->applyProduct(*SizeModel->Model);
    SizeTitleStr = QStringLiteral("已选");
    SizeStr = SizeModel->SizeStr;
    CreatListDataSource(GoodsDetailModel);
}

void GoodsDetailView::claimedCoupon(const QVariant &couponId)
{
    if (!GoodsDetailModel)
        return;
    // The claim is noted in the model first, so the rebuilt rows are made from the updated
    // coupons.
    GoodsDetailModel->claimCoupon(couponId);
    CreatListDataSource(GoodsDetailModel);
}

void GoodsDetailView::layMask()
{
    // MaskView doubles as the sign that a mask is up, so repeated calls do not stack several dim
    // layers. That is why the tap must also clear it: otherwise no further mask could be laid.
    if (MaskView)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *mask = new Kit::Control(QRectF(0, 0, W, H));
    QColor dim(0, 0, 0);
    dim.setAlphaF(0.3);
    mask->setBackgroundColor(dim);
    mask->addTarget(this, [this] {
        if (MaskView)
            MaskView->removeFromSuperview();
        MaskView = nullptr;
    });
    addSubview(mask);
    MaskView = mask;
}

// ---- Table ----

int GoodsDetailView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double GoodsDetailView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // value() gives a null row for an index outside the list, for which the height is 0.
    const auto row = DataSource.value(indexPath.row);
    return row ? GoodsDetailRules::rowHeight(*row, Kit::Screen::width()) : 0;
}

Kit::TableViewCell *GoodsDetailView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                           const Kit::IndexPath &indexPath)
{
    // The row's type picks the cell class and also the type read out of obj.
    // GoodsDetailRules::rows must store exactly that type, since QVariant gives an empty list or
    // null pointer when the types do not match.
    const auto row = DataSource.value(indexPath.row);
    const QString type = row ? row->Type : QString();
    auto dequeue = [&](const char *name) {
        return tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(name), indexPath);
    };
    Kit::TableViewCell *cell = nullptr;
    if (type == u"Name") {
        auto *c = static_cast<GoodsDetailGoodNameCell *>(dequeue("GoodsDetailGoodNameCell"));
        c->FillCellWithModel(row->obj.value<std::shared_ptr<::GoodsDetailModel>>());
        cell = c;
    } else if (type == u"FenQi") {
        auto *c = static_cast<GoodsDetailFenQiCell *>(dequeue("GoodsDetailFenQiCell"));
        c->FillCellWithModel(row->obj.toString());
        // The arrow follows the same test that didSelectRowAtIndexPath applies to the tap, so it
        // appears only on a row that opens. Both cases are set because a reused cell keeps its
        // former accessory.
        c->setAccessoryType(GoodsDetailRules::fenQiOpens(row->obj.toString())
                                ? Kit::TableViewCellAccessoryType::DisclosureIndicator
                                : Kit::TableViewCellAccessoryType::None);
        cell = c;
    } else if (type == u"YHJ") {
        auto *c = static_cast<GoodsDetailYHJCell *>(dequeue("GoodsDetailYHJCell"));
        c->FillCellWithModel(row->obj.value<GoodsDetailCouponModelList>());
        c->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        cell = c;
    } else if (type == u"Promotion") {
        auto *c = static_cast<GoodsDetailPromotionCell *>(dequeue("GoodsDetailPromotionCell"));
        c->FillCellWithModel(row->obj.value<GoodsDetailPromotionModelList>());
        cell = c;
    } else if (type == u"Size") {
        auto *c = static_cast<GoodsDetailSizeCell *>(dequeue("GoodsDetailSizeCell"));
        c->FillCellWithModel(*row);
        c->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        cell = c;
    } else if (type == u"Freight") {
        auto *c = static_cast<GoodsDetailFreightCell *>(dequeue("GoodsDetailFreightCell"));
        c->FillCellWithModel(row->obj.value<GoodsDeailVendorModelList>());
        cell = c;
    } else if (type == u"Service") {
        auto *c = static_cast<GoodsDetailServiceCell *>(dequeue("GoodsDetailServiceCell"));
        c->setIsAllCoungh(row->IsAllCoungh);
        c->FillCellWithModel(row->obj.value<GoodsDeailVendorModelList>());
        cell = c;
    } else {
        // Any type not named above ends here, and so does a missing row, with an empty text. The
        // method therefore always has a cell to return.
        auto *c = static_cast<GoodsDetailServiceIMGCell *>(dequeue("GoodsDetailServiceIMGCell"));
        c->FillCellWithModel(row ? row->obj.toString() : QString());
        cell = c;
    }
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    return cell;
}

bool GoodsDetailView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Rows take taps; their cells show no highlight.
    return true;
}

void GoodsDetailView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const auto row = DataSource.value(indexPath.row);
    if (!row)
        return;
    // Only installment, coupon and size rows act on a tap. An installment row whose text does not
    // open ignores it.
    if (row->Type == u"FenQi") {
        if (GoodsDetailRules::fenQiOpens(row->obj.toString()))
            StagesViewShowOrHide();
    } else if (row->Type == u"YHJ") {
        // A guest logs in first and the coupons open from the login's callback. The return keeps
        // them from opening at once as well, and the guarded pointer covers a page that is closed
        // during the login.
        if (isGuest()) {
            QPointer<GoodsDetailView> self(this);
            showLogin([self] {
                if (self)
                    self->CouponViewShowOrHide();
            });
            return;
        }
        CouponViewShowOrHide();
    } else if (row->Type == u"Size") {
        SizeViewShowOrHide();
    }
}
