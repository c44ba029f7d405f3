/*
 * Scrolls by shifting child widgets against a content offset, and gives the mouse and the wheel
 * the feel of a finger. An event filter on the application follows a left press, picks one of the
 * enclosing scroll views once the pointer has moved far enough, and feeds it through panBegan(),
 * panMoved() and panEnded(); the wheel enters the same drag code. When a drag ends, a timer pages,
 * decelerates or springs back until finishMotion() reports the end. Position changes go through
 * applyOffset(), which moves the children before it tells listeners.
 */
#include "Kit/ScrollView.h"

#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace Kit {

namespace {

constexpr int kTickMs = 16;
constexpr double kDragSlop = 8;          // points the finger moves before a drag starts
// The factor applies per millisecond: after one second about 13.5% of the speed is left, so 1000
// points per second falls to about 135.
constexpr double kDecelerationPerMs = 0.998; // the phone's normal deceleration rate
constexpr double kMinVelocity = 12;      // points per second: slower than this, the content stops
// The limit applies to each axis on its own, so a diagonal flick can be faster than this overall.
constexpr double kMaxVelocity = 6000;
constexpr double kBounceSeconds = 0.35;
constexpr double kPageSeconds = 0.3;
// The quiet time after the last wheel event that counts as letting go.
constexpr int kWheelEndMs = 160;

// Halves go up on both sides of zero (2.5 gives 3, -2.5 gives -2), so content does not jump a
// pixel where a coordinate changes sign.
int roundToPixel(double v) { return int(std::floor(v + 0.5)); }

// The thin bar that shows where the visible part lies in the content.
class ScrollIndicator : public QWidget
{
public:
    explicit ScrollIndicator(QWidget *parent)
        : QWidget(parent)
    {
        // The bar lies on top of the content, so presses on it must reach what is underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        const double r = std::min(width(), height()) / 2.0;
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
};

} // namespace

// Turns mouse presses, moves and releases anywhere inside scroll views into drags of the right
// scroll view, as a finger on the phone: a press goes to the control under it as usual; once it
// moves beyond a few points along an axis that an enclosing scroll view can scroll, that scroll
// view takes the gesture and the control's press is cancelled (released outside it).
class ScrollGestureFilter : public QObject
{
public:
    // Every scroll view's constructor calls this, but one filter serves the whole application and
    // belongs to qApp. Without an application object nothing is installed, and the next call tries
    // again.
    static void install()
    {
        static ScrollGestureFilter *filter = nullptr;
        if (!filter && qApp) {
            filter = new ScrollGestureFilter(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        // The release that cancelPress() sends must reach its control without being taken for the
        // end of the gesture. Mouse events also pass through objects that are not widgets, such as
        // the window; those are left alone.
        if (m_cancelling || !watched->isWidgetType())
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        auto *widget = static_cast<QWidget *>(watched);
        // A mouse event travels up the parents until one accepts it; act on its first sight.
        const auto key = std::make_tuple(int(event->type()), me->timestamp(),
                                         me->globalPosition().toPoint(), me->buttons());
        // A repeat gets the first answer again. Handling it twice would apply a move twice, or
        // restart a press with the parent as its target.
        if (key == m_lastKey && m_lastKeyValid)
            return m_lastResult;
        m_lastKey = key;
        m_lastKeyValid = true;
        m_lastResult = handle(widget, me);
        return m_lastResult;
    }

private:
    using ScrollView_ = ScrollView;
    explicit ScrollGestureFilter(QObject *parent)
        : QObject(parent)
    {
    }

    bool handle(QWidget *widget, QMouseEvent *me)
    {
        switch (me->type()) {
        case QEvent::MouseButtonPress:
            return press(widget, me);
        case QEvent::MouseMove:
            return move(me);
        case QEvent::MouseButtonRelease:
            return release(me);
        default:
            return false;
        }
    }

    bool press(QWidget *widget, QMouseEvent *me)
    {
        reset();
        if (me->button() != Qt::LeftButton)
            return false;
        // The walk goes from the pressed widget up to its window, so the candidates are ordered
        // from the innermost scroll view to the outermost.
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (auto *sv = qobject_cast<ScrollView *>(w); sv && sv->isEnabled())
                m_candidates.append(sv);
            if (w->isWindow())
                break;
        }
        if (m_candidates.isEmpty())
            return false;
        m_target = widget;
        m_pressGlobal = me->globalPosition();
        m_lastGlobal = m_pressGlobal;
        m_state = State::Pressed;
        m_clock.start();
        m_samples.clear();
        bool swallow = false;
        // The loop does not stop at the first yes: each enclosing view that is still coasting has
        // to be halted by the touch. One yes is enough to hide the press from the control.
        for (const auto &sv : std::as_const(m_candidates)) {
            if (sv && sv->pressBegan(widget))
                swallow = true;
        }
        m_swallowedPress = swallow;
        return swallow;
    }

    bool move(QMouseEvent *me)
    {
        if (m_state == State::Idle || !(me->buttons() & Qt::LeftButton))
            return false;
        const QPointF global = me->globalPosition();
        if (m_state == State::Pressed) {
            const QPointF d = global - m_pressGlobal;
            // Both axes must stay under the slop for the press to remain a possible tap: (5, -7)
            // is still a press, while (9, 3) starts a horizontal drag. Equal distances count as
            // vertical.
            if (std::abs(d.x()) < kDragSlop && std::abs(d.y()) < kDragSlop)
                return m_swallowedPress;
            const Qt::Orientation axis
                = std::abs(d.x()) > std::abs(d.y()) ? Qt::Horizontal : Qt::Vertical;
            ScrollView *taker = nullptr;
            ScrollView *fallback = nullptr;
            for (const auto &sv : std::as_const(m_candidates)) {
                if (!sv || !sv->isScrollEnabled())
                    continue;
                // A control between the press and this scroll view claims the axis. The search
                // ends here, so views further out are not asked either.
                if (keepsDrag(m_target, sv, axis))
                    break;
                // The innermost view with scrolling enabled is remembered in case none of them
                // agrees to pan.
                if (!fallback)
                    fallback = sv;
                if (sv->panShouldBegin(m_target, axis)) {
                    taker = sv;
                    break;
                }
            }
            // A finger that moves on content is a drag even where nothing can scroll that way:
            // the control under it does not get a tap.
            if (!taker)
                taker = fallback;
            if (!taker) {
                // From here until the release the moves belong to the control, unless its press
                // was swallowed.
                m_state = State::Ignored;
                return m_swallowedPress;
            }
            m_active = taker;
            m_state = State::Dragging;
            // The control is released before the drag begins, so it is no longer pressed when
            // listeners hear of the drag.
            cancelPress(me);
            // Later moves are measured from here, so the content does not jump by the slop. The
            // distance already travelled is handed over in m_panTravel instead of being scrolled.
            m_lastGlobal = global;
            taker->m_panTravel = d;
            taker->panBegan(axis);
            addSample(global);
            return true;
        }
        if (m_state == State::Dragging) {
            const QPointF delta = global - m_lastGlobal;
            m_lastGlobal = global;
            addSample(global);
            // If the scroll view was deleted during the drag, the moves are still swallowed, so
            // that the control below does not see half a gesture.
            if (m_active)
                m_active->panMoved(delta);
            return true;
        }
        return m_swallowedPress;
    }

    bool release(QMouseEvent *me)
    {
        if (me->button() != Qt::LeftButton)
            return false;
        const State state = m_state;
        const bool swallowed = m_swallowedPress;
        // What the callbacks need is copied out before reset(), and they run after it, so code
        // called from panEnded() finds the filter idle.
        QPointer<ScrollView> active = m_active;
        const QPointF velocity = currentVelocity();
        const auto candidates = m_candidates;
        reset();
        if (state == State::Dragging) {
            if (active)
                active->panEnded(velocity);
            return true;
        }
        // No drag took place, but the press may have halted a view beyond its edge. Each candidate
        // gets the chance to spring back.
        if (state != State::Idle) {
            for (const auto &sv : candidates) {
                if (sv)
                    sv->pressEndedWithoutPan();
            }
        }
        return swallowed;
    }

    // Controls that follow the finger themselves (sliders, web pages) keep their drags.
    static bool keepsDrag(QWidget *target, QWidget *upTo, Qt::Orientation axis)
    {
        for (QWidget *w = target; w && w != upTo; w = w->parentWidget()) {
            const QVariant v = w->property("kitKeepsDrag");
            // The property holds Qt::Orientations flags. A slider with the value 1
            // (Qt::Horizontal) keeps sideways drags, while a vertical drag that starts on it still
            // scrolls the page.
            if (v.isValid() && (Qt::Orientations(v.toInt()) & axis))
                return true;
        }
        return false;
    }

    void cancelPress(QMouseEvent *me)
    {
        QWidget *target = m_target;
        // A press on the scroll view's own background has no control to cancel.
        if (!target || qobject_cast<ScrollView *>(target))
            return;
        // The finger left the control: release it far outside so that it does not fire.
        const QPointF outside(-100000, -100000);
        QMouseEvent cancel(QEvent::MouseButtonRelease, outside, target->mapToGlobal(outside),
                           Qt::LeftButton, Qt::NoButton, me->modifiers());
        // The application filter sees this release as well; the flag makes it pass the event on
        // instead of ending the drag that is just starting.
        m_cancelling = true;
        QCoreApplication::sendEvent(target, &cancel);
        m_cancelling = false;
    }

    void addSample(const QPointF &global)
    {
        m_samples.append({ m_clock.elapsed(), global });
        while (m_samples.size() > 6)
            m_samples.removeFirst();
    }

    QPointF currentVelocity() const
    {
        // The finger's speed over the last tenth of a second; a finger that rested before
        // lifting has none.
        if (m_samples.size() < 2)
            return {};
        const qint64 now = m_clock.elapsed();
        const auto &last = m_samples.last();
        // No move for more than 60 ms before the release counts as resting.
        if (now - last.first > 60)
            return {};
        int i = int(m_samples.size()) - 2;
        // Steps back to a sample at least 40 ms older than the last, or to the oldest one kept.
        // With samples at 100, 116, 132 and 148 ms, each 10 points further, it reaches 100: 30
        // points in 48 ms is 625 points per second.
        while (i > 0 && last.first - m_samples[i].first < 40)
            --i;
        const auto &first = m_samples[i];
        // The time is taken as at least 8 ms, so that samples with equal times neither divide by
        // zero nor give an absurd speed.
        const double dt = std::max<qint64>(last.first - first.first, 8) / 1000.0;
        QPointF v = (last.second - first.second) / dt;
        v.setX(std::clamp(v.x(), -kMaxVelocity, kMaxVelocity));
        v.setY(std::clamp(v.y(), -kMaxVelocity, kMaxVelocity));
        return v;
    }

    // The last event's key is kept on purpose: press() calls this while handling an event that a
    // parent may be offered next.
    void reset()
    {
        m_state = State::Idle;
        m_active = nullptr;
        m_target = nullptr;
        m_candidates.clear();
        m_swallowedPress = false;
    }

    // Pressed lasts until the slop is passed and then becomes Dragging or Ignored. A release or a
    // new press leads back to Idle.
    enum class State { Idle, Pressed, Dragging, Ignored };
    State m_state = State::Idle;
    // Guarded pointers, because a listener may delete a scroll view in the middle of a gesture.
    QList<QPointer<ScrollView>> m_candidates;
    QPointer<ScrollView> m_active;
    QPointer<QWidget> m_target;
    QPointF m_pressGlobal, m_lastGlobal;
    QElapsedTimer m_clock;
    QList<std::pair<qint64, QPointF>> m_samples;
    bool m_swallowedPress = false;
    bool m_cancelling = false;
    std::tuple<int, quint64, QPoint, Qt::MouseButtons> m_lastKey;
    bool m_lastKeyValid = false;
    bool m_lastResult = false;
};

ScrollView::ScrollView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
{
    setClipsToBounds(true);
    ScrollGestureFilter::install();
    m_motionTimer = new QTimer(this);
    m_motionTimer->setTimerType(Qt::PreciseTimer);
    m_motionTimer->setInterval(kTickMs);
    connect(m_motionTimer, &QTimer::timeout, this, &ScrollView::motionTick);
    m_wheelEndTimer = new QTimer(this);
    m_wheelEndTimer->setSingleShot(true);
    m_wheelEndTimer->setInterval(kWheelEndMs);
    connect(m_wheelEndTimer, &QTimer::timeout, this, &ScrollView::endWheelGesture);
    m_indicatorTimer = new QTimer(this);
    m_indicatorTimer->setSingleShot(true);
    m_indicatorTimer->setInterval(500);
    connect(m_indicatorTimer, &QTimer::timeout, this, [this] {
        // A new drag or motion may have begun since the timer was started. The bars then stay, and
        // the end of that movement starts the timer again.
        if (!m_dragging && m_motion == Motion::None) {
            m_vIndicator->hide();
            m_hIndicator->hide();
        }
    });
    m_vIndicator = new ScrollIndicator(this);
    m_hIndicator = new ScrollIndicator(this);
    // The bars are placed in view coordinates by updateIndicators(), so they must not be shifted
    // with the content.
    m_fixed.insert(m_vIndicator);
    m_fixed.insert(m_hIndicator);
}

ScrollView::~ScrollView()
{
    // Nothing may reach the delegate while the view goes away.
    m_delegate = nullptr;
}

ScrollViewDelegate *ScrollView::delegate() const
{
    return m_delegate.get();
}

void ScrollView::setDelegate(ScrollViewDelegate *delegate)
{
    m_delegate = delegate;
}

void ScrollView::setContentSize(const QSizeF &size)
{
    if (size == m_contentSize)
        return;
    // The offset is not clamped here, even when the content shrinks below it; setZoomScale() does
    // that itself after this call.
    m_contentSize = size;
    layoutRefreshControls();
    updateIndicators();
    Q_EMIT contentSizeChanged(size);
}

void ScrollView::setZoomScale(double scale)
{
    // std::clamp() needs an upper limit that is not below the lower one, hence the inner maximum.
    scale = std::clamp(scale, m_minimumZoomScale, std::max(m_minimumZoomScale, m_maximumZoomScale));
    ScrollViewDelegate *d = m_delegate.get();
    QWidget *view = d ? d->viewForZoomingInScrollView(this) : nullptr;
    if (!view || qFuzzyCompare(scale, m_zoomScale))
        return;
    // The size at scale 1 is worked out once: a view of 300 by 200 at scale 2 gives 150 by 100.
    // Later sizes are computed from it, so rounding does not build up from one zoom to the next.
    if (m_zoomBaseSize.isEmpty())
        m_zoomBaseSize = QSizeF(view->size()) / m_zoomScale;
    m_zoomScale = scale;
    const QSizeF size = m_zoomBaseSize * scale;
    if (auto *kitView = qobject_cast<View *>(view))
        kitView->setFrame(QRectF(kitView->frame().topLeft(), size));
    else
        view->resize(size.toSize());
    setContentSize(size);
    // Zooming out can leave the offset beyond the smaller content.
    applyOffset(clampedOffset(m_offset));
    // The delegate is fetched again because the calls above can run listeners that replace or
    // remove it.
    if ((d = m_delegate.get()))
        d->scrollViewDidZoom(this);
}

void ScrollView::pinchTo(double scale)
{
    // One call stands for a whole pinch, so the end is reported at once, even if clamping left the
    // scale unchanged.
    setZoomScale(scale);
    ScrollViewDelegate *d = m_delegate.get();
    QWidget *view = d ? d->viewForZoomingInScrollView(this) : nullptr;
    if (d && view)
        d->scrollViewDidEndZooming(this, view, m_zoomScale);
}

void ScrollView::setContentOffset(const QPointF &offset)
{
    // A running motion would overwrite the new offset on its next tick. It is dropped without an
    // end notice, and the new offset is not clamped.
    stopScrolling();
    applyOffset(offset);
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    stopScrolling();
    // The animation runs and reports its end even when the target is the current offset, so a
    // caller waiting for that notice gets it.
    animateTo(offset, 0.3, true, false);
}

void ScrollView::setContentInset(const EdgeInsets &inset)
{
    if (inset == m_inset)
        return;
    // The offset stays where it is, so a smaller inset can leave it out of bounds until something
    // scrolls or bounces the view.
    m_inset = inset;
    layoutRefreshControls();
    Q_EMIT contentInsetChanged(inset);
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    // The far edges are tested first and the near edges second, so a rectangle larger than the
    // view ends with its top left in sight. In a view 600 high at offset 0, one from 700 to 800
    // gives 200; one from 100 to 900 first gives 300, then 100.
    QPointF target = m_offset;
    const QSizeF size = bounds().size();
    if (rect.right() > target.x() + size.width())
        target.setX(rect.right() - size.width());
    if (rect.left() < target.x())
        target.setX(rect.left());
    if (rect.bottom() > target.y() + size.height())
        target.setY(rect.bottom() - size.height());
    if (rect.top() < target.y())
        target.setY(rect.top());
    target = clampedOffset(target);
    if (target != m_offset)
        setContentOffset(target, animated);
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsVertical = shows;
    if (!shows)
        m_vIndicator->hide();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsHorizontal = shows;
    if (!shows)
        m_hIndicator->hide();
}

bool ScrollView::isShowingScrollIndicator() const
{
    return m_vIndicator->isVisible() || m_hIndicator->isVisible();
}

QPointF ScrollView::minimumContentOffset() const { return QPointF(-m_inset.left, -m_inset.top); }

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF min = minimumContentOffset();
    const QSizeF size = bounds().size();
    // The maximum is kept at or above the minimum, which std::clamp() in clampedOffset() relies
    // on. Content 1000 high with a bottom inset of 44 in a view of 600 ends at 444; content of 300
    // gives 0 at both ends.
    return QPointF(std::max(min.x(), m_contentSize.width() + m_inset.right - size.width()),
                   std::max(min.y(), m_contentSize.height() + m_inset.bottom - size.height()));
}

bool ScrollView::canScroll(Qt::Orientation axis) const
{
    const QSizeF size = bounds().size();
    // The half point of slack keeps rounding in the content size from making a page that just fits
    // scrollable.
    if (axis == Qt::Vertical) {
        return m_alwaysBounceVertical
            || m_contentSize.height() + m_inset.top + m_inset.bottom > size.height() + 0.5;
    }
    return m_alwaysBounceHorizontal
        || m_contentSize.width() + m_inset.left + m_inset.right > size.width() + 0.5;
}

RefreshHeader *ScrollView::refreshHeader() const { return m_header; }

RefreshFooter *ScrollView::refreshFooter() const { return m_footer; }

void ScrollView::setRefreshHeader(RefreshHeader *header)
{
    if (m_header == header)
        return;
    if (m_header) {
        m_header->detach();
        m_header->hide();
        // Deletion waits for the event loop, so a header can be replaced from within its own
        // callback.
        m_header->deleteLater();
    }
    m_header = header;
    if (header) {
        // The header becomes a subview before attach() hands it the scroll view.
        addSubview(header);
        header->attach(this);
    }
}

void ScrollView::setRefreshFooter(RefreshFooter *footer)
{
    if (m_footer == footer)
        return;
    if (m_footer) {
        m_footer->detach();
        m_footer->hide();
        m_footer->deleteLater();
    }
    m_footer = footer;
    if (footer) {
        addSubview(footer);
        footer->attach(this);
    }
}

void ScrollView::layoutRefreshControls()
{
    if (m_header)
        m_header->placeInScrollView();
    if (m_footer)
        m_footer->placeInScrollView();
}

void ScrollView::layoutSubviews()
{
    layoutRefreshControls();
    updateIndicators();
}

// --- the offset and the children -----------------------------------------------------------

void ScrollView::applyOffset(const QPointF &offset)
{
    // An unchanged offset moves nothing and tells nobody.
    if (offset == m_offset)
        return;
    m_offset = offset;
    // The children are in their new places before the signal and the delegate run, so a listener
    // that reads positions sees the scrolled state.
    placeAllChildren();
    contentOffsetDidChange();
    updateIndicators();
    // A slot may delete this view; the delegate must not be looked up through it after that.
    QPointer<ScrollView> alive(this);
    Q_EMIT didScroll(m_offset);
    if (!alive)
        return;
    if (ScrollViewDelegate *d = delegate())
        d->scrollViewDidScroll(this);
}

void ScrollView::placeChild(QWidget *child)
{
    if (m_fixed.contains(child) || child->isWindow())
        return;
    // The offset is rounded once for all children and apart from their own positions, so the gaps
    // between them do not flicker by a pixel while scrolling.
    const QPoint shift(roundToPixel(m_offset.x()), roundToPixel(m_offset.y()));
    QPoint logical;
    const bool isKitView = qobject_cast<View *>(child) != nullptr;
    if (isKitView) {
        // A View keeps its place in the content in its frame: y 250 at offset 100 puts the widget
        // at 150.
        const QRectF f = static_cast<View *>(child)->frame();
        logical = QPoint(roundToPixel(f.x()), roundToPixel(f.y()));
    } else {
        // A plain widget that moved by itself since this view placed it has a new position.
        auto placed = m_placed.constFind(child);
        // A plain widget has only its position on screen, so its place in the content is
        // remembered here. If the position differs from the last one set, it is taken as a new
        // place in the content: moved to y 40 at offset 100, the widget ends up at -60.
        if (placed == m_placed.cend() || child->pos() != *placed)
            m_logical.insert(child, child->pos());
        logical = m_logical.value(child);
    }
    const QPoint target = logical - shift;
    if (child->pos() != target) {
        // Without this flag eventFilter() would answer the move made here by placing the child
        // again.
        m_placing = true;
        child->move(target);
        m_placing = false;
    }
    if (!isKitView)
        m_placed.insert(child, target);
}

void ScrollView::placeAllChildren()
{
    for (QObject *o : children()) {
        if (o->isWidgetType())
            placeChild(static_cast<QWidget *>(o));
    }
}

void ScrollView::setFixedSubview(QWidget *child, bool fixed)
{
    // This changes later placements; the child is not moved by the call itself.
    if (fixed)
        m_fixed.insert(child);
    else
        m_fixed.remove(child);
}

bool ScrollView::event(QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // The filter lets this view notice when a child is moved or shown later, and place it for
        // the current offset.
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::ChildRemoved) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        child->removeEventFilter(this);
        // The child may be in the middle of its destruction, so its address serves merely as a
        // key. A stale entry could otherwise be picked up by a new widget at the same address.
        m_logical.remove(child);
        m_placed.remove(child);
        m_fixed.remove(child);
    }
    return View::event(event);
}

