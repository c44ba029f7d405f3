/*
 * Moves one coin picture across the screen with its own timer, using the step and stop rules of
 * CaseDoughGame. The position is kept only in the frame, so after setFalling(false) and a flight
 * that changes the frame, setFalling(true) goes on from the new place.
 */
#include "Wallet/CaseImageView.h"

#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Wallet/CaseDoughGame.h"

#include <QMouseEvent>
#include <QRandomGenerator>

CaseImageView::CaseImageView(const QPixmap &image, const std::function<int(int)> &random)
{
    const auto draw = random ? random : [](int n) { return int(QRandomGenerator::global()->bounded(n)); };
    const CaseDoughGame::Coin coin = CaseDoughGame::makeCoin(draw);
    // Set before creatUI, which places the coin at x = z.
    z = coin.z;
    j = coin.j;
    setImage(image);
    creatUI(coin.side);
}

CaseImageView::CaseImageView(const QPixmap &image, int z, int j, double side)
    : z(z)
    , j(j)
{
    setImage(image);
    creatUI(side);
}

void CaseImageView::creatUI(double side)
{
    setUserInteractionEnabled(true);
    setFrame(QRectF(z, 0, side, side));
    m_timer = new Kit::Timer(this);
    connect(m_timer, &Kit::Timer::timeout, this, &CaseImageView::test);
    m_timer->start(20, true);
}

void CaseImageView::test()
{
    const QPointF origin = CaseDoughGame::nextOrigin(frame().topLeft(), z, j);
    setFrame(QRectF(origin, frame().size()));
    if (CaseDoughGame::stopsAt(Kit::Screen::bounds().size(), origin)) {
        // Remembered so that a flight ending late cannot start the timer of a coin that has left
        // the screen.
        m_gone = true;
        m_timer->stop();
        removeFromSuperview();
    }
}

void CaseImageView::setFalling(bool falling)
{
    if (falling && !m_gone && !m_timer->isActive())
        m_timer->start(20, true);
    else if (!falling)
        m_timer->stop();
}

bool CaseImageView::isFalling() const
{
    return m_timer->isActive();
}

void CaseImageView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from going on to the widgets beneath the coin.
    event->accept();
    if (action)
        action(this);
}
