#pragma once

#include "Common/ShareView.h"
#include "Kit/CollectionView.h"
#include "Points/Models/ScoreDuiHuanModel.h"

// 优惠劵兑换: the coupons offered for points in two columns; a tap opens the coupon's exchange
// page. One load, no paging.
class ScoreDuiHuanView : public ShareView, public Kit::CollectionViewDataSource, public Kit::CollectionViewDelegate
{
    Q_OBJECT

public:
    ScoreDuiHuanView(const QRectF &frame, qint64 showType);

    void CreatUI();
    void GetDataFromNet();

    int numberOfItemsInSection(Kit::CollectionView *collectionView, int section) override;
    Kit::CollectionViewCell *cellForItemAtIndexPath(Kit::CollectionView *collectionView,
                                                    const Kit::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(Kit::CollectionView *collectionView, const Kit::IndexPath &indexPath) override;

    ScoreDuiHuanModelList DataSource;
    Kit::CollectionView *CollectView = nullptr;
};
