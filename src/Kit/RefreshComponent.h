#pragma once

#include "Kit/EdgeInsets.h"
#include "Kit/View.h"

#include <QPointer>
#include <functional>

namespace Kit {

class ScrollView;

enum class RefreshState {
    Idle = 1,    // resting
    Pulling,     // pulled far enough: letting go starts refreshing
    Refreshing,  // the page's work runs
    WillRefresh, // asked to refresh before being on screen; refreshes when shown
    NoMoreData,  // the list has no further rows (footer)
};

// The base of the pull-to-refresh header and the load-more footer: a view that a scroll view
// carries at one of its ends, watches the scroll view's offset, size and drags, and runs the
// refreshing block when triggered. Subclasses give it looks through the hooks below.
class RefreshComponent : public View
{
    Q_OBJECT

public:
    ~RefreshComponent() override;

    RefreshState state() const { return m_state; }
    // Subclasses restyle themselves here; call the base implementation first.
    virtual void setState(RefreshState state);
    bool isRefreshing() const;

    void beginRefreshing();
    void endRefreshing();

    std::function<void()> refreshingBlock() const { return m_refreshingBlock; }
    void setRefreshingBlock(std::function<void()> block) { m_refreshingBlock = std::move(block); }

    // How far the control has been pulled into view, 1.0 being its full height.
    double pullingPercent() const { return m_pullingPercent; }
    virtual void setPullingPercent(double percent);

    ScrollView *scrollView() const;

    // Builds the looks once (the factories call it right after construction; attaching calls
    // it when nobody did).
    void prepareOnce();

    // Called by the scroll view that carries the control.
    void attach(ScrollView *scrollView);
    void detach();
    virtual void placeInScrollView() = 0;

Q_SIGNALS:
    void stateChanged(Kit::RefreshState state);

protected:
    RefreshComponent();

    // Creation hook: set the height, make the subviews.
    virtual void prepare() { }
    // Layout hook: at each layout pass.
    virtual void placeSubviews() { }
    virtual void scrollViewContentOffsetDidChange(const QPointF &offset) { }
    virtual void scrollViewContentSizeDidChange(const QSizeF &size) { }
    virtual void scrollViewDidEndDragging() { }
    virtual void didAttach() { }
    virtual void willDetach() { }

    void executeRefreshingCallback();
    void layoutSubviews() override { placeSubviews(); }
    void showEvent(QShowEvent *event) override;

    // The scroll view's insets when the control does not hold it open.
    EdgeInsets m_originalInset;

private:
    RefreshState m_state = RefreshState::Idle;
    double m_pullingPercent = 0;
    std::function<void()> m_refreshingBlock;
    QPointer<ScrollView> m_scrollView;
    bool m_prepared = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace Kit
