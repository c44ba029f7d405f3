// The points mall's head area: the endless advert carousel and the strip of entry buttons.
#include "Points/ScoreMall.h"

#include "Activities/Lottery/RotaryView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/PageControl.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Points/EarnScoreView.h"
#include "Points/MyScoreView.h"
#include "Points/ScoreDuiHuanView.h"
#include "Points/ScoreMallCarousel.h"
#include "Points/ScoreMallRules.h"
#include "Promotion/QDDView.h"

#include <QUrl>

// Builds the carousel under HeadView, then starts the timer and asks for the entry buttons. With n
// adverts it lays out n + 2 controls side by side; an empty list adds none. The scroll view is
// created before anything that measures it, because the handlers and the button strip read its
// bounds or frame.
void ScoreMall::initAdsScroll(const AdsModelList &adverts)
{
    arr = adverts;
    const int n = int(arr.size());
    const double W = Kit::Screen::width();
    // P is both the width of a page and the width of the scroll view. The scroll handlers read it
    // back from the view's bounds, so the two must stay equal. On a 320-point screen P is 300 and
    // the height 100.
    const double P = W - 20;
    AdsScroll = new Kit::ScrollView(QRectF(10, 5, P, P / 3));
    AdsScroll->setBorderWidth(1);
    AdsScroll->setBorderColor(Qt::black);
    AdsScroll->setPagingEnabled(true);
    AdsScroll->setBounces(false);
    AdsScroll->setShowsHorizontalScrollIndicator(false);
    AdsScroll->setShowsVerticalScrollIndicator(false);
    HeadView->addSubview(AdsScroll);
    for (int page = 0; page < ScoreMallCarousel::pageCount(n); ++page) {
        // The tag is the advert's index, not the page number. With 3 adverts the pages 0 to 4
        // carry the tags 2, 0, 1, 2, 0, so a copied page opens the same advert as its original.
        const int tag = ScoreMallCarousel::advertAtPage(page, n);
        auto *control = new Kit::Control(QRectF(P * page, 0, P, P / 3));
        control->setTag(tag);
        auto *picture = new Kit::ImageView(QRectF(0, 0, P, P / 3));
        // An entry of the list may be null; its page then gets an empty URL together with the
        // placeholder.
        picture->setImageWithURL(QUrl(arr.at(tag) ? arr.at(tag)->content.trimmed() : QString()),
                                 ScoreMallRules::placeholderImage());
        // The picture covers the whole control, so it gives up input and leaves the tap to the
        // control, which carries the action.
        picture->setUserInteractionEnabled(false);
        control->addSubview(picture);
        control->addTarget(this, [this, tag] { selectIMG(tag); });
        AdsScroll->addSubview(control);
    }
    AdsScroll->setContentSize(QSizeF(P * ScoreMallCarousel::pageCount(n), P / 3));
    PageControl = new Kit::PageControl(QRectF(0, 0, 0, 0));
    PageControl->setNumberOfPages(n);
    // Hidden, yet needed: its current page is where the carousel keeps the index that
    // currentAdvert() returns and the timer advances.
    PageControl->setHidden(true);
    HeadView->addSubview(PageControl);
    // The handlers are connected before the first offsets are set, so any scroll signal those
    // raise already finds them.
    connect(AdsScroll.data(), &Kit::ScrollView::didScroll, this, [this] { carouselDidScroll(); });
    connect(AdsScroll.data(), &Kit::ScrollView::didEndDecelerating, this, [this] { carouselDidRest(); });
    // A drag that ends without momentum has come to rest at once. One that goes on decelerating is
    // left to the handler above, so the jump does not cut its movement short.
    connect(AdsScroll.data(), &Kit::ScrollView::didEndDragging, this, [this](bool willDecelerate) {
        if (!willDecelerate)
            carouselDidRest();
    });
    // Starts on page 0, the copy of the last advert, and slides from there to page 1, the first
    // advert.
    AdsScroll->setContentOffset(QPointF(0, 0));
    AdsScroll->setContentOffset(QPointF(P, 0), true);
    SetTimer();
    GetBtnDataFromNet();
}

int ScoreMall::currentAdvert() const
{
    return PageControl ? PageControl->currentPage() : 0;
}

