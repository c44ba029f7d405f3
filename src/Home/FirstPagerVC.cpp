/*
 * Runs the home tab: a top bar over a table whose header holds banners and entrance icons, whose
 * sections hold floors and whose footer can be the goods grid. viewDidLoad builds everything in
 * CreatUI and sends the first requests; GetAdsData fills the header lists, while GetDataFromNet
 * fills the first section and then starts GetZTData for the next. A pull down raises m_round, and
 * replies carrying an older round are dropped. The table reads DataSource and TitleSource by
 * section index, so their order matters. Taps are turned back into items and go to GoClickAction,
 * and scrolling restyles the top bar.
 */
#include "Home/FirstPagerVC.h"

#include "Account/LoginGate.h"
#include "Account/MineBadgeRules.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GuessLikeCollectView.h"
#include "Home/Cells/ST1ACell.h"
#include "Home/Cells/ST1BCell.h"
#include "Home/Cells/ST1CCell.h"
#include "Home/Cells/ST2ACell.h"
#include "Home/Cells/ST2BCell.h"
#include "Home/Cells/ST2CCell.h"
#include "Home/Cells/ST2DCell.h"
#include "Home/Cells/ST3ACell.h"
#include "Home/Cells/ST3BCell.h"
#include "Home/Cells/ZTA1Cell.h"
#include "Home/Cells/ZTA2Cell.h"
#include "Home/Cells/ZTA3Cell.h"
#include "Home/Cells/ZTA4Cell.h"
#include "Home/Cells/ZTA5Cell.h"
#include "Home/Cells/ZTBCell.h"
#include "Home/Cells/ZTCCell.h"
#include "Home/HomeFloorRules.h"
#include "Home/HouseVC.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PageControl.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/MyMessageView.h"
#include "Messages/ReceiveMessage.h"
#include "Network/X_Net.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace {

// The notice image: an image view that reports a tap.
class HomeNoticeImageView : public Kit::ImageView
{
public:
    explicit HomeNoticeImageView(std::function<void()> tapped)
        : m_tapped(std::move(tapped))
    {
        setUserInteractionEnabled(true);
    }

protected:
    // The press must be accepted here, or the release that counts as the tap goes to another
    // widget.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Lifting the finger or mouse outside the image cancels the tap.
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

// A reply without a "Code" gives an empty string and so counts as refused.
bool homeReplyOk(const QVariantMap &reply)
{
    return reply.value(QStringLiteral("Code")).toString() == u"0000";
}

void homeShowMessage(const QVariantMap &reply)
{
    const QString message = reply.value(QStringLiteral("Message")).toString();
    if (!message.isEmpty())
        Kit::Toast::show(message);
}

// The first item of a list value, or null.
std::shared_ptr<FirstPageAdsModel> homeFirstItem(const QVariant &list)
{
    // The type is tested first, so a missing key or an object in place of the list also gives
    // null.
    if (list.typeId() != QMetaType::QVariantList || list.toList().isEmpty())
        return nullptr;
    return FirstPageAdsModel::fromJson(list.toList().first());
}

} // namespace

FirstPagerVC::FirstPagerVC(const QRectF &frame)
    : ShareVC(frame)
{
}

// The observers capture `this`, and the table holds the page as data source and delegate. All are
// detached here so that no notification or table callback reaches a page whose members are already
// going.
FirstPagerVC::~FirstPagerVC()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
    if (MainTableView) {
        MainTableView->setDataSource(nullptr);
        MainTableView->setDelegate(nullptr);
    }
}

double FirstPagerVC::pageHeight()
{
    // Only these four screen heights lose 49: 667 gives 618, while 812 stays 812. The table is
    // laid out with the same value in CreatUI.
    const double H = Kit::Screen::height();
    if (H == 480 || H == 568 || H == 667 || H == 736)
        return H - 49;
    return H;
}

// The picture names that CreatUI sets on the scan, message and go-top buttons; a change in one
// place has to be made in the other.
QStringList FirstPagerVC::topBarPictures()
{
    return { QStringLiteral("scan"), QStringLiteral("scan_gray"), QStringLiteral("index_massage"),
             QStringLiteral("index_massage_gray"), QStringLiteral("ico_top") };
}

