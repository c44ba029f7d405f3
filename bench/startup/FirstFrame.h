#pragma once

#include "Marks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Marks a name once a watched widget's first frame is drawn: after its own painting (what it
// draws, and the fonts and pictures that takes, counts) or, for a widget with children
// (watchWhole()), once the repaint that draws it has drawn everything of its window in the way.
// The last frame a side waits for then ends the process.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(const char *name = "frame", bool ends = true)
        : m_name(name)
        , m_ends(ends)
    {
    }

    ~FirstFrame() override { delete m_last; }

    // Watches the widget and its children: a point-sized widget on top of its window, over the
    // widget, paints last in every repaint of that place.
    void watchWhole(QWidget *widget)
    {
        widget->installEventFilter(this);
        m_last = new QWidget(widget->window());
        m_last->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_last->setGeometry(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), QSize(1, 1)));
        m_last->installEventFilter(this);
        m_last->show();
        m_last->raise();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_done)
            return QObject::eventFilter(watched, event);
        if (m_last) {
            if (watched != m_last)
                m_painted = true;
            else if (m_painted)
                finish();
            return QObject::eventFilter(watched, event);
        }
        // Delivered here, so that the mark comes after the widget's own painting.
        watched->event(event);
        finish();
        return true;
    }

private:
    void finish()
    {
        m_done = true;
        startupMark(m_name);
        if (m_ends)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }

    const char *m_name;
    bool m_ends;
    QPointer<QWidget> m_last;
    bool m_painted = false;
    bool m_done = false;
};