// Keeps the page control in step with the offset while the view moves. With 3 adverts and pages
// 300 wide, offset 450 gives floor((450 - 60) / 300) = 1. The index is clamped, so over a copied
// page it stays at the nearest end of the range.
void ScoreMall::carouselDidScroll()
{
    if (AdsScroll && PageControl)
        PageControl->setCurrentPage(ScoreMallCarousel::currentIndex(AdsScroll->contentOffset().x(),
                                                                    AdsScroll->bounds().width(), int(arr.size())));
}

// Makes the carousel endless. When the view rests on a copied page it moves to the original, which
// shows the same advert, so the jump goes without animation. With 3 adverts and pages 300 wide,
// offset 0 becomes 900 and offset 1200 becomes 300; on other pages restJump() returns nothing and
// the offset stays.
void ScoreMall::carouselDidRest()
{
    if (!AdsScroll)
        return;
    const double P = AdsScroll->bounds().width();
    if (const auto page = ScoreMallCarousel::restJump(AdsScroll->contentOffset().x(), P, int(arr.size())))
        AdsScroll->setContentOffset(QPointF(P * *page, 0), false);
}

// May be called repeatedly: a running timer is left alone, and a stopped one is started again with
// timeindex back at 0.
void ScoreMall::SetTimer()
{
    if (timer && timer->isActive())
        return;
    timeindex = 0;
    if (!timer) {
        // The timeout is connected only when the timer is created. Connecting on each restart
        // would run AutoScrollAds() several times per tick.
        timer = new Kit::Timer(this);
        connect(timer.data(), &Kit::Timer::timeout, this, [this] { AutoScrollAds(); });
    }
    timer->start(ScoreMallCarousel::kTickMs, true);
}

// Advances by one advert per timer tick, starting from the index in the page control, so a drag by
// hand also moves the point from which the timer continues. Of 3 adverts, index 1 leads to index 2
// on page 3 with animation, and index 2 leads to index 0 on page 1 without.
void ScoreMall::AutoScrollAds()
{
    if (!AdsScroll || !PageControl)
        return;
    const auto step = ScoreMallCarousel::tick(currentAdvert(), int(arr.size()));
    PageControl->setCurrentPage(step.index);
    AdsScroll->setContentOffset(QPointF(AdsScroll->bounds().width() * step.page, 0), step.animated);
}

// Opens what an advert leads to. The tag is an index into arr and is checked first, since
// QList::at() needs a valid index and the entry itself may be null.
void ScoreMall::selectIMG(int tag)
{
    if (tag < 0 || tag >= arr.size() || !arr.at(tag))
        return;
    const AdsModel &advert = *arr.at(tag);
    const QRectF screen = Kit::Screen::bounds();
    switch (ScoreMallRules::advertAction(advert.type, advert.model != nullptr)) {
    // advertAction() answers Goods only when the advert has a model, so the pointer passed on here
    // is not null.
    case ScoreMallRules::AdvertAction::Goods:
        (new GoodsDetailView(screen, advert.model))->present();
        break;
    case ScoreMallRules::AdvertAction::WebPage:
        (new UseTipWebView(screen, advert.link, advert.name))->present();
        break;
    case ScoreMallRules::AdvertAction::Invitation:
        ShareView::open<QDDView>(screen, qint64(1));
        break;
    case ScoreMallRules::AdvertAction::NotOpenYet:
        Kit::Toast::show(QStringLiteral("内测期间，暂未开放"));
        break;
    // Asks the server before opening anything. The reply's "Code" alone decides: "0000" opens the
    // page and then posts the notification, any other value shows the "Message" if there is one.
    // The two flags are ignored, and the callback captures nothing, so it does not touch this
    // view.
    case ScoreMallRules::AdvertAction::Challenge: {
        auto *net = new X_Net(this);
        net->completion = [](const QVariant &data, bool, bool) {
            const QVariantMap reply = data.toMap();
            if (reply.value(QStringLiteral("Code")).toString() == u"0000") {
                ShareView::open<BigPassList>(Kit::Screen::bounds(), qint64(1));
                Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoDisCory"));
                return;
            }
            const QString message = reply.value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
        };
        net->RequestData(110, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() },
                                { QStringLiteral("wealthTask_id"), ScoreMallRules::kChallengeTask } });
        break;
    }
    case ScoreMallRules::AdvertAction::Lottery:
        ShareView::open<RotaryView>(screen, qint64(1));
        break;
    case ScoreMallRules::AdvertAction::Nothing:
        break;
    }
}