bool ScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->parent() == this && watched->isWidgetType()
        && (event->type() == QEvent::Move || event->type() == QEvent::Show) && !m_placing) {
        placeChild(static_cast<QWidget *>(watched));
    }
    return View::eventFilter(watched, event);
}

// --- dragging -------------------------------------------------------------------------------

QPointF ScrollView::clampedOffset(const QPointF &offset) const
{
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    return QPointF(std::clamp(offset.x(), min.x(), max.x()),
                   std::clamp(offset.y(), min.y(), max.y()));
}

QPointF ScrollView::rubberBanded(const QPointF &unclamped) const
{
    // With a maximum of 400, a finger offset of 460 gives 430, or 400 when bouncing is off.
    const QPointF clamped = clampedOffset(unclamped);
    if (!m_bounces)
        return clamped;
    // Past an edge the content follows the finger at half its distance.
    return clamped + (unclamped - clamped) * 0.5;
}

bool ScrollView::isOutOfBounds() const
{
    const QPointF c = clampedOffset(m_offset);
    // The small tolerance keeps rounding errors from starting a bounce.
    return std::abs(c.x() - m_offset.x()) > 0.01 || std::abs(c.y() - m_offset.y()) > 0.01;
}

void ScrollView::beginDragging()
{
    stopScrolling();
    m_tracking = true;
    m_dragging = true;
    // The axes are settled once for the whole drag, so content that changes size under the finger
    // does not free or lock an axis midway.
    m_dragAxes = {};
    if (canScroll(Qt::Horizontal))
        m_dragAxes |= Qt::Horizontal;
    if (canScroll(Qt::Vertical))
        m_dragAxes |= Qt::Vertical;
    // The finger offset that gives the current (maybe bounced) offset.
    const QPointF clamped = clampedOffset(m_offset);
    // This undoes the halving in rubberBanded(). Caught at -30 with a minimum of 0, the finger
    // offset becomes -60, which maps back to -30, so the content does not jump when touched.
    m_fingerOffset = m_bounces ? clamped + (m_offset - clamped) * 2.0 : clamped;
    QPointer<ScrollView> alive(this);
    Q_EMIT willBeginDragging();
    if (!alive)
        return;
    if (ScrollViewDelegate *d = delegate())
        d->scrollViewWillBeginDragging(this);
}

