/*
 * Plays one grab on a page by joining three parts: the overlay with its coin views, two timers,
 * and the CaseDoughGame that decides which taps count. The coin views move themselves; this class
 * pauses them for a flight and tells the game when the flight is over. bgView marks a running
 * grab: start refuses while it is set, and coin drops and flight ends do nothing once it is
 * cleared.
 */
#include "Wallet/CaseDoughGrab.h"

#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Kit/View.h"
#include "Network/X_Net.h"
#include "Wallet/CaseImageView.h"

namespace {

// Takes the pointer by reference to clear it for the caller. The deletion is deferred because
// timerAction gets here from inside the timer's own signal.
void stopTimer(Kit::Timer *&timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

} // namespace

CaseDoughGrab::CaseDoughGrab(Kit::View *page, std::function<int(int)> random)
    : QObject(page)
    , m_page(page)
    , m_game(Kit::Screen::bounds().size(), std::move(random))
{
}

void CaseDoughGrab::loadEvent(QObject *page, Kit::ScrollView *pulled, std::function<void(const QVariantMap &)> apply)
{
    auto *net = new X_Net(page);
    // The block keeps `pulled` as a plain pointer, so that view has to live until the reply comes.
    net->completion = [pulled, apply = std::move(apply)](const QVariant &value, bool, bool) {
        if (Kit::RefreshHeader *header = pulled->refreshHeader())
            header->endRefreshing();
        // An empty reply ends the pull-down but shows no message and leaves the page as it was.
        const QVariantMap reply = value.toMap();
        if (reply.isEmpty())
            return;
        if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
            return;
        }
        apply(reply.value(QStringLiteral("Data")).toMap());
    };
    net->RequestData(148, { { QStringLiteral("VirtualAction"), QStringLiteral("rob_log") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void CaseDoughGrab::start(int seconds)
{
    if (bgView)
        return;
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    bgView = new Kit::View(QRectF(0, 0, w, h));
    bgView->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.5));
    auto *collector = new Kit::ImageView(QRectF(0, 0, w / 2, h / 5));
    collector->setImageNamed(QStringLiteral("fund_sources.png"));
    collector->setCenter(QPointF(w / 2, 4 * h / 5 + h / 10));
    bgView->addSubview(collector);
    m_page->addSubview(bgView);
    bgView->raise();
    m_game.start();

    stopTimers();
    CaseCoughTimer = new Kit::Timer(this);
    connect(CaseCoughTimer, &Kit::Timer::timeout, this, &CaseDoughGrab::onTimer);
    CaseCoughTimer->start(300, true);
    Time_Timer = new Kit::Timer(this);
    connect(Time_Timer, &Kit::Timer::timeout, this, &CaseDoughGrab::timerAction);
    // Seconds are limited before they become milliseconds: 500 plays for 300000 ms, and a negative
    // value ends the grab at the next timeout.
    Time_Timer->start(qBound(0, seconds, longestGrabSeconds) * 1000, false);
}

void CaseDoughGrab::onTimer()
{
    if (!bgView)
        return;
    const int id = m_game.dropCoin();
    // Read at once, since the pointer is good only until the list of coins changes.
    const CaseDoughGame::Coin *numbers = m_game.coin(id);
    auto *coin = new CaseImageView(Kit::Image::named(QStringLiteral("gold.png")), numbers->z, numbers->j, numbers->side);
    coin->action = [this, id](CaseImageView *tapped) { animation(tapped, id); };
    // A coin that dropped in or fell past the bottom counts no more taps.
    connect(coin, &QObject::destroyed, this, [this, id] { m_game.forget(id); });
    bgView->addSubview(coin);
}

void CaseDoughGrab::animation(CaseImageView *coin, int coinId)
{
    const std::optional<QPointF> target = m_game.tap(coinId);
    if (!target)
        return;
    coin->setFalling(false);
    // Two taps 0.3 s apart make this 2. The first flight ends at 0.5 s and leaves 1, so the coin
    // stays paused; the second ends at 0.8 s, leaves 0 and lets it fall. Both are counted.
    ++m_flights[coinId];
    Kit::animate(CaseDoughGame::flightSeconds, [coin, target] { coin->setFrame(QRectF(*target, coin->frame().size())); });
    // The count follows the flight's time, not the drawing: a second tap on a flying coin takes
    // its picture over, yet both flights count.
    QPointer<CaseImageView> flying(coin);
    Kit::Timer::singleShot(int(CaseDoughGame::flightSeconds * 1000), this, [this, flying, coinId] {
        const int left = --m_flights[coinId];
        if (left <= 0)
            m_flights.remove(coinId);
        // A flight that ends after the grab (its overlay gone) does not count.
        if (!bgView)
            return;
        m_game.flightEnded(coinId);
        if (counted)
            counted(m_game.count());
        if (flying && left <= 0)
            flying->setFalling(true);
    });
}

void CaseDoughGrab::timerAction()
{
    // The grab is taken down first, so running() is already false when `ended` is called; the
    // count outlives the stop.
    stop();
    if (ended)
        ended(m_game.count());
}

void CaseDoughGrab::stop()
{
    stopTimers();
    m_game.end();
    if (bgView) {
        bgView->removeFromSuperview();
        // Cleared here and not left to the view's deletion, because flights still under way test
        // it to see that the grab is over.
        bgView = nullptr;
    }
}

void CaseDoughGrab::stopTimers()
{
    stopTimer(CaseCoughTimer);
    stopTimer(Time_Timer);
}
