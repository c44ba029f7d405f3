#pragma once

#include "Kit/RefreshComponent.h"

namespace Kit {

// The load-more footer: it sits below the content (the scroll view's bottom inset grows by its
// height so that it can be scrolled into view) and refreshes by itself when it comes fully into
// view, or when a drag ends past the end of a list shorter than the view. endRefreshing()
// makes it idle again; endRefreshingWithNoMoreData() stops it until resetNoMoreData().
class RefreshFooter : public RefreshComponent
{
    Q_OBJECT

public:
    static constexpr double defaultHeight = 44;

    RefreshFooter();

    template<class T = RefreshFooter>
    static T *footerWithRefreshingBlock(std::function<void()> block)
    {
        auto *footer = new T();
        footer->setRefreshingBlock(std::move(block));
        footer->prepareOnce();
        return footer;
    }

    void endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }
    void resetNoMoreData() { setState(RefreshState::Idle); }

    // Whether it refreshes by itself when scrolled into view (on by default).
    bool automaticallyRefresh() const { return m_automaticallyRefresh; }
    void setAutomaticallyRefresh(bool on) { m_automaticallyRefresh = on; }
    // How much of its height must be in view to trigger (1.0: all of it).
    double triggerAutomaticallyRefreshPercent() const { return m_triggerPercent; }
    void setTriggerAutomaticallyRefreshPercent(double percent) { m_triggerPercent = percent; }

    void setState(RefreshState state) override;
    void setHeight(double height);
    void placeInScrollView() override;

protected:
    void scrollViewContentOffsetDidChange(const QPointF &offset) override;
    void scrollViewDidEndDragging() override;
    void didAttach() override;
    void willDetach() override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_automaticallyRefresh = true;
    double m_triggerPercent = 1.0;
    double m_addedInset = 0;
};

} // namespace Kit
