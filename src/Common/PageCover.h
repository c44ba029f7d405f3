#pragma once

#include <QObject>

class QWidget;

// A view a page lays over the whole window (a box, a dimming layer, a sheet on the root view): it
// goes the moment its page leaves the window (closed, removed by a jump or a log-out) or is
// deleted, so no cover of a page that is gone stays on screen taking every touch.
//
//     PageCover::lay(this, box);          // box now on the root view, gone with this page
class PageCover : public QObject
{
    Q_OBJECT

public:
    // Adds `cover` to the root view (to `on` when given) and ties it to `page`. Without a root
    // view, or when the page is not in a window, the cover is deleted at once. Returns whether it
    // was laid.
    static bool lay(QWidget *page, QWidget *cover, QWidget *on = nullptr);
    // Ties a cover that is already shown (a PopView, an alert) to `page`: it goes when the page
    // goes. A page no longer in a window takes its cover away at once.
    static void tie(QWidget *page, QWidget *cover);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PageCover(QWidget *page, QWidget *cover);
    void takeAway();

    QWidget *m_cover;
};
