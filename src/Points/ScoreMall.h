#pragma once

#include "Common/Models/AdsModel.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/ShareView.h"
#include "Kit/CollectionView.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <QVariantList>

namespace Kit {
class Button;
class Control;
class PageControl;
class ScrollView;
class Timer;
} // namespace Kit

// 积分商城: the category bar, the head area (advert carousel and entry buttons) and the points
// goods of the chosen category, ten per page, as a list or a two-column grid over one list of
// goods. A goods tap opens the points goods page, a grid item's cart button the buy panel.
// The list and the grid lie full height inside the main scroll area; each makes cells only for
// the part of it that is seen.
class ScoreMall : public ShareView,
                  public Kit::TableViewDataSource,
                  public Kit::CollectionViewDataSource,
                  public Kit::CollectionViewDelegate
{
    Q_OBJECT

public:
    ScoreMall(const QRectF &frame, qint64 showType);
    ~ScoreMall() override;

    void back() override;

    void GetDatafromNet();
    void GetGoodsInfo();
    void refreshViewBeginRefreshing(bool isPullDown);
    void initSegment(const QVariantList &categories);
    void SegChange(Kit::Button *button);
    void ChangeStats(Kit::Button *button);
    void GoBigRotary();
    // The goods tap of a list row or grid item; the buy action of an item.
    void openGoods(int index);
    void buyGoods(int index);

    // Head area.
    void initAdsScroll(const AdsModelList &adverts);
    void GetBtnDataFromNet();
    void initChooseBtnWithArr(const QVariantList &buttons);
    void selectIMG(int tag);
    void ClickContorl(int tag);
    void SetTimer();
    void AutoScrollAds();
    // The current advert index (kept as the page control's page).
    int currentAdvert() const;

    // List.
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    // Grid.
    int numberOfItemsInSection(Kit::CollectionView *collectionView, int section) override;
    Kit::CollectionViewCell *cellForItemAtIndexPath(Kit::CollectionView *collectionView,
                                                    const Kit::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(Kit::CollectionView *collectionView,
                                  const Kit::IndexPath &indexPath) override;

    ScrollGoodsModelList DataSource;
    QVariantList FlDataSource;
    qint64 parent_id = 1;
    int DataForm = 1;
    QList<QPointer<Kit::Button>> BtnArray;
    QPointer<Kit::View> SegView;
    QPointer<Kit::View> bottomLineView;
    QPointer<Kit::Button> edit;
    QPointer<Kit::ScrollView> MianScorllView;
    QPointer<Kit::View> HeadView;
    QPointer<Kit::TableView> TabView;
    QPointer<Kit::CollectionView> CollectView;

    AdsModelList arr;
    QPointer<Kit::ScrollView> AdsScroll;
    QPointer<Kit::PageControl> PageControl;
    QPointer<Kit::Timer> timer;
    int timeindex = 0;
    QPointer<Kit::View> ChooseBtnView;
    QVariantList BtnArr;

private:
    void inittableView();
    void initCollectView();
    void takeGoods(const QVariant &data, int round);
    void layoutGoods();
    // Tells the list and the grid which part of them the main scroll area shows.
    void updateVisibleAreas();
    void carouselDidScroll();
    void carouselDidRest();

    // A category change or a pull-down starts a new round; replies of older rounds are dropped.
    int m_goodsRound = 0;
};