void ScrollView::dragBy(const QPointF &fingerDelta)
{
    if (!m_dragging)
        return;
    QPointF delta = fingerDelta;
    if (!(m_dragAxes & Qt::Horizontal))
        delta.setX(0);
    if (!(m_dragAxes & Qt::Vertical))
        delta.setY(0);
    // The offset runs against the finger: 10 points up adds 10. The sum is kept unclamped, so a
    // finger coming back from beyond an edge retraces its way.
    m_fingerOffset -= delta;
    applyOffset(rubberBanded(m_fingerOffset));
}

void ScrollView::endDragging(const QPointF &velocity)
{
    if (!m_dragging)
        return;
    m_tracking = false;
    // Cleared before anyone is told, because the refresh header checks isDragging() to decide
    // whether it may move the offset itself.
    m_dragging = false;
    QPointF v = velocity;
    if (!(m_dragAxes & Qt::Horizontal))
        v.setX(0);
    if (!(m_dragAxes & Qt::Vertical))
        v.setY(0);
    // The content moves against the finger.
    v = -v;
    enum class Next { Stop, Page, Bounce, Decelerate } next = Next::Stop;
    if (m_pagingEnabled) {
        // A paged drag always settles on a page and says so, also when it was let go right on
        // one with no speed: listeners choose their page when the settling ends.
        next = Next::Page;
    } else if (isOutOfBounds()) {
        // Being past an edge outweighs speed: the content springs back even after a flick.
        // Otherwise more than 48 points per second is needed to coast.
        next = Next::Bounce;
    } else if (std::hypot(v.x(), v.y()) > kMinVelocity * 4) {
        next = Next::Decelerate;
    }
    const bool willDecelerate = next != Next::Stop;
    QPointer<ScrollView> alive(this);
    Q_EMIT didEndDragging(willDecelerate);
    if (!alive)
        return;
    if (ScrollViewDelegate *d = delegate())
        d->scrollViewDidEndDragging(this, willDecelerate);
    if (!alive || m_dragging || m_motion != Motion::None)
        return; // a listener started something else
    // A listener (a refresh control) may have changed the insets: look again.
    if (next == Next::Bounce && !isOutOfBounds())
        next = Next::Stop;
    if (next == Next::Stop) {
        // A listener may have reduced an inset, which leaves the offset outside the new bounds; it
        // then bounces although the notice said there would be no deceleration.
        if (isOutOfBounds())
            next = Next::Bounce;
        else {
            hideIndicatorsLater();
            return;
        }
    }
    if (ScrollViewDelegate *d = delegate())
        d->scrollViewWillBeginDecelerating(this);
    if (!alive)
        return;
    switch (next) {
    case Next::Page: {
        const QPointF target = pageTarget(v);
        // With zero seconds the animation still goes through the timer, so the end is reported on
        // a later tick and not from within this call.
        animateTo(target, target == m_offset ? 0 : kPageSeconds, false, true);
        break;
    }
    case Next::Bounce:
        startBounceBack();
        break;
    case Next::Decelerate:
        startDeceleration(v);
        break;
    case Next::Stop:
        break;
    }
}

