#pragma once

#include <QVariantList>
#include <functional>

class QObject;
namespace Kit {
class ScrollView;
}

// A participation's submissions and reviews drawn one under the other (the current one first):
// "%@ 审核驳回" with its reason, "%@ 提交" with its text and thumbnails. The taker's review state
// page and the publisher's review page show it alike.
namespace ReviewHistory {

// Lays the blocks of `entries` into the scroll view from `top`; a thumbnail tap runs `tapped`
// with its tag (BountyTakingRules::imageTag). Answers the bottom of the last block (`top`
// without entries).
double build(Kit::ScrollView *scrollView, const QVariantList &entries, double top, QObject *context,
             const std::function<void(int tag)> &tapped);

} // namespace ReviewHistory