void FirstPagerVC::viewDidLoad()
{
    // The base goes first because topImageView is used below and is not created in this class.
    ShareVC::viewDidLoad();
    const double W = Kit::Screen::width();
    setFrame(QRectF(0, 0, W, pageHeight()));
    topImageView->setFrame(QRectF(0, 0, W, 60));
    // The bar starts fully transparent; scrollViewDidScroll gives it its colour.
    topImageView->setBackgroundColor(Kit::RGBColor(247, 247, 247, 0));
    CreatUI();
}

// Builds the page in an order that matters: the badge label before its first update, the table
// before the grid hosted in it, and the table, header, grid and refresh controls before the
// requests whose completions use them.
void FirstPagerVC::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double height = pageHeight();

    SearchBar = new Kit::SearchBar(QRectF(50, 25, W - 100, 30));
    SearchBar->setDelegate(this);
    SearchBar->setCornerRadius(5);
    SearchBar->setClipsToBounds(true);
    SearchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    SearchBar->setBarTintColor(Kit::RGBColor(240, 240, 240));
    SearchBar->setFieldColor(Kit::RGBColor(240, 240, 240));
    SearchBar->setAlpha(0.8);
    topImageView->addSubview(SearchBar);

    // Gives 30, so the 25 high buttons end at 55 inside the 60 high bar.
    const double y = (60 - 40) / 2.0 + 20;
    Editbtn = new Kit::Button(QRectF(15, y, 25, 25));
    Editbtn->setTag(10000);
    Editbtn->setImage(QStringLiteral("scan"));
    // The selected pictures appear when scrollViewDidScroll finds the bar opaque.
    Editbtn->setImage(QStringLiteral("scan_gray"), Kit::ControlState::Selected);
    Editbtn->addTarget(this, [this] { GetErWeiMa(); });
    topImageView->addSubview(Editbtn);

    SearchBtn = new Kit::Button(QRectF(W - 35, y, 25, 25));
    SearchBtn->setImage(QStringLiteral("index_massage"));
    SearchBtn->setImage(QStringLiteral("index_massage_gray"), Kit::ControlState::Selected);
    SearchBtn->addTarget(this, [this] { GoMessage(); });
    topImageView->addSubview(SearchBtn);
    MessageLab = new Kit::Label(QRectF(15, 0, 10, 10));
    MessageLab->setBackgroundColor(Qt::red);
    MessageLab->setTextColor(Qt::white);
    MessageLab->setTextAlignment(Qt::AlignCenter);
    MessageLab->setFont(Kit::systemFont(9));
    MessageLab->setAdjustsFontSizeToFitWidth(true);
    MessageLab->setCornerRadius(5);
    MessageLab->setClipsToBounds(true);
    MessageLab->setHidden(true);
    SearchBtn->addSubview(MessageLab);
    // Needs MessageLab to exist already. It sets the badge at once instead of waiting for a
    // notification.
    showPushNoticelab();

    TopImageLineView = new Kit::View(QRectF(0, 59, W, 1));
    TopImageLineView->setBackgroundColor(Kit::RGBColor(221, 221, 221, 0));
    topImageView->addSubview(TopImageLineView);

    // Owned by the page until the table takes it, so that it never outlives a page closed early.
    HeaderView = new Kit::View(QRectF(0, 0, W, W), this);
    // Stays hidden until initAdsScrollAndEntrance has filled it and handed it to the table.
    HeaderView->setHidden(true);
    HeaderView->setBackgroundColor(Qt::transparent);

    MainTableView = new Kit::TableView(QRectF(0, 0, W, height), Kit::TableViewStyle::Grouped);
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    MainTableView->setSeparatorColor(Kit::RGBColor(248, 248, 248));
    MainTableView->setSectionFooterHeight(0);
    MainTableView->setSectionHeaderHeight(W / 7.6);
    MainTableView->setSeparatorInset(Kit::EdgeInsets { 0, 0, 0, 0 });
    // Each identifier that HomeFloorRules::floorKind can return has to be registered here, because
    // cellForRowAtIndexPath dequeues by it. A new kind of floor needs a line in this block as well
    // as a rule there.
    MainTableView->registerClass<ST1ACell>(QStringLiteral("ST1A"));
    MainTableView->registerClass<ST1BCell>(QStringLiteral("ST1B"));
    MainTableView->registerClass<ST1CCell>(QStringLiteral("ST1C"));
    MainTableView->registerClass<ST2ACell>(QStringLiteral("ST2A"));
    MainTableView->registerClass<ST2BCell>(QStringLiteral("ST2B"));
    MainTableView->registerClass<ST2CCell>(QStringLiteral("ST2C"));
    MainTableView->registerClass<ST2DCell>(QStringLiteral("ST2D"));
    MainTableView->registerClass<ST3ACell>(QStringLiteral("ST3A"));
    MainTableView->registerClass<ST3BCell>(QStringLiteral("ST3B"));
    MainTableView->registerClass<ZTA1Cell>(QStringLiteral("ZTA1"));
    MainTableView->registerClass<ZTA2Cell>(QStringLiteral("ZTA2"));
    MainTableView->registerClass<ZTBCell>(QStringLiteral("ZTB"));
    MainTableView->registerClass<ZTCCell>(QStringLiteral("ZTC"));
    MainTableView->registerClass<ZTA3Cell>(QStringLiteral("ZTA3"));
    MainTableView->registerClass<ZTA4Cell>(QStringLiteral("ZTA4"));
    MainTableView->registerClass<ZTA5Cell>(QStringLiteral("ZTA5"));
    addSubview(MainTableView);
    // The table was added after the bar and would cover it.
    bringSubviewToFront(topImageView);

    Kit::CollectionViewFlowLayout layout;
    // Two tiles fit in a row: on a 375 wide screen each is 177.5 wide and 241.875 high, which
    // leaves 10 between them after the insets of 5 on both sides.
    const double tileW = W / 2 - 10;
    layout.itemSize = QSizeF(tileW, tileW * 1.25 + 20);
    layout.sectionInset = Kit::EdgeInsets { 5, 5, 5, 5 };
    layout.headerReferenceSize = QSizeF(W, W / 7.6 + 20);
    // Created with no height; it gets a visible area only in updateGridVisibleArea, once it is the
    // table's footer.
    CollectView = new GuessLikeCollectView(QRectF(0, 0, W, 0), layout, 0);
    // Nothing of the grid is seen until the table shows it.
    CollectView->setVisibleArea(QRectF(0, 0, W, 0));
    // The guarded pointer is shared by the grid and refresh callbacks below, which are held by
    // other objects and may run when the page is gone.
    QPointer<FirstPagerVC> self(this);
    CollectView->hostInTable(
        MainTableView,
        [self](const QVariant &goodsId, bool detail) {
            if (self)
                self->CollectViewClickWithGoodsID(goodsId, detail);
        },
        [self] {
            if (self)
                self->updateGridVisibleArea();
        });
    // The page owns the grid while it is not yet in the table, so closing the page early does not
    // leave it behind.
    CollectView->setParent(this);
    CollectView->setHidden(true);

    // Pulling down starts a new round of everything; the footer further down only asks the grid
    // for goods.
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

    // Both requests run side by side, so neither completion may count on the other having
    // answered.
    GetAdsData();
    GetDataFromNet();

    GoTopBtn = new Kit::Button(QRectF(W - 50, H - 49 - 50, 40, 40));
    GoTopBtn->setBackgroundColor(Qt::transparent);
    GoTopBtn->setBackgroundImage(QStringLiteral("ico_top"));
    GoTopBtn->setAlpha(0.8);
    GoTopBtn->setHidden(true);
    GoTopBtn->addTarget(this, [this] { ViewGOTop(); });
    addSubview(GoTopBtn);

    // Two notification names lead to the same badge update. The destructor has to remove these
    // observers, since both lambdas hold a bare `this`.
    auto &center = Kit::NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("showPushNoticebtn"),
                       [this](const Kit::Notification &) { showPushNoticelab(); });
    center.addObserver(this, QStringLiteral("forshowPushNotice"),
                       [this](const Kit::Notification &) { showPushNoticelab(); });
}

