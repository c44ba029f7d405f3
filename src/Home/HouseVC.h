#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareVC.h"
#include "Kit/IndexPath.h"
#include "Kit/ScrollView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Search/HouseVCCellDelegate.h"

#include <QPointer>
#include <QVariantMap>
#include <memory>

namespace Kit {
class Button;
class Control;
class Label;
class PageControl;
class SegmentedControl;
class Timer;
} // namespace Kit
class AdsModel;
class BYArrow;
class BYListBar;
class BYListItem;
class PopView;
class ScoreMall;
class ShopPreviewInfo;

// The catalogue for resellers: the mall's goods by category in a sortable list under an ad
// carousel, with the category bar, the sort row, search, scan and the message button, and an
// edit mode that puts marked goods (or all of a category) on the own shelf in one go, under a
// profit rule when the shop keeps one.
class HouseVC : public ShareVC,
                public Kit::TableViewDataSource,
                public Kit::TableViewDelegate,
                public Kit::SearchBarDelegate,
                public Kit::TextFieldDelegate,
                public HouseVCCellDelegate
{
    Q_OBJECT

public:
    explicit HouseVC(const QRectF &frame = QRectF());
    ~HouseVC() override;

    // The catalogue opened over the pages for a seller stocking the shop (from the shop's goods,
    // from the novice step): the whole screen, with a back button where the scan button sits
    // and "批量上架" beside the search bar, which opens the edit mode.
    // A non-zero `noviceStep` runs it as that step of the novice task: its overlay shows once
    // the first goods are in.
    static HouseVC *openForShelf(int noviceStep = 0);

    void viewDidLoad() override;

    // Frame and state.
    void loadAssortData();
    void hySegmentedControlSelectAtIndex(int index);
    void ShowChoose();
    void ShowScoremall();
    void ShowBigRotary();
    void refreshViewBeginRefreshing(bool header);
    void addSlide();
    void handleSwipeFrom(bool towardsLeft);
    void reLoadData(const QVariantMap &userInfo);
    void selectAll();
    void categoryChosen(int index);
    void arrowTapped();
    void sortChosen(int index, bool flag);

    // Scan and carousel.
    void GetErWeiMa();
    void scanned(const QString &goodsNo);
    void GetAdsData();
    void initAdsScroll(const QList<std::shared_ptr<AdsModel>> &ads);
    void selectIMG(Kit::Control *slot);
    void SetTimer();
    void AutoScrollAds();
    void turnPage();
    // The scanner's codes: the numbers after "goodno=", "prono=" and "shopno=" are read and kept
    // nowhere (the scanner page does the scanning).
    void captureOutput(const QString &code);

    // Novice step.
    void NoviceTaskViewShow();
    void LeaveTask();
    void ClickedNextSetup();

    // The goods list.
    void loadAndRefreshData() override;
    void PX(int code);
    QVariantMap paramsWith(const QVariantMap &params) const;
    void BtnClicked(Kit::Button *button);
    void btnClick(ShareButton *button) override;
    void putawayViewNotification();

    // Edit mode and the one-key put on shelf.
    void enterEditMode();
    void CanCel();
    void GoTop();
    void setLirun(Kit::Button *button);
    void closePopupAction();
    void OnsellDirector(bool withRule, const QString &profitType, const QString &profitValue);

    // Table views.
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didDeselectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(Kit::TableView *tableView,
                                                                  const Kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;
    bool searchBarShouldBeginEditing(Kit::SearchBar *searchBar) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;

    PMInfoList m_dataArray; // the goods rows
    std::shared_ptr<ShopPreviewInfo> shopinfo;
    bool isLirun = true;
    int isNOviceTaskView = 0;
    int assortType = 0;
    int type = 0;
    int m_selected = 0;
    int pxType = 0;
    int sortNum = 0;
    QVariantMap mDic2;
    BYListBar *listBar = nullptr;
    BYListItem *listItem = nullptr;
    QVariantList assortData;
    BYArrow *arrow = nullptr;
    Kit::TableView *HVTableView = nullptr;
    Kit::TableView *SortTableView = nullptr;
    QVariantList sortArray;
    QVariantList conditionArray;
    Kit::Button *sortBtn = nullptr;
    QPointer<Kit::Button> btnZP; // not made here
    Kit::Button *SelectAllBtn = nullptr;
    QList<Kit::IndexPath> SelectData;
    Kit::Button *CancelBtn = nullptr;
    Kit::Button *GoTopBtn = nullptr;
    Kit::Button *Editbtn = nullptr;
    Kit::Button *SearchBtn = nullptr;
    QPointer<Kit::SegmentedControl> segmentView; // not made here
    QPointer<ScoreMall> mall; // not made here
    Kit::Button *setMoneyBtn = nullptr;
    Kit::Button *confirmBtn = nullptr;
    Kit::Button *cancelBtn = nullptr;
    Kit::Button *lirunBtn = nullptr;
    Kit::TextField *sjrText = nullptr;
    QPointer<PopView> modelView;
    Kit::Label *persent = nullptr;
    Kit::ScrollView *AdsScroll = nullptr;
    QList<std::shared_ptr<AdsModel>> arr;
    Kit::PageControl *PageControl = nullptr;
    Kit::Timer *timer = nullptr;
    Kit::SearchBar *SearchBar = nullptr;
    double listInset = 0;
    bool overPages = false; // opened by openForShelf, not as a tab
    Kit::Button *BackBtn = nullptr;
    Kit::Button *ShelfBtn = nullptr; // "批量上架", over the pages: the edit mode (tag 10000)

private:
    void buildTopBar();
    void buildLists();
    // One page of goods: replacing the list (a reload, a sort, a filter, a pull-down) or
    // appended to it (load-more). A reply to a load overtaken by a later replacing load is
    // dropped; load-more moves dataFrom only once its page has come.
    void loadPage(qint64 requestType, const QVariantMap &params, bool append, bool keepSelection);
    void applyLook(bool editing);
    void showProfitDialog();
    void openGoodsAt(int row);
    void filterConfirm();
    void sortRowTapped(int row);
    double sortRowBottom() const;
    quint64 m_listGeneration = 0;
    bool m_noviceOnLoad = false;
};
