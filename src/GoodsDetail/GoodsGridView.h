#pragma once

#include "GoodsDetail/Models/GuessLikeModel.h"
#include "Home/Models/FirstPageAdsModel.h"
#include "Kit/CollectionView.h"

#include <functional>

class X_Net;
namespace Kit {
class TableView;
}

// A paged grid of goods tiles, two to a row, under a title picture: the guess-you-like grid
// and a shop's hot goods. Kind 0 closes a host page (it grows to hold all its tiles and its
// host scrolls it); kind 1 also shows an empty-cart strip while the cart is empty. Pages of
// ten are asked for by the subclass's request; a refresh starts a new round whose replies alone
// count, and a failed page is asked again by the next load-more. A tap reports the goods id;
// the host opens the goods.
class GoodsGridView : public Kit::CollectionView,
                      public Kit::CollectionViewDataSource,
                      public Kit::CollectionViewDelegate
{
    Q_OBJECT

public:
    GoodsGridView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout, int type);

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

    // Shows the grid as the footer of `table`: each page makes it the footer, runs `afterPage`
    // and ends the table's load-more footer (in its no-more state after the last page); a
    // failed page brings that footer back to rest. A tap on a goods calls `open` with its id
    // and true, a tap on its cart button with false. Without `afterPage` the grid follows the
    // table's visible part itself (followTable).
    void hostInTable(Kit::TableView *table,
                     std::function<void(const QVariant &goodsId, bool detail)> open,
                     std::function<void()> afterPage = {});

    // The layout of a grid hosted in a table at screen width W: tiles two to a row, `tileRatio`
    // times as high as wide plus 20 points for their text, under the title band.
    static Kit::CollectionViewFlowLayout hostedLayout(double W, double tileRatio);
    // While the grid is `table`'s footer, the part of it the table shows (only that is drawn).
    void followTable(Kit::TableView *table);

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

protected:
    // Sends the request for `page` (of ten) on `net`.
    virtual void requestPage(X_Net *net, int page) = 0;
    // The grid's height with n goods at screen width W.
    virtual double heightForLoaded(int n, double W) const = 0;
    // A tap on the title picture (kind 0 only); none by default.
    virtual std::function<void()> titleAction() { return {}; }

private:
    void handleReply(const QVariant &reply, int round, int page);
    bool showsEmptyCartStrip() const;
    int m_round = 0;
};
