// The catalogue's scan entry and its ad carousel.
#include "Home/HouseVC.h"

#include "Activities/Lottery/RotaryView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/Models/AdsModel.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Home/ScanRules.h"
#include "Home/Scan_VC.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PageControl.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Kit/WebAddress.h"
#include "Network/X_Net.h"
#include "Points/ScoreMallCarousel.h"
#include "Points/ScoreMallRules.h"
#include "Promotion/QDDView.h"
#include "Search/MultilevelMenuRules.h"

#include <QUrl>

namespace {

// Builds one carousel page. The tag is the ad's index in `arr`, which selectIMG reads back on a
// tap. The picture is a child at (0, 0) with the slot's own size, so it fills the slot wherever
// the slot stands in the row.
Kit::Control *houseAdSlot(const QRectF &frame, const AdsModel &ad, int tag)
{
    auto *slot = new Kit::Control(frame);
    slot->setTag(tag);
    auto *image = new Kit::ImageView(QRectF(QPointF(), frame.size()), slot);
    image->setImageWithURL(QUrl(ad.content));
    image->show();
    return slot;
}

} // namespace

void HouseVC::GetErWeiMa()
{
    auto *scan = new Scan_VC();
    scan->present(ShareMethod::getRootView(), true);
    // The scanner is a page of its own and may report after this one has gone, so the callback
    // holds a guarded pointer and drops the result in that case. Of the three values reported, the
    // goods number alone is used.
    QPointer<HouseVC> self(this);
    scan->setErWeiMaBlcok([self](const QString &goodsNo, const QString &, const QString &) {
        if (self)
            self->scanned(goodsNo);
    });
}

void HouseVC::scanned(const QString &goodsNo)
{
    // The address first: the event goes out with it, then the goods opens as the manage page
    // (mall goods) or the points goods page; another "Code" shows its "Message".
    GoodsOpening options;
    options.configFirst = true;
    options.replaceHash = true;
    options.testCode = true;
    options.pidFromModel = false;
    options.reportEvent = true;
    options.manageView = true;
    ShareMethodGoods::openGoods(goodsNo, options, this);
}

void HouseVC::captureOutput(const QString &code)
{
    for (const QString &key : { QStringLiteral("goodno="), QStringLiteral("prono="), QStringLiteral("shopno=") }) {
        if (code.contains(key))
            ScanRules::GetKeyWorkInStr(code, key); // read and kept nowhere
    }
}

// Asks for the seller's ads at position 3 with the loading display turned off. An empty reply
// builds nothing and leaves AdsScroll null, so a later call can still fill the carousel.
void HouseVC::GetAdsData()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool, bool) {
        AdsModelList ads;
        // Null entries are dropped here because initAdsScroll dereferences each ad when it builds
        // the slots.
        for (const auto &ad : data.value<AdsModelList>()) {
            if (ad)
                ads << ad;
        }
        if (!ads.isEmpty())
            initAdsScroll(ads);
    };
    net->RequestData(100, { { QStringLiteral("addressAction"), QStringLiteral("get_advertising") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("position_id"), 3 } });
}

// Lays the ads out as count + 2 pages in a row so that the carousel can run round: ad i stands on
// page i + 1, and pages 0 and count + 1 are extras at the ends. With 3 ads and W = 400 the content
// is 2000 wide and the ads start at 400, 800 and 1200.
void HouseVC::initAdsScroll(const QList<std::shared_ptr<AdsModel>> &ads)
{
    if (AdsScroll || ads.isEmpty())
        return; // once per page
    // The slots' tags index this list, so it is set once together with them. Replacing it later
    // without rebuilding the slots would make a tap open the wrong ad.
    arr = ads;
    const double W = Kit::Screen::width();
    const double h = W / 3;
    const int count = int(arr.size());
    AdsScroll = new Kit::ScrollView(QRectF(10, 5, W, h));
    AdsScroll->setDelegate(this);
    AdsScroll->setPagingEnabled(true);
    AdsScroll->setBounces(false);
    AdsScroll->setShowsHorizontalScrollIndicator(false);
    AdsScroll->setShowsVerticalScrollIndicator(false);
    AdsScroll->setBorderWidth(1);
    AdsScroll->setBorderColor(Qt::lightGray);
    HVTableView->setTableHeaderView(AdsScroll);
    const double w = AdsScroll->frame().width();
    for (int page = 0; page < MultilevelMenuRules::pageCount(count); ++page) {
        const int tag = MultilevelMenuRules::adIndexForPage(page, count);
        auto *slot = houseAdSlot(QRectF(page * W, 0, page == count + 1 ? W : w, h), *arr.at(tag), tag);
        QPointer<Kit::Control> weak(slot);
        // The slot is passed through a guarded pointer: if it is gone when the tap is handled,
        // selectIMG gets null and returns.
        slot->addTarget(this, [this, weak] { selectIMG(weak); });
        AdsScroll->addSubview(slot);
    }
    AdsScroll->setContentSize(QSizeF((count + 2) * W, h));
    AdsScroll->setContentOffset(QPointF(0, 0));
    // Moves to the first ad, one page in from the left. PageControl is still null here, so a
    // scroll callback from these two moves returns early.
    AdsScroll->setContentOffset(QPointF(W, 0), true);
    // The current ad is kept here; the dots are not shown over the pictures.
    PageControl = new Kit::PageControl(QRectF(10, h - 20, 80, 20), this);
    PageControl->setNumberOfPages(count);
    PageControl->setCurrentPageIndicatorTintColor(Qt::red);
    PageControl->setTag(201);
    PageControl->setHidden(true);
    SetTimer();
}

