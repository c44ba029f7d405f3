/*
 * Follows the scroll view's offset to decide when a pull is long enough, and opens or closes the
 * top inset around a refresh. Outside a refresh, the offset handler records the current inset in
 * m_originalInset; setState() builds the open inset from that record and restores its top
 * afterwards. A release in Pulling calls beginRefreshing(), and on entering Refreshing the inset
 * is widened before the callback runs.
 */
#include "Kit/RefreshHeader.h"

#include "Kit/ScrollView.h"

namespace Kit {

RefreshHeader::RefreshHeader() { setFrame(QRectF(0, -defaultHeight, 0, defaultHeight)); }

void RefreshHeader::prepare() { }

void RefreshHeader::setHeight(double height)
{
    QRectF f = frame();
    f.setHeight(height);
    setFrame(f);
    placeInScrollView();
}

// The frame is in content coordinates, so a y of minus the height puts the header just above the
// content's top edge.
void RefreshHeader::placeInScrollView()
{
    ScrollView *sv = scrollView();
    if (!sv)
        return;
    const double h = frame().height();
    setFrame(QRectF(0, -h, sv->bounds().width(), h));
}

void RefreshHeader::scrollViewContentOffsetDidChange(const QPointF &offset)
{
    ScrollView *sv = scrollView();
    if (!sv)
        return;
    const double h = frame().height();
    if (state() == RefreshState::Refreshing) {
        // Scrolling the content up while refreshing folds the header away with it.
        double top = std::max(-offset.y(), m_originalInset.top);
        // The top inset stays between the resting value and that value plus the height. With 0 and
        // 54, an offset of -30 gives 30, -80 gives 54 and 10 gives 0.
        top = std::min(top, m_originalInset.top + h);
        EdgeInsets inset = sv->contentInset();
        inset.top = top;
        sv->setContentInset(inset);
        return;
    }
    m_originalInset = sv->contentInset();
    const double happenOffsetY = -m_originalInset.top;
    if (offset.y() > happenOffsetY) {
        if (pullingPercent() != 0)
            setPullingPercent(0);
        return;
    }
    const double pullingToPulling = happenOffsetY - h;
    const double percent = h > 0 ? (happenOffsetY - offset.y()) / h : 0;
    if (sv->isDragging()) {
        setPullingPercent(percent);
        // With a resting inset of 0 and a height of 54, -54 is still Idle and -55 is Pulling;
        // sliding back to -54 returns to Idle.
        if (state() == RefreshState::Idle && offset.y() < pullingToPulling)
            setState(RefreshState::Pulling);
        else if (state() == RefreshState::Pulling && offset.y() >= pullingToPulling)
            setState(RefreshState::Idle);
    } else if (percent < 1) {
        setPullingPercent(percent);
    }
}

void RefreshHeader::scrollViewDidEndDragging()
{
    if (state() == RefreshState::Pulling)
        beginRefreshing();
}

void RefreshHeader::setState(RefreshState state)
{
    const RefreshState old = this->state();
    if (state == old)
        return;
    RefreshComponent::setState(state);
    ScrollView *sv = scrollView();
    if (!sv)
        return;
    QPointer<RefreshHeader> self(this);
    if (state == RefreshState::Refreshing) {
        // Hold the header open under the content's top edge and run the page's work.
        EdgeInsets inset = sv->contentInset();
        inset.top = m_originalInset.top + frame().height();
        sv->setContentInset(inset);
        // A pull released further out than this is left to the scroll view, which bounces back to
        // the new minimum offset.
        if (!sv->isDragging() && sv->contentOffset().y() > -inset.top + 0.5)
            sv->setContentOffset(QPointF(sv->contentOffset().x(), -inset.top), true);
        executeRefreshingCallback();
    } else if (old == RefreshState::Refreshing && state == RefreshState::Idle) {
        EdgeInsets inset = sv->contentInset();
        inset.top = m_originalInset.top;
        // The inset goes back before the offset moves, or the offset handler would record the
        // widened inset as the resting one.
        sv->setContentInset(inset);
        setPullingPercent(0);
        const QPointF min = sv->minimumContentOffset();
        if (!sv->isDragging() && sv->contentOffset().y() < min.y())
            sv->setContentOffset(QPointF(sv->contentOffset().x(), min.y()), true);
    }
}

} // namespace Kit