// ---- Badge, message centre, taps ----

void FirstPagerVC::showPushNoticelab()
{
    // The text is optional: unreadBadge weighs the badge number, the seller's unread messages and
    // the stored "LiXianCount", and no text means the label is hidden.
    const auto text = MineBadgeRules::unreadBadge(
        ShareMethod::getBadge(),
        ReceiveMessage::getUnreadMessage(Singleton::shareInstance()->sellerIdText()),
        Kit::defaults().integerForKey(QStringLiteral("LiXianCount")));
    MessageLab->setHidden(!text);
    if (text)
        MessageLab->setText(*text);
}

void FirstPagerVC::GoMessage()
{
    // When ask() returns true this call ends, and the block handed over starts GoMessage again
    // from the top, so the condition is tested anew.
    if (LoginGate::ask(Singleton::shareInstance()->sellerId(), this, [this] { GoMessage(); }))
        return;
    ShareView::open<MyMessageView>(Kit::Screen::bounds(), qint64(1));
}

void FirstPagerVC::didSelectItemAtIndex(Kit::BannerView *, int index)
{
    // The index comes from the banner view, which gets one URL for each item of banner1Arr, null
    // ones included, so positions in both agree.
    if (!banner1Arr.isEmpty() && index >= 0 && index < banner1Arr.size())
        GoClickAction(banner1Arr.at(index));
}

