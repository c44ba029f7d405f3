#include "Kit/WebScrollView.h"

#include "Kit/WebView.h"

namespace Kit {

WebScrollView::WebScrollView(WebView *owner)
    : ScrollView(QRectF(QPointF(0, 0), owner->frame().size()), owner)
    , m_owner(owner)
{
    setBackgroundColor(Qt::transparent);
    setAlwaysBounceVertical(true);
    setShowsVerticalScrollIndicator(false);
    setShowsHorizontalScrollIndicator(false);
}

bool WebScrollView::isPageAtTop() const
{
    return m_owner->pageScrollPosition().y() <= 0.5;
}

bool WebScrollView::isPulledOpen() const
{
    return contentOffset().y() < -0.5;
}

bool WebScrollView::pressBegan(QWidget *target)
{
    m_panAccepted = false;
    return ScrollView::pressBegan(target);
}

bool WebScrollView::panShouldBegin(QWidget *, Qt::Orientation axis)
{
    m_panAccepted = isScrollEnabled() && axis == Qt::Vertical && (isPulledOpen() || isPageAtTop());
    return m_panAccepted;
}

void WebScrollView::panBegan(Qt::Orientation)
{
    // A drag handed over only because nothing else took it leaves the view where it is.
    m_mayPull = m_panAccepted;
    m_panAccepted = false;
    m_pulling = false;
}

void WebScrollView::panMoved(const QPointF &fingerDelta)
{
    if (!m_mayPull)
        return;
    const QPointF delta(0, fingerDelta.y());
    // Not past the top of the page: upward is the page's own way.
    if (delta.y() <= 0 && !isPulledOpen())
        return;
    if (!m_pulling) {
        m_pulling = true;
        ScrollView::panBegan(Qt::Vertical);
    }
    ScrollView::panMoved(delta);
}

void WebScrollView::panEnded(const QPointF &velocity)
{
    m_mayPull = false;
    if (!m_pulling)
        return;
    m_pulling = false;
    ScrollView::panEnded(QPointF(0, velocity.y()));
}

} // namespace Kit