QPointF ScrollView::pageTarget(const QPointF &velocity) const
{
    const QSizeF page = bounds().size();
    auto axisTarget = [&](double offset, double pageSize, double v, double min, double max) {
        // A view without a size has no pages; this also avoids dividing by zero.
        if (pageSize <= 0)
            return offset;
        // With pages of 375, an offset of 500 is 1.33 pages and settles at 375. A content velocity
        // above 300 makes it 750, and one below -300 gives 375.
        double index = std::round(offset / pageSize);
        const double current = std::floor(offset / pageSize);
        // A flick turns the page in its direction even when it moved less than half a page.
        if (v > 300)
            index = current + 1;
        else if (v < -300)
            index = current;
        // A last page narrower than the view stops at the maximum offset instead of a full
        // multiple.
        return std::clamp(index * pageSize, min, max);
    };
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    return QPointF(axisTarget(m_offset.x(), page.width(), velocity.x(), min.x(), max.x()),
                   axisTarget(m_offset.y(), page.height(), velocity.y(), min.y(), max.y()));
}

bool ScrollView::pressBegan(QWidget *target)
{
    // A touch stops moving content where it stands; that touch only stops it.
    if (m_motion == Motion::Decelerating) {
        // An animation or a bounce is not halted by the press alone; beginDragging() stops it if a
        // drag follows.
        stopScrolling();
        return true;
    }
    return false;
}

