/*
 * Shows one picture that grows in and shrinks out while it turns, driven by two independent
 * clocks: a property animation for the frame and a repeating timer for the rotation. Opening and
 * closing both restart the turn through startTurn. Both ways of closing meet in close, whose
 * animation end hides the viewer, schedules its deletion and, for a delete, reports the position.
 * The owner must therefore set the position and the block before the user can press delete.
 */
#include "Bounty/Hall/MoneyRewardImage.h"

#include "Kit/Button.h"
#include "Kit/ClockAnimation.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"

#include <QPointer>
#include <QPropertyAnimation>

MoneyRewardImage::MoneyRewardImage(const QRectF &frame, int viewerType, QWidget *parent)
    : Kit::View(frame, parent)
    , type(viewerType)
{
    setBackgroundColor(Qt::black);
    imageView = new Kit::ImageView(QRectF(), this);
    imageView->setContentMode(Kit::ContentMode::ScaleAspectFit);
    imageView->show();
    auto *tap = new Kit::Button(QRectF(QPointF(), frame.size()), this);
    tap->addTarget(this, [this] { tapAction(); });
    tap->show();
    if (type == 1) {
        // Made after the tap button that fills the view, so it lies above it and gets its own
        // clicks.
        deleteButton = new Kit::Button(QRectF(Kit::Screen::width() - 40, 30, 20, 20), this);
        deleteButton->setBackgroundImage(QStringLiteral("ico_delate"));
        deleteButton->addTarget(this, [this] { deleteAction(); });
        deleteButton->show();
    }
    m_turn = new Kit::Timer(this);
    connect(m_turn, &Kit::Timer::timeout, this, [this] { turnStep(); });

    auto *grow = new QPropertyAnimation(imageView, "frame", this);
    grow->setDuration(growMs);
    grow->setStartValue(QRectF());
    grow->setEndValue(QRectF(QPointF(), frame.size()));
    Kit::playOnClock(grow, QAbstractAnimation::DeleteWhenStopped);
    angle = 0;
    startTurn();
}

void MoneyRewardImage::startTurn()
{
    // The first step runs at once rather than after the first 30 ms.
    turnStep();
    m_turn->start(stepMs, true);
}

void MoneyRewardImage::turnStep()
{
    // From 0 the steps show 0, 10 and so on to 360, which is 37 rotations; the next tick finds 370
    // and stops the timer.
    if (angle > 360) {
        m_turn->stop();
        return;
    }
    imageView->setRotation(angle);
    angle += 10;
}

void MoneyRewardImage::tapAction()
{
    close(false);
}

void MoneyRewardImage::deleteAction()
{
    close(true);
}

void MoneyRewardImage::close(bool deleted)
{
    // A second tap or a delete during the shrink is ignored, so the first choice stands and the
    // block cannot run twice.
    if (m_closing)
        return;
    m_closing = true;
    // One step at the current angle, then a whole turn again from 0.
    m_turn->stop();
    imageView->setRotation(angle);
    angle = 0;
    startTurn();
    auto *shrink = new QPropertyAnimation(imageView, "frame", this);
    shrink->setDuration(growMs);
    shrink->setStartValue(imageView->frame());
    shrink->setEndValue(QRectF());
    QPointer<MoneyRewardImage> self(this);
    connect(shrink, &QAbstractAnimation::finished, this, [self, deleted] {
        if (!self)
            return;
        // Block and position are copied out first, and the call comes last, when the viewer is
        // already hidden and due for deletion.
        const auto block = self->buttonBlock;
        const int position = self->i;
        self->m_turn->stop();
        self->hide();
        self->deleteLater();
        if (deleted && block)
            block(position);
    });
    Kit::playOnClock(shrink, QAbstractAnimation::DeleteWhenStopped);
}
