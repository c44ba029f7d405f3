#pragma once

#include "Marks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Marks "frame" when the watched widget paints for the first time, then ends the process.
class FirstFrame : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            startupMark("frame");
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
