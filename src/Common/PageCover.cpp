/*
 * Ties a cover's life to its page by watching the page for losing its parent or being destroyed.
 * lay() puts the cover on its host first, while tie() takes one already shown; both create a
 * watcher that is a child of the cover and so is deleted with it.
 */
#include "Common/PageCover.h"

#include "Kit/View.h"

#include <QEvent>
#include <QWidget>

PageCover::PageCover(QWidget *page, QWidget *cover)
    : QObject(cover)
    , m_cover(cover)
{
    if (!page)
        return;
    page->installEventFilter(this);
    connect(page, &QObject::destroyed, this, &PageCover::takeAway);
}

bool PageCover::lay(QWidget *page, QWidget *cover, QWidget *on)
{
    if (!cover)
        return false;
    QWidget *host = on ? on : Kit::View::rootView();
    if (!page || !host || !page->parentWidget()) {
        // lay() owns the cover from the call on, so the caller must not use it after a false
        // return.
        delete cover;
        return false;
    }
    if (auto *view = qobject_cast<Kit::View *>(host))
        view->addSubview(cover);
    else {
        cover->setParent(host);
        cover->show();
    }
    new PageCover(page, cover);
    return true;
}

void PageCover::tie(QWidget *page, QWidget *cover)
{
    if (!cover)
        return;
    auto *watch = new PageCover(page, cover);
    if (!page || !page->parentWidget())
        watch->takeAway();
}

bool PageCover::eventFilter(QObject *watched, QEvent *event)
{
    // A page leaves the window by losing its parent (removed from its superview).
    if (event->type() == QEvent::ParentChange && !static_cast<QWidget *>(watched)->parentWidget())
        takeAway();
    return false;
}

void PageCover::takeAway()
{
    // Hidden at once but deleted later, since this may run inside the page's event delivery.
    m_cover->hide();
    m_cover->deleteLater();
}