bool ScrollView::panShouldBegin(QWidget *target, Qt::Orientation axis)
{
    return m_scrollEnabled && canScroll(axis);
}

// The axis served to choose this view. beginDragging() then frees both axes that can scroll, so a
// drag may go diagonally.
void ScrollView::panBegan(Qt::Orientation axis) { beginDragging(); }

void ScrollView::panMoved(const QPointF &fingerDelta) { dragBy(fingerDelta); }

void ScrollView::panEnded(const QPointF &velocity) { endDragging(velocity); }

void ScrollView::pressEndedWithoutPan()
{
    // Catches content that a touch halted beyond its edge while coasting; without this it would
    // stay there after a plain tap.
    if (!m_dragging && m_motion == Motion::None && isOutOfBounds())
        startBounceBack();
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!takeWheel(event)) {
        // The enclosing scroll view may take it; hand it on ourselves, as a wheel event sent
        // in code does not travel up by itself.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *sv = qobject_cast<ScrollView *>(w)) {
                const QPointF pos = sv->mapFromGlobal(event->globalPosition());
                QWheelEvent forwarded(pos, event->globalPosition(), event->pixelDelta(),
                                      event->angleDelta(), event->buttons(), event->modifiers(),
                                      event->phase(), event->inverted(), event->source());
                QCoreApplication::sendEvent(sv, &forwarded);
                // The caller's event takes over the answer of the enclosing view. That view passes
                // the wheel further out by itself if it does not want it.
                event->setAccepted(forwarded.isAccepted());
                return;
            }
        }
        event->ignore();
    }
}