// Requests the entry buttons; the strip is built later, when the reply arrives.
void ScoreMall::GetBtnDataFromNet()
{
    // The reply may come after the mall is gone. The QPointer turns null when the object is
    // destroyed, which the callback checks before it uses it.
    QPointer<ScoreMall> self(this);
    auto *net = new X_Net(this);
    net->completion = [self](const QVariant &data, bool succ, bool) {
        // A refusal over a working connection builds the strip empty; a failed one builds none.
        if (self && succ)
            self->initChooseBtnWithArr(data.toList());
    };
    net->RequestData(137, { { QStringLiteral("addressAction"), QStringLiteral("get_diy_button") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() },
                            { QStringLiteral("location"), ScoreMallRules::kEntryLocation } });
}

// Builds the white strip below the carousel, with one equally wide control per entry. The entries
// are kept in BtnArr because ClickContorl() later looks up the tapped one by position.
void ScoreMall::initChooseBtnWithArr(const QVariantList &buttons)
{
    BtnArr = buttons;
    const double W = Kit::Screen::width();
    // Both branches give the same place: the carousel starts at 5 and is (W - 20) / 3 high. For W
    // = 320 that is 5 + 100 + 10 = 115.
    const double top = AdsScroll ? AdsScroll->frame().bottom() + 10 : 5 + (W - 20) / 3 + 10;
    ChooseBtnView = new Kit::View(QRectF(0, top, W, 80));
    ChooseBtnView->setBackgroundColor(Qt::white);
    HeadView->addSubview(ChooseBtnView);
    for (double y : { 0.0, 68.0 }) {
        auto *band = new Kit::View(QRectF(0, y, W, 5));
        band->setBackgroundColor(QColor(240, 240, 240));
        ChooseBtnView->addSubview(band);
    }
    const int m = int(BtnArr.size());
    for (int i = 0; i < m; ++i) {
        const QVariantMap entry = BtnArr.at(i).toMap();
        // The division stands inside the loop, so it is not reached when there are no entries.
        // With W = 320 and 4 entries each control is 80 wide and its icon starts at (80 - 30) / 2
        // = 25.
        const double w = W / m;
        auto *control = new Kit::Control(QRectF(i * w, 0, w, 60));
        // The base keeps position and tag apart: entry 2 gets tag 102, and ClickContorl()
        // subtracts the base again.
        control->setTag(ScoreMallRules::kEntryTagBase + i);
        auto *icon = new Kit::ImageView(QRectF((w - 30) / 2, 15, 30, 30));
        icon->setImageWithURL(QUrl(entry.value(QStringLiteral("img")).toString().trimmed()),
                              ScoreMallRules::placeholderImage());
        icon->setUserInteractionEnabled(false);
        control->addSubview(icon);
        auto *caption = new Kit::Label(QRectF(0, 45, w, 20));
        caption->setFont(Kit::systemFont(12));
        caption->setTextColor(Qt::lightGray);
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setText(entry.value(QStringLiteral("name")).toString());
        caption->setUserInteractionEnabled(false);
        control->addSubview(caption);
        const int tag = control->tag();
        control->addTarget(this, [this, tag] { ClickContorl(tag); });
        ChooseBtnView->addSubview(control);
    }
}

// Turns the tag back into a position in BtnArr and opens the page that the entry's "type" names.
// Tags outside the list are ignored, and so are types that entryPage() does not know.
void ScoreMall::ClickContorl(int tag)
{
    const int index = tag - ScoreMallRules::kEntryTagBase;
    if (index < 0 || index >= BtnArr.size())
        return;
    const QRectF screen = Kit::Screen::bounds();
    switch (ScoreMallRules::entryPage(BtnArr.at(index).toMap().value(QStringLiteral("type")))) {
    case ScoreMallRules::EntryPage::EarnScore:
        ShareView::open<EarnScoreView>(screen, qint64(1));
        break;
    case ScoreMallRules::EntryPage::MyScore:
        ShareView::open<MyScoreView>(screen, qint64(1));
        break;
    case ScoreMallRules::EntryPage::Lottery:
        ShareView::open<RotaryView>(screen, qint64(1));
        break;
    case ScoreMallRules::EntryPage::ScoreDuiHuan:
        ShareView::open<ScoreDuiHuanView>(screen, qint64(1));
        break;
    case ScoreMallRules::EntryPage::Nothing:
        break;
    }
}