void FirstPagerVC::EntranceClick(Kit::Button *button)
{
    // Undoes the tag given in initAdsScrollAndEntrance: tag 1003 is entranceArr item 3. Tags below
    // 1000 turn negative and are rejected.
    const int index = button->tag() - 1000;
    if (!entranceArr.isEmpty() && index >= 0 && index < entranceArr.size())
        GoClickAction(entranceArr.at(index));
}

void FirstPagerVC::NoticeIMGClick()
{
    // Only the first item of banner2 is ever shown, so only that one can be tapped.
    if (!banner2Arr.isEmpty())
        GoClickAction(banner2Arr.first());
}

void FirstPagerVC::HeadIMGClick(Kit::Button *button)
{
    // Finds the title by the tag that viewForHeaderInSection took from tagValue(), not by section
    // index.
    for (const auto &title : std::as_const(TitleSource)) {
        if (title && title->matchesTag(button->tag()))
            GoClickAction(title);
    }
}

// Unlike the scan action, goods from the grid are opened with configFirst and testCode off and
// reportEvent on. The grid's own flag decides pointsDetail.
void FirstPagerVC::CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail)
{
    GoodsOpening options;
    options.configFirst = false;
    options.replaceHash = true;
    options.testCode = false;
    options.reportEvent = true;
    options.pointsDetail = isDetail;
    ShareMethodGoods::openGoods(goodsId, options, this);
}

// ---- Scrolling and refreshing ----

void FirstPagerVC::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    // Other scroll views must not move the bar: their offsets say nothing about the page.
    if (scrollView != MainTableView)
        return;
    const double W = Kit::Screen::width();
    // The look depends on the new offset and on the one remembered from the last call, so
    // `tracked` has to be stored each time before the next scroll event.
    const auto look = HomeFloorRules::scrollLook(scrollView->contentOffset().y(), ContentSizeY, W,
                                                 Kit::Screen::height());
    ContentSizeY = look.tracked;
    if (look.opaque) {
        // When opaque, bar and line share one colour and the line disappears into the bar;
        // otherwise the line is darker and both fade with the same alpha.
        topImageView->setBackgroundColor(Kit::RGBColor(247, 247, 247));
        TopImageLineView->setBackgroundColor(Kit::RGBColor(247, 247, 247));
    } else {
        topImageView->setBackgroundColor(Kit::RGBColor(247, 247, 247, look.barAlpha));
        TopImageLineView->setBackgroundColor(Kit::RGBColor(221, 221, 221, look.barAlpha));
    }
    Editbtn->setSelected(look.opaque);
    SearchBtn->setSelected(look.opaque);
    GoTopBtn->setHidden(!look.showGoTop);
    topImageView->setHidden(look.barHidden);
    // The grid does not scroll by itself inside the table, so it has to be told after each
    // movement which part of it is in view.
    updateGridVisibleArea();
}

