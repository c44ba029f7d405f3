#pragma once

// What the page-opening benchmarks share: a page made over the root and drawn into a frame, again
// and again, each run timed; the median must stay inside a 60 Hz frame (16.7 ms).

#include "Kit/Screen.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace PageOpenBench {

// `make` builds the page and puts it on the window; each run draws it and throws it away.
inline void openAndDraw(const std::function<QWidget *()> &make)
{
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    const auto open = [&] {
        QWidget *page = make();
        QPainter p(&frame);
        page->render(&p);
        return page;
    };
    // The first page of the process also loads fonts and pictures: not a frame of its own.
    delete open();
    QElapsedTimer timer;
    QList<qint64> times;
    QBENCHMARK {
        timer.start();
        QWidget *page = open();
        times.append(timer.nsecsElapsed());
        page->hide();
        page->deleteLater();
    }
    std::sort(times.begin(), times.end());
    const qint64 median = times.at(times.size() / 2);
    qInfo("open and draw: median %.3f ms, worst %.3f ms", median / 1e6, times.last() / 1e6);
    QVERIFY(median < 16.7e6);
}

} // namespace PageOpenBench
