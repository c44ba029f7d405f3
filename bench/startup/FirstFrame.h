#pragma once

#include "Marks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Marks a name once the watched widget has painted itself for the first time (what it draws, and
// the fonts and pictures that takes, counts); the last frame a side waits for then ends the
// process.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(const char *name = "frame", bool ends = true)
        : m_name(name)
        , m_ends(ends)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_done)
            return QObject::eventFilter(watched, event);
        m_done = true;
        // Delivered here, so that the mark comes after the widget's own painting.
        watched->event(event);
        startupMark(m_name);
        if (m_ends)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return true;
    }

private:
    const char *m_name;
    bool m_ends;
    bool m_done = false;
};