// Turns the table's window into the grid's own coordinates. With the grid at y 1200 and the table
// scrolled to 1500, the area starts 300 down in the grid; scrolled to 900 it starts at -300, so
// only its lower part meets the grid.
void FirstPagerVC::updateGridVisibleArea()
{
    // Until the grid is the table's footer, its frame says nothing about a place in the table.
    if (!CollectView || MainTableView->tableFooterView() != CollectView)
        return;
    const double top = MainTableView->contentOffset().y() - CollectView->frame().y();
    CollectView->setVisibleArea(
        QRectF(0, top, Kit::Screen::width(), MainTableView->bounds().height()));
}

void FirstPagerVC::ViewGOTop()
{
    // The remembered offset is cleared before the animated scroll begins, because scrollLook
    // compares the coming offsets with it.
    ContentSizeY = 0;
    MainTableView->setContentOffset(QPointF(0, 0), true);
}

void FirstPagerVC::refreshViewBeginRefreshing(bool isPullDown)
{
    // The round has to go up before the requests below, since each one copies m_round when it is
    // sent. Raising it later would make their own replies look old.
    if (isPullDown) {
        // A new round: replies still on their way from before are dropped.
        ++m_round;
        // Hidden during the refresh; the banner reply of this round shows it again, even when it
        // failed.
        topImageView->setHidden(true);
        GetAdsData();
        GetDataFromNet();
        CollectView->IsRefreshData();
        return;
    }
    // Without goods yet, reaching the bottom starts the grid from the beginning instead of
    // continuing it.
    if (CollectView->IsHaveData())
        CollectView->IsReloadData();
    else
        CollectView->IsRefreshData();
}

// ---- Requests ----