void HouseVC::SetTimer()
{
    // A second timer would advance the ads twice per interval, so a repeated call keeps the one
    // already made.
    if (timer)
        return;
    // The page owns the timer: it stops when the page goes.
    timer = new Kit::Timer(this);
    connect(timer, &Kit::Timer::timeout, this, [this] { AutoScrollAds(); });
    timer->start(ScoreMallCarousel::kTickMs, true);
}

// One tick: the next index is worked out from the current one and the number of ads, stored in
// PageControl, and turnPage scrolls to match it. Since scrollViewDidScroll writes to the same
// PageControl, the timer goes on from the ad a hand swipe has reached.
void HouseVC::AutoScrollAds()
{
    if (!PageControl)
        return;
    PageControl->setCurrentPage(ScoreMallCarousel::tick(PageControl->currentPage(), int(arr.size())).index);
    turnPage();
}

void HouseVC::turnPage()
{
    if (!AdsScroll || !PageControl)
        return;
    const int page = PageControl->currentPage();
    // Index p is page p + 1: with a screen 400 wide, index 2 scrolls to 1200. Index 0 jumps to 400
    // without animation, so the step from the last ad to the first does not run back across the
    // pages between.
    AdsScroll->setContentOffset(QPointF((page + 1) * Kit::Screen::width(), 0), page != 0);
}

void HouseVC::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    // The offset of another scroll view says nothing about the current ad, so it must not reach
    // PageControl.
    if (scrollView != AdsScroll || !PageControl)
        return;
    PageControl->setCurrentPage(
        ScoreMallCarousel::currentIndex(scrollView->contentOffset().x(), scrollView->frame().width(), int(arr.size())));
}

void HouseVC::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    if (scrollView != AdsScroll)
        return;
    // At an end of the row wrapTarget gives the offset to move to, and the jump is made without
    // animation so that swiping can go on the same way. Without a target the view stays where it
    // is.
    if (const auto target = MultilevelMenuRules::wrapTarget(scrollView->contentOffset().x(),
                                                            scrollView->frame().width(), int(arr.size())))
        scrollView->setContentOffset(QPointF(*target, 0), false);
}

void HouseVC::selectIMG(Kit::Control *slot)
{
    // The order matters: the tag is read after the null check, and the entry is looked up after
    // the range check. A slot that fails any of them opens nothing.
    if (!slot || slot->tag() < 0 || slot->tag() >= arr.size() || !arr.at(slot->tag()))
        return;
    const std::shared_ptr<AdsModel> ad = arr.at(slot->tag());
    const QRectF screen = Kit::Screen::bounds();
    Kit::View *root = ShareMethod::getRootView();
    switch (ScoreMallRules::advertAction(ad->type, ad->model != nullptr)) {
    case ScoreMallRules::AdvertAction::Goods: {
        auto *net = new X_Net(this);
        // The lambda holds `ad`, which keeps its goods alive until the reply comes. The root view
        // is fetched again then instead of keeping the pointer taken at the tap. A reply that is
        // not a web address opens nothing.
        net->completion = [ad](const QVariant &value, bool, bool) {
            if (value.typeId() != QMetaType::QString || !Kit::WebAddress::isWebAddress(value.toString()) || !ad->model)
                return;
            const QString address = ShareMethodGoods::goodsAddress(value.toString(), QString::number(ad->model->good_id));
            (new GoodsManageView(Kit::Screen::bounds(), address, ad->model))->present(ShareMethod::getRootView());
        };
        net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
        break;
    }
    case ScoreMallRules::AdvertAction::WebPage:
        (new UseTipWebView(screen, ad->link, ad->name))->present(root);
        break;
    case ScoreMallRules::AdvertAction::Invitation:
        (new QDDView(screen, 1))->present(root);
        break;
    case ScoreMallRules::AdvertAction::NotOpenYet:
        Kit::Toast::show(QStringLiteral("内测期间，暂未开放"));
        break;
    case ScoreMallRules::AdvertAction::Challenge: {
        auto *net = new X_Net(this);
        // Code "0000" presents the list first and then posts "GoDisCory". Any other code shows the
        // reply's Message, and an empty Message shows nothing.
        net->completion = [](const QVariant &data, bool, bool) {
            const QVariantMap reply = data.toMap();
            if (reply.value(QStringLiteral("Code")).toString() == u"0000") {
                (new BigPassList(Kit::Screen::bounds(), 1))->present(ShareMethod::getRootView());
                Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoDisCory"));
                return;
            }
            const QString message = reply.value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
        };
        net->RequestData(110, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("wealthTask_id"), 6 } });
        break;
    }
    case ScoreMallRules::AdvertAction::Lottery:
        (new RotaryView(screen, 1))->present(root);
        break;
    case ScoreMallRules::AdvertAction::Nothing:
        break;
    }
}
