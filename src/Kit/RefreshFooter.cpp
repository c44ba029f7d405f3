/*
 * Sits directly below the scroll view's content and starts loading when the user reaches the end.
 * While attached it enlarges the bottom inset, and m_addedInset remembers by how much, so that
 * resizing and detaching correct only its own share. Scrolling, the end of a drag and a tap each
 * call beginRefreshing from Idle only, and the change to Refreshing runs the block.
 */
#include "Kit/RefreshFooter.h"

#include "Kit/ScrollView.h"

#include <QMouseEvent>

namespace Kit {

RefreshFooter::RefreshFooter() { setFrame(QRectF(0, 0, 0, defaultHeight)); }

void RefreshFooter::didAttach()
{
    ScrollView *sv = scrollView();
    EdgeInsets inset = sv->contentInset();
    m_addedInset = frame().height();
    inset.bottom += m_addedInset;
    sv->setContentInset(inset);
}

void RefreshFooter::willDetach()
{
    ScrollView *sv = scrollView();
    EdgeInsets inset = sv->contentInset();
    inset.bottom = std::max(0.0, inset.bottom - m_addedInset);
    m_addedInset = 0;
    sv->setContentInset(inset);
}

void RefreshFooter::setHeight(double height)
{
    ScrollView *sv = scrollView();
    if (sv) {
        EdgeInsets inset = sv->contentInset();
        // Adds only the difference: going from 44 to 60 with a bottom inset of 54 gives 70,
        // leaving the other 10 untouched.
        inset.bottom += height - m_addedInset;
        m_addedInset = height;
        QRectF f = frame();
        f.setHeight(height);
        setFrame(f);
        sv->setContentInset(inset);
    } else {
        QRectF f = frame();
        f.setHeight(height);
        setFrame(f);
    }
    placeInScrollView();
}

void RefreshFooter::placeInScrollView()
{
    ScrollView *sv = scrollView();
    if (!sv)
        return;
    setFrame(QRectF(0, sv->contentSize().height(), sv->bounds().width(), frame().height()));
}

void RefreshFooter::scrollViewContentOffsetDidChange(const QPointF &offset)
{
    ScrollView *sv = scrollView();
    // Switching off automatic refresh stops only this trigger; a drag's end or a tap still loads.
    if (!sv || state() != RefreshState::Idle || !m_automaticallyRefresh || isHidden())
        return;
    const double contentH = sv->contentSize().height();
    if (contentH <= 0)
        return; // nothing listed yet
    const EdgeInsets inset = sv->contentInset();
    const double viewH = sv->bounds().height();
    const double h = frame().height();
    // Only a list longer than the view loads by scrolling; a short one on a drag's end.
    if (inset.top + contentH > viewH) {
        // The inset already includes the footer, hence the subtraction of h. With content 1000,
        // view 600, footer and bottom inset 44, a trigger percent of 0 fires at 400, where the
        // footer's top edge appears, and 1 fires at 444, where it shows fully.
        if (offset.y() >= contentH - viewH + h * m_triggerPercent + inset.bottom - h)
            beginRefreshing();
    }
}

void RefreshFooter::scrollViewDidEndDragging()
{
    ScrollView *sv = scrollView();
    if (!sv || state() != RefreshState::Idle || isHidden())
        return;
    const double contentH = sv->contentSize().height();
    if (contentH <= 0)
        return;
    const EdgeInsets inset = sv->contentInset();
    const double viewH = sv->bounds().height();
    const double offsetY = sv->contentOffset().y();
    if (inset.top + contentH <= viewH) {
        // A short list rests at minus the top inset, so with an inset of 20 the drag must end
        // beyond -19.5; the half point absorbs rounding.
        if (offsetY > -inset.top + 0.5)
            beginRefreshing();
    } else if (offsetY >= contentH + inset.bottom - viewH) {
        beginRefreshing();
    }
}

void RefreshFooter::setState(RefreshState state)
{
    // A repeated Refreshing must stop here, or the block would run a second time.
    if (state == this->state())
        return;
    // The base stores the state before the block runs, so a block that calls endRefreshing at once
    // still returns the footer to Idle.
    RefreshComponent::setState(state);
    if (state == RefreshState::Refreshing)
        executeRefreshingCallback();
}

// Accepting the press makes Qt deliver the matching release here instead of passing the press to
// the parent.
void RefreshFooter::mousePressEvent(QMouseEvent *event) { event->accept(); }

void RefreshFooter::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the idle footer loads more as well.
    if (rect().contains(event->position().toPoint()) && state() == RefreshState::Idle)
        beginRefreshing();
}

} // namespace Kit
