#pragma once

#include "Kit/View.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <memory>

class CoinTrailEmitter;
class coinImageView;
namespace Kit {
class Timer;
}

// Told when the coin rain is over.
class coinViewDelegate
{
public:
    virtual ~coinViewDelegate() = default;
    virtual void coinAnimationFinished() = 0;
};

// The coin rain: 3 to 6 gold coins, by the number given, fall one after the other down the
// middle of the view, each with a golden sparkle trail, while a coin sound plays; when the last
// coin and trail have left, the delegate hears it. A transparent view laid over a page; it is
// not removed by itself.
class coinView : public Kit::View
{
    Q_OBJECT

public:
    coinView(const QRectF &frame, qint64 num);
    ~coinView() override;

    // The delegate is held weakly: a QObject that also implements coinViewDelegate.
    void setCoindelegate(QObject *delegate) { m_delegate = delegate; }
    QObject *coindelegate() const { return m_delegate; }

    void timerFired();
    void layoutSubviews() override;

    bool bDrawPraticle = false;
    Kit::Timer *coinTimer = nullptr;
    int coinTotleNum = 0;
    int curCoinNum = 0;
    QPointF coinPoint;
    int iticktime = 0;
    QList<std::shared_ptr<CoinTrailEmitter>> emitters, deleteemitters;
    QList<coinImageView *> images, deleteimages;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void creatimage(const QPointF &point);
    void createmitter(const QPointF &point);

    QPointer<QObject> m_delegate;
    QImage m_spark;
    // Trails advance one tick's time at the next paint.
    bool m_trailsMoved = false;
};
