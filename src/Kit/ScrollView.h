#pragma once

#include "Kit/EdgeInsets.h"
#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>

class QTimer;

namespace Kit {

class ScrollView;
class RefreshHeader;
class RefreshFooter;

// The scroll view's delegate role. Every method is optional.
class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView *scrollView) { }
    virtual void scrollViewWillBeginDragging(ScrollView *scrollView) { }
    virtual void scrollViewDidEndDragging(ScrollView *scrollView, bool willDecelerate) { }
    virtual void scrollViewWillBeginDecelerating(ScrollView *scrollView) { }
    virtual void scrollViewDidEndDecelerating(ScrollView *scrollView) { }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView *scrollView) { }
    // Zooming: the view that scales (none: the scroll view does not zoom), each change of the
    // scale, and the end of a pinch with the scale it ended at.
    virtual QWidget *viewForZoomingInScrollView(ScrollView *scrollView) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView *scrollView) { }
    virtual void scrollViewDidEndZooming(ScrollView *scrollView, QWidget *view, double scale) { }
};

// A view whose subviews lie on a content plane larger than the view, shown from the content
// offset on. Subviews keep their frames in content coordinates (any widget added as a child
// scrolls, also at negative positions above the content). The user drags the content with the
// mouse or the wheel; past the edges it follows at half the finger's distance (bounce) and
// springs back when let go, which the pull-to-refresh controls measure.
class ScrollView : public View
{
    Q_OBJECT

public:
    explicit ScrollView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~ScrollView() override;

    ScrollViewDelegate *delegate() const;
    void setDelegate(ScrollViewDelegate *delegate);

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);

    QPointF contentOffset() const { return m_offset; }
    void setContentOffset(const QPointF &offset);
    void setContentOffset(const QPointF &offset, bool animated);

    EdgeInsets contentInset() const { return m_inset; }
    void setContentInset(const EdgeInsets &inset);

    // Zoom: the delegate's view for zooming is drawn at its unzoomed size times the scale, and
    // the content size follows. The scale stays within the minimum and maximum (1 and 1 by
    // default: no zoom). A pinch (Ctrl with the wheel here) changes it and then reports its end.
    double zoomScale() const { return m_zoomScale; }
    void setZoomScale(double scale);
    double minimumZoomScale() const { return m_minimumZoomScale; }
    void setMinimumZoomScale(double scale) { m_minimumZoomScale = scale; }
    double maximumZoomScale() const { return m_maximumZoomScale; }
    void setMaximumZoomScale(double scale) { m_maximumZoomScale = scale; }
    bool bouncesZoom() const { return m_bouncesZoom; }
    void setBouncesZoom(bool bounces) { m_bouncesZoom = bounces; }
    // A whole pinch that ends at the scale (clamped): what a user's two fingers do.
    void pinchTo(double scale);

    // Scrolls the least distance that shows the rectangle (content coordinates).
    void scrollRectToVisible(const QRectF &rect, bool animated);

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool on) { m_alwaysBounceVertical = on; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool on) { m_alwaysBounceHorizontal = on; }
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows);
    // Whether a scroll indicator is on screen now (they show while the content moves).
    bool isShowingScrollIndicator() const;

    // The finger is down on the content / has moved it / the content coasts after a flick.
    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_motion == Motion::Decelerating; }

    // The range the offset rests in: from minus the top/left inset to the end of the content
    // plus the bottom/right inset (never below the minimum).
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    // Pull-to-refresh controls. The scroll view owns them; setting another deletes the old one.
    RefreshHeader *refreshHeader() const;
    void setRefreshHeader(RefreshHeader *header);
    RefreshFooter *refreshFooter() const;
    void setRefreshFooter(RefreshFooter *footer);

    // The finger's drag, as the mouse drives it; public so that tests and controls can drive
    // it exactly. dragBy takes the finger's movement (content moves with it); endDragging the
    // finger's speed in points per second at release.
    void beginDragging();
    void dragBy(const QPointF &fingerDelta);
    void endDragging(const QPointF &velocity = QPointF());

    // Stops any deceleration, bounce or animated scroll where the content stands.
    void stopScrolling();