bool ScrollView::takeWheel(QWheelEvent *event)
{
    // Ctrl with the wheel stands in for a pinch, where this view zooms.
    if ((event->modifiers() & Qt::ControlModifier) && m_maximumZoomScale > m_minimumZoomScale) {
        ScrollViewDelegate *d = m_delegate.get();
        if (d && d->viewForZoomingInScrollView(this)) {
            // One notch up multiplies the scale by 1.25 and two by 1.5625; the same number down
            // undoes it, within the zoom limits.
            const double notches = event->angleDelta().y() / 120.0;
            pinchTo(m_zoomScale * std::pow(1.25, notches));
            event->accept();
            return true;
        }
    }
    if (!m_scrollEnabled)
        return false;
    // Devices that report pixels are followed exactly; the angle is the fallback.
    QPointF delta = event->pixelDelta();
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 2.0; // one notch (120) moves 60 points
    if (!canScroll(Qt::Horizontal))
        delta.setX(0);
    if (!canScroll(Qt::Vertical))
        delta.setY(0);
    if (delta.isNull())
        return false;
    // At an edge the wheel goes on to the enclosing scroll view unless this one bounces there.
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    // A positive delta pulls the content down, towards the minimum offset.
    const bool pastEdgeY = (delta.y() > 0 && m_offset.y() <= min.y() + 0.01)
        || (delta.y() < 0 && m_offset.y() >= max.y() - 0.01);
    const bool pastEdgeX = (delta.x() > 0 && m_offset.x() <= min.x() + 0.01)
        || (delta.x() < 0 && m_offset.x() >= max.x() - 0.01);
    // Once a wheel drag has begun here it is not handed on at the edge, so one long turn does not
    // jump to the outer view.
    if (!m_wheelDragging && !m_bounces && (delta.y() == 0 || pastEdgeY)
        && (delta.x() == 0 || pastEdgeX))
        return false;
    event->accept();
    // A turn of the wheel is handled as a short drag, so that it pages, bounces and pulls the
    // refresh header like a finger.
    if (!m_wheelDragging) {
        m_wheelDragging = true;
        beginDragging();
    }
    dragBy(delta);
    // Each wheel event restarts the timer, so the drag ends 160 ms after the last one.
    m_wheelEndTimer->start();
    return true;
}

