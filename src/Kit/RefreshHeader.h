#pragma once

#include "Kit/RefreshComponent.h"

namespace Kit {

// The pull-down header: it sits above the content; pulled further than its height it becomes
// Pulling, and let go there it refreshes, holding itself open (top inset) until
// endRefreshing(). It draws nothing itself; subclasses add looks in prepare()/setState().
class RefreshHeader : public RefreshComponent
{
    Q_OBJECT

public:
    static constexpr double defaultHeight = 54;

    RefreshHeader();

    // Makes a header of class T (a RefreshHeader) with its refreshing block, ready to attach
    // with ScrollView::setRefreshHeader.
    template<class T = RefreshHeader>
    static T *headerWithRefreshingBlock(std::function<void()> block)
    {
        auto *header = new T();
        header->setRefreshingBlock(std::move(block));
        header->prepareOnce();
        return header;
    }

    void setState(RefreshState state) override;
    void placeInScrollView() override;

    // The height of the control, which is also the pull needed to trigger it.
    void setHeight(double height);

protected:
    void prepare() override;
    void scrollViewContentOffsetDidChange(const QPointF &offset) override;
    void scrollViewDidEndDragging() override;
};

} // namespace Kit
