#pragma once

#include "GoodsDetail/Models/GuessLikeModel.h"
#include "Home/Models/FirstPageAdsModel.h"
#include "Kit/CollectionView.h"

#include <functional>

// The guess-you-like grid: two columns of goods tiles under a title picture, paged ten at a
// time by request 180 "get_guess_like_list". Type 0 closes the home tab (it grows to hold all
// its tiles and its host scrolls it); type 1 fills the cart, with an empty-cart strip while the
// cart is empty. A tap reports the goods id; the host opens the goods.
class GuessLikeCollectView : public Kit::CollectionView,
                             public Kit::CollectionViewDataSource,
                             public Kit::CollectionViewDelegate
{
    Q_OBJECT

public:
    GuessLikeCollectView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout, int type);

    // Page 1 again; its reply replaces the goods. Starts a new round: replies of pages asked
    // before are dropped.
    void IsRefreshData();
    // The next page, appended.
    void IsReloadData();
    bool IsHaveData() const { return !ListDataSource.isEmpty(); }
    // Asks for the current page.
    void GetGoodsInfo();

    void setReLoadTableBlock(std::function<void(bool isOver)> block) { ReLoadTableBlock = std::move(block); }
    void setClickItemBlock(std::function<void(const QVariant &goodsId)> block) { ClickItemBlock = std::move(block); }
    void setCallBackGoodsIDBlock(std::function<void(const QVariant &goodsId)> block)
    {
        CallBackGoodsIDBlock = std::move(block);
    }
    // Called when a page fails (a refusal or no reply), so that the host ends its loading look.
    void setFailLoadBlock(std::function<void()> block) { FailLoadBlock = std::move(block); }

    // The height that holds n goods at screen width W, header included.
    static double heightForCount(int n, double W);

    // The empty-cart strip's action: posts "JumpToFirstPage".
    void tapAction();

    GuessLikeModelList ListDataSource;
    FirstPageAdsModelList TitleArr;
    int Type = 0;
    int Page = 1;
    bool IsOver = false;
    std::function<void(bool)> ReLoadTableBlock;
    std::function<void(const QVariant &)> CallBackGoodsIDBlock;
    std::function<void(const QVariant &)> ClickItemBlock;
    std::function<void()> FailLoadBlock;

    // Collection data source and delegate (the view's own look-ups stay reachable).
    using Kit::CollectionView::cellForItemAtIndexPath;
    using Kit::CollectionView::numberOfItemsInSection;
    int numberOfItemsInSection(Kit::CollectionView *collectionView, int section) override;
    Kit::CollectionViewCell *cellForItemAtIndexPath(Kit::CollectionView *collectionView,
                                                    const Kit::IndexPath &indexPath) override;
    Kit::CollectionReusableView *viewForSupplementaryElementOfKind(
        Kit::CollectionView *collectionView, const QString &kind, const Kit::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(Kit::CollectionView *collectionView, const Kit::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(Kit::CollectionView *collectionView, int section) override;
    QSizeF referenceSizeForFooterInSection(Kit::CollectionView *collectionView, int section) override;

private:
    void handleReply(const QVariant &reply, int round, int page);
    bool showsEmptyCartStrip() const;
    int m_round = 0;
};