Q_SIGNALS:
    void didScroll(const QPointF &offset);
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();
    void contentSizeChanged(const QSizeF &size);
    void contentInsetChanged(const Kit::EdgeInsets &inset);

protected:
    // Called after every change of the offset, before the delegate and signals hear of it;
    // lists lay out their visible rows here.
    virtual void contentOffsetDidChange() { }
    void layoutSubviews() override;

    // Gesture hooks used by the mouse handling. A press inside the view (target is the widget
    // under the finger): return true to swallow it. A drag along an axis: return true to take
    // it. The pan hooks then receive the finger's movement.
    virtual bool pressBegan(QWidget *target);
    virtual bool panShouldBegin(QWidget *target, Qt::Orientation axis);
    virtual void panBegan(Qt::Orientation axis);
    virtual void panMoved(const QPointF &fingerDelta);
    virtual void panEnded(const QPointF &velocity);
    virtual void pressEndedWithoutPan();
    // How far the finger had gone from where it pressed when the pan began (the pan hooks
    // hear only the movement after that).
    QPointF panTravel() const { return m_panTravel; }

    // Whether the content can move along the axis (larger than the view, or always bouncing).
    bool canScroll(Qt::Orientation axis) const;

    // A child that stays put while the content scrolls (indicators, overlays).
    void setFixedSubview(QWidget *child, bool fixed);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class ScrollGestureFilter;
    enum class Motion { None, Decelerating, Animating };

    void applyOffset(const QPointF &offset);
    void placeChild(QWidget *child);
    void placeAllChildren();
    QPointF clampedOffset(const QPointF &offset) const;
    QPointF rubberBanded(const QPointF &unclamped) const;
    bool isOutOfBounds() const;
    void startDeceleration(const QPointF &velocity);
    void startBounceBack();
    void animateTo(const QPointF &target, double seconds, bool notifyEnd, bool endsDeceleration);
    void motionTick();
    void finishMotion();
    QPointF pageTarget(const QPointF &velocity) const;
    void updateIndicators();
    void hideIndicatorsLater();
    void endWheelGesture();
    bool takeWheel(QWheelEvent *event);
    void layoutRefreshControls();

    WeakDelegate<ScrollViewDelegate> m_delegate;

    QSizeF m_contentSize;
    QPointF m_offset;
    double m_zoomScale = 1;
    double m_minimumZoomScale = 1;
    double m_maximumZoomScale = 1;
    bool m_bouncesZoom = true;
    QSizeF m_zoomBaseSize; // the zoom view's size at scale 1
    EdgeInsets m_inset;
    bool m_scrollEnabled = true;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;

    QPointF m_panTravel;
    bool m_tracking = false;
    bool m_dragging = false;
    QPointF m_fingerOffset; // where the offset would be without the bounce's damping
    Qt::Orientations m_dragAxes;

    Motion m_motion = Motion::None;
    QTimer *m_motionTimer = nullptr;
    QElapsedTimer m_motionClock;
    qint64 m_lastTickMs = 0;
    QPointF m_velocity;
    QPointF m_animFrom, m_animTo;
    double m_animSeconds = 0;
    bool m_animNotifyEnd = false;
    bool m_animEndsDeceleration = false;

    QTimer *m_wheelEndTimer = nullptr;
    bool m_wheelDragging = false;

    QWidget *m_vIndicator = nullptr;
    QWidget *m_hIndicator = nullptr;
    QTimer *m_indicatorTimer = nullptr;

    QPointer<RefreshHeader> m_header;
    QPointer<RefreshFooter> m_footer;

    // Keyed by the object's address: a removed child may be a plain object or a widget whose
    // widget part is destroyed already, so it is never cast back to a widget.
    QSet<const QObject *> m_fixed;
    QHash<const QObject *, QPoint> m_logical; // plain (non-Kit) children: their own position
    QHash<const QObject *, QPoint> m_placed;  // plain children: where this view put them
    bool m_placing = false;
};

} // namespace Kit