void ScrollView::endWheelGesture()
{
    if (!m_wheelDragging)
        return;
    m_wheelDragging = false;
    endDragging();
}

// --- motion --------------------------------------------------------------------------------

void ScrollView::stopScrolling()
{
    // Stops without a signal or a delegate call; finishMotion() is the variant that reports the
    // end.
    if (m_motion == Motion::None)
        return;
    m_motion = Motion::None;
    m_motionTimer->stop();
    m_velocity = {};
}

void ScrollView::startDeceleration(const QPointF &velocity)
{
    m_motion = Motion::Decelerating;
    m_velocity = velocity;
    m_motionClock.start();
    m_lastTickMs = 0;
    m_motionTimer->start();
}

void ScrollView::startBounceBack()
{
    // The target is taken from the insets as they are now, so a header that has just opened keeps
    // its space.
    animateTo(clampedOffset(m_offset), kBounceSeconds, false, true);
}

void ScrollView::animateTo(const QPointF &target, double seconds, bool notifyEnd,
                           bool endsDeceleration)
{
    m_motion = Motion::Animating;
    m_animFrom = m_offset;
    m_animTo = target;
    m_animSeconds = seconds;
    // These two flags decide which notice finishMotion() sends. If neither is set, the animation
    // ends without one.
    m_animNotifyEnd = notifyEnd;
    m_animEndsDeceleration = endsDeceleration;
    m_motionClock.start();
    m_lastTickMs = 0;
    m_motionTimer->start();
}

