#pragma once

// What the scrolling benchmarks share: one finger step at a time through a scroll area (the
// offset set, then the page drawn into a frame), each step timed, and the figures of those times.

#include "Kit/Screen.h"
#include "Kit/ScrollView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <numeric>

namespace ScrollBench {

// The times of one kind of work, one a step, in nanoseconds.
class Times
{
public:
    void add(qint64 ns) { m_all.append(ns); }
    void clear() { m_all.clear(); }
    int count() const { return int(m_all.size()); }

    // The time at that rank of the sorted times (50: the median, 99: the 99th percentile).
    double percentileMs(int percent) const
    {
        if (m_all.isEmpty())
            return 0;
        QList<qint64> sorted = m_all;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(sorted.size() * percent / 100) / 1e6;
    }
    double medianMs() const { return percentileMs(50); }
    double worstMs() const { return m_all.isEmpty() ? 0 : *std::max_element(m_all.begin(), m_all.end()) / 1e6; }
    double meanMs() const
    {
        return m_all.isEmpty() ? 0 : std::accumulate(m_all.begin(), m_all.end(), qint64(0)) / 1e6 / m_all.size();
    }
    // How many steps took longer than `ms`.
    int over(double ms) const
    {
        const auto limit = qint64(ms * 1e6);
        return int(std::count_if(m_all.begin(), m_all.end(), [limit](qint64 ns) { return ns > limit; }));
    }

private:
    QList<qint64> m_all;
};

// A frame the size of the phone's screen.
inline QSize screenFrame()
{
    return QSize(int(Kit::Screen::width()), int(Kit::Screen::height()));
}

// The turn of the event loop that follows a step on the phone: what the step queued (content
// loads of the rows that came into sight) runs, and the rows let go are deleted.
inline void nextTurn()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Steps through `area`: each sets the offset (timed as `layout`) and, when there is a page to
// draw, draws `shown` into a frame of `frame` pixels (timed together with the offset as `drawn`).
class Steps
{
public:
    Steps(Kit::ScrollView *area, QWidget *shown, const QSize &frame)
        : m_area(area)
        , m_shown(shown)
        , m_y(area->contentOffset().y())
    {
        if (shown)
            m_frame = QImage(frame, QImage::Format_ARGB32_Premultiplied);
    }
    // Only the layout: nothing is drawn.
    explicit Steps(Kit::ScrollView *area)
        : Steps(area, nullptr, QSize())
    {
    }

    // Run inside each timed step: after the offset is set, before drawing; after drawing.
    std::function<void()> beforeDraw;
    std::function<void()> afterDraw;
    // `by` goes back to the top once past the end of the content.
    bool wrap = false;

    Times layout;
    Times drawn;

    // One step to the offset y.
    void to(double y)
    {
        m_y = y;
        m_timer.start();
        m_area->setContentOffset(QPointF(0, y));
        layout.add(m_timer.nsecsElapsed());
        if (beforeDraw)
            beforeDraw();
        if (m_shown) {
            QPainter painter(&m_frame);
            m_shown->render(&painter);
        }
        if (afterDraw)
            afterDraw();
        if (m_shown)
            drawn.add(m_timer.nsecsElapsed());
    }
    // One step of dy from the last offset (the area's offset when these steps began).
    void by(double dy)
    {
        double y = m_y + dy;
        if (wrap && y > m_area->contentSize().height() - m_area->height())
            y = 0;
        to(y);
    }
    // Steps of `step` from `from` up to `last` (included when a step lands on it).
    void through(double from, double last, double step)
    {
        for (double y = from; y <= last; y += step)
            to(y);
    }
    // Steps of `step` from `from` to the end of the content, as far as it reaches at each step.
    void throughToEnd(double from, double step)
    {
        for (double y = from; y <= m_area->maximumContentOffset().y(); y += step)
            to(y);
    }

    // The page drawn once, untimed (the first frame loads fonts and pictures).
    void drawUntimed()
    {
        QPainter painter(&m_frame);
        m_shown->render(&painter);
    }
    // The times so far forgotten (after warming up).
    void clear()
    {
        layout.clear();
        drawn.clear();
    }

    // "layout median …, worst …; layout and draw median …, worst …", the figures of a sweep.
    QString medians() const
    {
        return QStringLiteral("layout median %1 ms, worst %2 ms; layout and draw median %3 ms, worst %4 ms")
            .arg(layout.medianMs(), 0, 'f', 3)
            .arg(layout.worstMs(), 0, 'f', 3)
            .arg(drawn.medianMs(), 0, 'f', 3)
            .arg(drawn.worstMs(), 0, 'f', 3);
    }

    // "layout mean …, with drawing mean …, worst … over n steps", the figures of steps repeated
    // by a benchmark loop.
    QString means() const
    {
        return QStringLiteral("layout mean %1 ms, with drawing mean %2 ms, worst %3 ms over %4 steps")
            .arg(layout.meanMs(), 0, 'f', 3)
            .arg(drawn.meanMs(), 0, 'f', 3)
            .arg(drawn.worstMs(), 0, 'f', 3)
            .arg(drawn.count());
    }

private:
    Kit::ScrollView *m_area;
    QWidget *m_shown;
    QImage m_frame;
    double m_y;
    QElapsedTimer m_timer;
};

} // namespace ScrollBench
