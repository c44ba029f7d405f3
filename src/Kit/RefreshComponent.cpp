/*
 * Holds the refresh state of a control and turns its scroll view's signals into hook calls for
 * subclasses. Attaching connects the signals and detaching drops them again. A refresh begun on
 * screen enters Refreshing at once, while one begun earlier waits in WillRefresh until the show
 * event. The base only stores, lays out and announces a state; running the block is left to
 * subclasses through executeRefreshingCallback.
 */
#include "Kit/RefreshComponent.h"

#include "Kit/ScrollView.h"

#include <QTimer>

namespace Kit {

RefreshComponent::RefreshComponent()
    : View(QRectF())
{
    setBackgroundColor(QColor());
}

RefreshComponent::~RefreshComponent()
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
}

ScrollView *RefreshComponent::scrollView() const { return m_scrollView; }

void RefreshComponent::prepareOnce()
{
    if (m_prepared)
        return;
    m_prepared = true;
    prepare();
}

void RefreshComponent::attach(ScrollView *scrollView)
{
    prepareOnce();
    // Must come before the pointer changes, so that willDetach still reaches the old scroll view.
    // It also keeps a repeated attach from connecting twice.
    detach();
    m_scrollView = scrollView;
    if (!scrollView)
        return;
    // Read before didAttach, where a subclass may add its own height to the inset.
    m_originalInset = scrollView->contentInset();
    m_connections << connect(scrollView, &ScrollView::didScroll, this,
                             [this](const QPointF &offset) {
                                 // Hiding the control itself stops the offset hook; a hidden
                                 // ancestor alone does not.
                                 if (isVisible() || !isHidden())
                                     scrollViewContentOffsetDidChange(offset);
                             });
    m_connections << connect(scrollView, &ScrollView::contentSizeChanged, this,
                             [this](const QSizeF &size) {
                                 placeInScrollView();
                                 scrollViewContentSizeDidChange(size);
                             });
    m_connections << connect(scrollView, &ScrollView::didEndDragging, this,
                             [this](bool) { scrollViewDidEndDragging(); });
    didAttach();
    placeInScrollView();
}

void RefreshComponent::detach()
{
    // The guarded pointer is null once the scroll view is destroyed, and there is then no inset to
    // restore.
    if (m_scrollView)
        willDetach();
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_scrollView = nullptr;
}

bool RefreshComponent::isRefreshing() const
{
    return m_state == RefreshState::Refreshing || m_state == RefreshState::WillRefresh;
}

void RefreshComponent::setState(RefreshState state)
{
    if (state == m_state)
        return;
    // Stored first, so that placeSubviews and the slots already read the new state.
    m_state = state;
    placeSubviews();
    Q_EMIT stateChanged(state);
}

void RefreshComponent::setPullingPercent(double percent) { m_pullingPercent = percent; }

void RefreshComponent::beginRefreshing()
{
    setPullingPercent(1.0);
    // Not yet on screen: refresh as soon as it shows.
    if (!isVisible() && (!window() || !window()->isVisible())) {
        if (m_state != RefreshState::Refreshing)
            setState(RefreshState::WillRefresh);
        return;
    }
    setState(RefreshState::Refreshing);
}

void RefreshComponent::endRefreshing() { setState(RefreshState::Idle); }

void RefreshComponent::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    if (m_state == RefreshState::WillRefresh) {
        QPointer<RefreshComponent> self(this);
        // Waits for the next event loop turn, so the refresh doesn't start inside the show event.
        // The state is checked again because endRefreshing may have run in between.
        QTimer::singleShot(0, this, [self] {
            if (self && self->state() == RefreshState::WillRefresh)
                self->setState(RefreshState::Refreshing);
        });
    }
}

void RefreshComponent::executeRefreshingCallback()
{
    if (m_refreshingBlock) {
        // Copied: the block may replace itself or the control.
        auto block = m_refreshingBlock;
        block();
    }
}

} // namespace Kit