void ScrollView::motionTick()
{
    const qint64 now = m_motionClock.elapsed();
    // Steps follow the real time passed, so a late tick moves the content further instead of
    // slowing it down. At least 1 ms is counted.
    const double dtMs = std::max<qint64>(1, now - m_lastTickMs);
    m_lastTickMs = now;
    if (m_motion == Motion::Animating) {
        const double t = std::min(1.0, now / 1000.0 / std::max(0.001, m_animSeconds));
        // The cubic curve covers 87.5% of the way in half the time: 262.5 of 300 points.
        const double eased = 1 - std::pow(1 - t, 3); // ease out
        applyOffset(m_animFrom + (m_animTo - m_animFrom) * eased);
        if (t >= 1.0)
            finishMotion();
        return;
    }
    if (m_motion != Motion::Decelerating)
        return;
    QPointF next = m_offset + m_velocity * (dtMs / 1000.0);
    const QPointF clamped = clampedOffset(next);
    const bool outside = clamped != next;
    // Without bouncing, the content stops on the edge and the motion ends at once.
    if (outside && !m_bounces) {
        applyOffset(clamped);
        finishMotion();
        return;
    }
    // Past an edge the content slows down hard, then springs back.
    m_velocity *= std::pow(outside ? 0.82 : kDecelerationPerMs, outside ? dtMs / kTickMs : dtMs);
    applyOffset(next);
    // Past an edge the limit is higher, so the spring back starts sooner. At 0.82 per 16 ms, 1000
    // points per second drops below 60 after 15 ticks, counted from the moment it is outside.
    if (std::hypot(m_velocity.x(), m_velocity.y()) < (outside ? 60 : kMinVelocity)) {
        if (isOutOfBounds())
            startBounceBack();
        else
            finishMotion();
    }
}

void ScrollView::finishMotion()
{
    // What has ended is worked out before the fields are cleared.
    const bool notifyAnimationEnd = m_motion == Motion::Animating && m_animNotifyEnd;
    const bool endsDeceleration = m_motion == Motion::Decelerating
        || (m_motion == Motion::Animating && m_animEndsDeceleration);
    // The motion is over before listeners run, so one that starts a new scroll is not stopped by
    // the lines above.
    m_motion = Motion::None;
    m_motionTimer->stop();
    m_velocity = {};
    hideIndicatorsLater();
    QPointer<ScrollView> alive(this);
    if (notifyAnimationEnd) {
        Q_EMIT didEndScrollingAnimation();
        if (!alive)
            return;
        if (ScrollViewDelegate *d = delegate())
            d->scrollViewDidEndScrollingAnimation(this);
    } else if (endsDeceleration) {
        Q_EMIT didEndDecelerating();
        if (!alive)
            return;
        if (ScrollViewDelegate *d = delegate())
            d->scrollViewDidEndDecelerating(this);
    }
}

// --- indicators ----------------------------------------------------------------------------

void ScrollView::updateIndicators()
{
    const QSizeF size = bounds().size();
    const bool moving = m_dragging || m_motion != Motion::None;
    auto place = [&](QWidget *bar, bool shows, Qt::Orientation axis) {
        const double viewLen = axis == Qt::Vertical ? size.height() : size.width();
        const double contentLen = axis == Qt::Vertical ? m_contentSize.height()
                                                       : m_contentSize.width();
        // Bars appear during a drag or a motion, not when code sets the offset directly, and not
        // for content that fits the view.
        if (!shows || !moving || contentLen <= viewLen + 0.5 || viewLen <= 10) {
            if (!moving || !shows)
                bar->hide();
            return;
        }
        const double offset = axis == Qt::Vertical ? m_offset.y() : m_offset.x();
        const double maxOffset = std::max(1.0, contentLen - viewLen);
        // A view of 600 on content of 1800 gives a bar of 200; at offset 600, half of the way, it
        // starts at 200, which leaves it centred.
        double len = std::max(20.0, viewLen * viewLen / contentLen);
        // Squeezed while the content is pulled past an edge.
        const double over = offset < 0 ? -offset : std::max(0.0, offset - maxOffset);
        // Pulled 50 points past the top, a bar of 200 shrinks to 150, and no bar gets shorter than
        // 8.
        len = std::max(8.0, len - over);
        const double pos = std::clamp(offset / maxOffset, 0.0, 1.0) * (viewLen - len - 4) + 2;
        if (axis == Qt::Vertical)
            bar->setGeometry(int(size.width() - 5), int(pos), 3, int(len));
        else
            bar->setGeometry(int(pos), int(size.height() - 5), int(len), 3);
        // Subviews added after the bars would otherwise cover them.
        bar->raise();
        bar->show();
    };
    place(m_vIndicator, m_showsVertical, Qt::Vertical);
    place(m_hIndicator, m_showsHorizontal, Qt::Horizontal);
}

// Starting a running timer again restarts it, so the bars go half a second after the last call.
void ScrollView::hideIndicatorsLater() { m_indicatorTimer->start(); }

} // namespace Kit
