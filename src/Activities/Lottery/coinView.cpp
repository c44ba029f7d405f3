/*
 * Runs the coin rain from a single repeating timer. Each tick may add a coin with its trail,
 * clears away what left the view on the tick before, then moves the rest. paintEvent draws the
 * trails, while the coins are subviews that draw themselves. When the full number has been dropped
 * and both lists are empty, the timer stops and the delegate is told.
 */
#include "Activities/Lottery/coinView.h"

#include "Activities/Lottery/CoinRainRules.h"
#include "Activities/Lottery/CoinTrailEmitter.h"
#include "Activities/Lottery/coinImageView.h"
#include "Kit/Image.h"
#include "Kit/SoundPlayer.h"
#include "Kit/Timer.h"

#include <QPainter>

coinView::coinView(const QRectF &frame, qint64 num)
    : Kit::View(frame)
    , coinTotleNum(CoinRainRules::coinCount(num))
    , coinPoint(CoinRainRules::coinStartX(0, frame.width()), 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A spark picture that fails to load leaves the coins without trails.
    const QPixmap spark = Kit::Image::named(QStringLiteral("stars2.png"));
    if (!spark.isNull()) {
        m_spark = spark.toImage().scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        bDrawPraticle = true;
    }
    coinTimer = new Kit::Timer(this);
    connect(coinTimer, &Kit::Timer::timeout, this, &coinView::timerFired);
    coinTimer->start(CoinRainRules::tickMs, true);
    Kit::SoundPlayer::playSystemSound(QStringLiteral("bgm_coin_01"), QStringLiteral("mp3"));
}

coinView::~coinView() = default;

// Raising the view keeps it above its siblings, also when it is shown again.
void coinView::layoutSubviews()
{
    raise();
}

void coinView::showEvent(QShowEvent *event)
{
    Kit::View::showEvent(event);
    layoutSubviews();
}

void coinView::creatimage(const QPointF &point)
{
    auto *coin = new coinImageView(QRectF(point, QSizeF(CoinRainRules::coinSide, CoinRainRules::coinSide)));
    addSubview(coin);
    coin->show();
    images.append(coin);
}

void coinView::createmitter(const QPointF &point)
{
    auto emitter = std::make_shared<CoinTrailEmitter>(
        QStringLiteral("jj"), CoinTrailEmitter::coinTrail(point, frame().size()), m_spark);
    emitter->startEmitting();
    emitters.append(emitter);
}

void coinView::timerFired()
{
    const double w = frame().width();
    const double h = frame().height();
    // The counter passes 0 and 1 before it reaches 2, so a coin drops on every third tick until
    // the number is reached.
    if (curCoinNum < coinTotleNum && iticktime >= 2) {
        creatimage(coinPoint);
        createmitter(coinPoint);
        // The start point swings around the middle: in a view 320 wide, a coin at x 150 is
        // followed by one at 190 and then by one at 150.
        coinPoint.rx() += coinPoint.x() > w / 2 ? -40 : 40;
        ++curCoinNum;
        iticktime = 0;
    } else {
        ++iticktime;
    }

    // Removal waits for the next tick because the loops below walk these same lists and must not
    // change them on the way.
    for (coinImageView *coin : std::as_const(deleteimages)) {
        images.removeOne(coin);
        coin->deleteLater();
    }
    deleteimages.clear();
    for (const auto &emitter : std::as_const(deleteemitters)) {
        emitter->stopEmitting();
        emitters.removeOne(emitter);
    }
    deleteemitters.clear();

    for (coinImageView *coin : std::as_const(images)) {
        // A coin made in this tick moves here as well, which gives it its first picture at once.
        coin->tick();
        if (coin->frame().top() > h)
            deleteimages.append(coin);
    }

    if (bDrawPraticle) {
        const float fall = CoinRainRules::emitterFall(h);
        for (const auto &emitter : std::as_const(emitters)) {
            QVector3D p = emitter->position();
            // Trail positions fall by a decreasing y, while the coins' frames fall by an
            // increasing one.
            p.setY(p.y() - fall);
            emitter->setPosition(p);
            if (p.y() < CoinRainRules::emitterFloor)
                deleteemitters.append(emitter);
        }
        m_trailsMoved = true;
        update();
    } else {
        // Without trails there is nothing to wait for but the coins.
        emitters.clear();
    }

    if (curCoinNum == coinTotleNum && images.isEmpty() && emitters.isEmpty()) {
        // The timer stops before the delegate is called, so the end is reported once. A delegate
        // that has been deleted makes the cast null and is passed over.
        coinTimer->stop();
        if (auto *listener = dynamic_cast<coinViewDelegate *>(m_delegate.data()))
            listener->coinAnimationFinished();
    }
}

void coinView::paintEvent(QPaintEvent *)
{
    if (!bDrawPraticle)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A repaint between ticks passes 0 seconds, so the sparkles don't run faster when the view is
    // redrawn for another reason.
    const float seconds = m_trailsMoved ? CoinRainRules::tickMs / 1000.0f : 0.0f;
    m_trailsMoved = false;
    for (const auto &emitter : std::as_const(emitters))
        emitter->drawSelf(painter, frame().size(), seconds);
}