void FirstPagerVC::GetAdsData()
{
    // Copied at sending time: a request sent in round 0 that answers after a pull down finds
    // m_round at 1 and is dropped.
    const int round = m_round;
    auto *net = new X_Net(this);
    net->completion = [this, round](const QVariant &value, bool, bool) {
        if (round != m_round)
            return;
        // The refresh controls are stopped and the bar shown before the reply is looked at, so
        // that a failed or refused request does not leave the page spinning. An outdated reply
        // does not get here and leaves the newer refresh running.
        if (auto *footer = MainTableView->refreshFooter())
            footer->endRefreshing();
        if (auto *header = MainTableView->refreshHeader())
            header->endRefreshing();
        topImageView->setHidden(false);
        // A reply that cannot be read leaves the earlier banners on screen, without a toast.
        if (value.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(value))
            return;
        const QVariantMap reply = value.toMap();
        if (!homeReplyOk(reply)) {
            homeShowMessage(reply);
            return;
        }
        // All four lists are replaced together and the header is rebuilt at once, because taps
        // look up items in these lists by position.
        banner1Arr = FirstPageAdsModel::listFromJson(reply.value(QStringLiteral("banner1")));
        banner2Arr = FirstPageAdsModel::listFromJson(reply.value(QStringLiteral("banner2")));
        bkimgArr = FirstPageAdsModel::listFromJson(reply.value(QStringLiteral("bkimg")));
        entranceArr = FirstPageAdsModel::listFromJson(reply.value(QStringLiteral("entrance")));
        initAdsScrollAndEntrance();
    };
    net->RequestData(180, { { QStringLiteral("ActionName"), QStringLiteral("get_main_page_banner") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Rebuilds the header from scratch, top to bottom: carousel, notice, entrance icons. The notice
// gets its place only when its picture has loaded, so the entrance first sits right below the
// carousel and is pushed down later.
void FirstPagerVC::initAdsScrollAndEntrance()
{
    const double W = Kit::Screen::width();
    // Only direct children are listed: deleting one also deletes what lies inside it, such as the
    // icons in the entrance view.
    for (QWidget *child : HeaderView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    // These pointed at the views just deleted. The notice's callback tests EntranceView, so a
    // stale value would pass that test.
    BannerScrollView = nullptr;
    TopIMGView = nullptr;
    EntranceView = nullptr;

    if (!banner1Arr.isEmpty()) {
        BannerScrollView = new Kit::BannerView(QRectF(0, 0, W, W / 1.79));
        BannerScrollView->setDelegate(this);
        QList<QUrl> urls;
        // A null item still adds an empty URL; skipping it would shift the index that
        // didSelectItemAtIndex receives.
        for (const auto &item : std::as_const(banner1Arr))
            urls.append(item ? QUrl(item->img_url.trimmed()) : QUrl());
        BannerScrollView->setImageURLs(urls, QStringLiteral("placeholder"));
        BannerScrollView->setPageControlAlignment(Qt::AlignHCenter);
        BannerScrollView->setCurrentPageDotColor(Kit::RGBColor(255, 61, 0));
        BannerScrollView->setPageDotColor(Qt::white);
        HeaderView->addSubview(BannerScrollView);
        m_carouselBottom = BannerScrollView->frame().bottom();
        // The header ends 5 below its last part; this height holds unless icons or a notice extend
        // it.
        HeaderView->setFrame(QRectF(0, 0, W, m_carouselBottom + 5));
    }
    const double bottom = m_carouselBottom;

    // Created even without icons, with no height, so that the notice's callback has a view to
    // move.
    EntranceView = new Kit::ImageView(QRectF(0, bottom, W, 0));
    EntranceView->setUserInteractionEnabled(true);
    if (!bkimgArr.isEmpty() && bkimgArr.first())
        EntranceView->setImageWithURL(QUrl(bkimgArr.first()->img_url.trimmed()));
    HeaderView->addSubview(EntranceView);

    const double aspect = HomeFloorRules::entranceAspect().value_or(1.0);
    // Worked out for an empty list too, since the notice's callback needs the area height. The
    // loop below relies on one rectangle for each item.
    const auto grid = HomeFloorRules::entranceGrid(int(entranceArr.size()), W, aspect);
    if (!entranceArr.isEmpty()) {
        for (int i = 0; i < entranceArr.size(); ++i) {
            auto *icon = new Kit::Button(grid.icons.at(i));
            if (entranceArr.at(i))
                icon->setImageWithURL(QUrl(entranceArr.at(i)->img_url.trimmed()));
            // EntranceClick subtracts the same 1000, so both have to change together.
            icon->setTag(1000 + i);
            icon->addTarget(this, [this, icon] { EntranceClick(icon); });
            EntranceView->addSubview(icon);
        }
        EntranceView->setFrame(QRectF(0, bottom, W, grid.areaHeight()));
        HeaderView->setFrame(QRectF(0, 0, W, EntranceView->frame().bottom() + 5));
    }

    if (!banner2Arr.isEmpty()) {
        QPointer<FirstPagerVC> self(this);
        auto *notice = new HomeNoticeImageView([self] {
            if (self)
                self->NoticeIMGClick();
        });
        TopIMGView = notice;
        HeaderView->addSubview(notice);
        const double area = grid.areaHeight();
        // A new round may delete this notice while its picture is still loading; the guard then
        // turns null and the late callback stops.
        QPointer<Kit::ImageView> guard(notice);
        notice->setImageWithURL(
            QUrl(banner2Arr.first() ? banner2Arr.first()->img_url.trimmed() : QString()), QString(),
            [self, guard, bottom, area](bool ok) {
                if (!ok || !self || !guard)
                    return;
                // Only the ratio counts: a 750 by 200 picture on a 375 wide screen becomes 100
                // high, and the entrance moves down by those 100.
                const QSizeF size = guard->image().deviceIndependentSize();
                if (size.width() <= 0 || size.height() <= 0)
                    return; // a picture without a size takes no space
                const double W = Kit::Screen::width();
                guard->setFrame(QRectF(0, bottom, W, W * size.height() / size.width()));
                if (self->EntranceView)
                    self->EntranceView->setFrame(QRectF(0, guard->frame().bottom(), W, area));
                const double end = self->EntranceView ? self->EntranceView->frame().bottom()
                                                      : guard->frame().bottom();
                self->HeaderView->setFrame(QRectF(0, 0, W, end + 5));
                self->HeaderView->setHidden(false);
                // Handed over again with its new frame, because the table got the header at its
                // smaller height when this method ended.
                self->MainTableView->setTableHeaderView(self->HeaderView);
            });
    }
    HeaderView->setHidden(false);
    MainTableView->setTableHeaderView(HeaderView);
}

// Starts the sections anew and only afterwards asks for the theme streets, so that GetZTData can
// simply append behind them. A reply dropped in requestMainPage changes nothing and also keeps
// that second request from being sent.
void FirstPagerVC::GetDataFromNet()
{
    requestMainPage(QStringLiteral("get_worth_buy_list"), [this](const QVariantMap &reply) {
        // Cleared before the code is tested, so a refused reply empties the page. Both lists go
        // together because headers and rows are matched by section index.
        DataSource.clear();
        TitleSource.clear();
        if (homeReplyOk(reply)) {
            if (auto title = homeFirstItem(reply.value(QStringLiteral("TITLE"))))
                TitleSource.append(title);
            Buy_List_ModelList section;
            // The three lists become one section in this order: 2, 3 and 1 floors make rows 0 to
            // 5.
            for (const char *key : { "F1", "F2", "F3" })
                section.append(HomeFloorRules::floorsFromList(reply.value(QLatin1String(key))));
            if (!section.isEmpty())
                DataSource.insert(0, section);
        } else {
            homeShowMessage(reply);
        }
        // Also after a refusal: the emptied sections must not stay on screen.
        MainTableView->reloadData();
        // Sent after a refusal as well; the theme streets do not depend on the first list.
        GetZTData();
    });
}

void FirstPagerVC::GetZTData()
{
    requestMainPage(QStringLiteral("get_theme_street_list"), [this](const QVariantMap &reply) {
        // A refusal here leaves the sections already loaded as they are, unlike in GetDataFromNet.
        if (!homeReplyOk(reply)) {
            homeShowMessage(reply);
            return;
        }
        if (auto title = homeFirstItem(reply.value(QStringLiteral("F1TITLE"))))
            TitleSource.append(title);
        Buy_List_ModelList section = HomeFloorRules::floorsFromList(reply.value(QStringLiteral("F1")));
        section.append(HomeFloorRules::themeStreetRows(reply.value(QStringLiteral("F2"))));
        // An empty section is not added, so DataSource holds no section without rows. This one
        // comes second, or first when the earlier list brought no floors.
        if (!section.isEmpty())
            DataSource.append(section);
        MainTableView->reloadData();
    });
}

// One request of the home service for this round: a reply of an older round, or one that is no
// object, is dropped before `handle` sees it.
void FirstPagerVC::requestMainPage(const QString &action, std::function<void(const QVariantMap &)> handle)
{
    // As in GetAdsData, the round is fixed when the request is sent. Handlers can therefore change
    // DataSource and TitleSource without testing the round themselves.
    const int round = m_round;
    auto *net = new X_Net(this);
    net->completion = [this, round, handle = std::move(handle)](const QVariant &value, bool, bool) {
        if (round != m_round)
            return;
        if (value.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(value))
            return;
        handle(value.toMap());
    };
    net->RequestData(180, { { QStringLiteral("ActionName"), action },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// ---- Table ----

std::shared_ptr<Buy_List_Model> FirstPagerVC::floorAt(const Kit::IndexPath &indexPath) const
{
    // Also catches the single placeholder row of an empty DataSource: section 0 is then out of
    // range and gives null.
    if (indexPath.section < 0 || indexPath.section >= DataSource.size())
        return nullptr;
    const auto &section = DataSource.at(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= section.size())
        return nullptr;
    return section.at(indexPath.row);
}

int FirstPagerVC::numberOfSectionsInTableView(Kit::TableView *)
{
    // Without data the table still reports one section with one row, which heightForRowAtIndexPath
    // gives no height.
    return DataSource.isEmpty() ? 1 : int(DataSource.size());
}

int FirstPagerVC::numberOfRowsInSection(Kit::TableView *, int section)
{
    if (DataSource.isEmpty())
        return 1;
    // An index past the end gives no rows rather than reading beyond the list.
    return section < DataSource.size() ? int(DataSource.at(section).size()) : 0;
}

Kit::TableViewCell *FirstPagerVC::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                         const Kit::IndexPath &indexPath)
{
    const auto floor = floorAt(indexPath);
    // A missing floor is looked up with an empty type, so a cell is dequeued in that case too; the
    // identifier returned for it must be registered in CreatUI.
    const auto kind = HomeFloorRules::floorKind(floor ? floor->Type : QString(), Kit::Screen::width());
    auto *cell = tableView->dequeueReusableCellWithIdentifier(kind.identifier, indexPath);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    auto *home = qobject_cast<HomeSectionCell *>(cell);
    if (!home)
        return cell;
    if (!floor || !kind.known) {
        // Cells are reused: without this, a cell that showed a floor before would still open that
        // floor's item when tapped.
        home->setClickViewBlock({});
        return cell;
    }
    home->FillCellWithModel(floor);
    QPointer<FirstPagerVC> self(this);
    // Set again on each use, as the cell may come from another floor. The item arrives from the
    // cell, so no index is captured that a reload could make wrong.
    home->setClickViewBlock([self](std::shared_ptr<FirstPageAdsModel> item) {
        if (self)
            self->GoClickAction(item);
    });
    return cell;
}

double FirstPagerVC::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const auto floor = floorAt(indexPath);
    if (!floor)
        return 0;
    // Asks the same rule as cellForRowAtIndexPath, with the same width, so that height and cell
    // kind agree.
    return HomeFloorRules::floorKind(floor->Type, Kit::Screen::width()).height;
}

QWidget *FirstPagerVC::viewForHeaderInSection(Kit::TableView *, int section)
{
    const double W = Kit::Screen::width();
    // The title is taken by position, so the order in which the two replies append titles decides
    // which section shows which.
    if (section >= 0 && section < TitleSource.size() && TitleSource.at(section)) {
        const auto &title = TitleSource.at(section);
        auto *button = new Kit::Button(QRectF(0, 0, W, W / 7.6));
        // This tag is what HeadIMGClick compares with matchesTag().
        button->setTag(title->tagValue());
        button->setAdjustsImageWhenHighlighted(false);
        if (!title->img_url.trimmed().isEmpty())
            button->setImageWithURL(QUrl(title->img_url.trimmed()));
        return button;
    }
    // A section without a title still gets a view, since heightForHeaderInSection reserves the
    // space whether or not there is a title.
    auto *empty = new Kit::View(QRectF(0, 0, W, W * 0.125));
    empty->setBackgroundColor(Qt::transparent);
    return empty;
}

double FirstPagerVC::heightForHeaderInSection(Kit::TableView *, int)
{
    // On a 375 wide screen this is about 49.3, the same as the table's default header height and
    // the title button's.
    return Kit::Screen::width() / 7.6;
}

double FirstPagerVC::heightForFooterInSection(Kit::TableView *, int)
{
    return 0;
}

void FirstPagerVC::NoviceTaskViewShow()
{
    // The step of stocking the shop: the catalogue, whose overlay leads to the first goods.
    if (isNOviceTaskView != 2 || m_noviceCatalogue)
        return;
    // The kept result is also the guard above: while it is set, further calls do not open a second
    // catalogue.
    m_noviceCatalogue = HouseVC::openForShelf(isNOviceTaskView);
}
