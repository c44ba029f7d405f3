#pragma once

#include <QImage>
#include <QList>
#include <QVariantList>
#include <functional>

class QObject;
class QWidget;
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

// A thumbnail's tap: the full pictures of its entry are fetched away from the main thread under
// the loading indicator and the browser opens at the tapped one (the last when fewer loaded; none
// when none did). `fetched` gets the pictures that loaded, `opened` runs once the browser is up;
// nothing runs once `page` is gone.
void openImages(QWidget *page, const QVariantList &entries, int tag, std::function<void(const QList<QImage> &)> fetched,
                std::function<void()> opened);

} // namespace ReviewHistory
