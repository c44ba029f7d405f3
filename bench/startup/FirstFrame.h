#pragma once

#include "Marks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Marks a name when the watched widget paints for the first time; the last frame a side waits
// for then ends the process.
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
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            startupMark(m_name);
            if (m_ends)
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const char *m_name;
    bool m_ends;
    bool m_done = false;
};
