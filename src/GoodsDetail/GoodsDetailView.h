#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "GoodsDetail/GoodsShareFlow.h"
#include "GoodsDetail/Models/GoodsDetailModel.h"
#include "GoodsDetail/Models/GoodsDetailShowModel.h"
#include "GoodsDetail/Models/GoodsDetailSizeBackModel.h"
#include "GoodsDetail/Models/GoodsDetailSizeModel.h"
#include "Kit/BannerView.h"
#include "Kit/TableView.h"
#include "Kit/WebView.h"

#include <QPointer>
#include <memory>

class GoodsDetailCouponView;
class GoodsDetailSizeSelectView;
class GoodsDetailStageShowView;
class GoodsStageModel;
class MJGoodsDetailFooter;
class MJGoodsDetailHeader;
class TuoTicketCard;
class PMInfo;
class ShareButton;
class ShopAndGoodsShareView;

namespace Kit {
class Button;
class Label;
class ScrollView;
} // namespace Kit

// The goods page: the goods record and its products from the server, the banner and the rows
// (name and price, installments, coupons, promotions, spec, freight, service, banner), the
// picture-and-text detail below the rows and as a second segment, the bottom bar, and the
// top bar's share and menu.
class GoodsDetailView : public ShareView,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate,
                        public Kit::WebViewDelegate,
                        public Kit::BannerViewDelegate
{
    Q_OBJECT

public:
    GoodsDetailView(const QRectF &frame, std::shared_ptr<PMInfo> info);
    ~GoodsDetailView() override;

    void setIsFromGWC(bool fromCart) { isFromGWC = fromCart; }
    void back() override;

    // Loading and building.
    void GetDataFromNet();
    // The goods reply (189 "get_goods_info"): the record, the page and its rows; false when
    // the reply is no goods (a refusal shows its message).
    bool takeGoodsInfo(const QVariant &data);
    void CreatUI();
    void CreatSegScrollView();
    void CreatListDataSource(const std::shared_ptr<::GoodsDetailModel> &model);
    void CreatBannerScroll(const QStringList &images);
    void GetHTMLData();
    void SegClick(int tag);
    void PullDown();
    void PullUp();
    // The spec sheet's report: the record takes the product, the rows are built again.
    void applySpecChoice();
    void claimedCoupon(const QVariant &couponId);

    // The three sheets, the buy buttons, add to cart and buy now.
    void CreatSizeSelectView(const std::shared_ptr<GoodsDetailSizeModel> &sizeModel);
    void CreatToastView(const std::shared_ptr<::GoodsDetailModel> &model);
    void SetStagesView();
    void SizeViewShowOrHide();
    void SizeViewHide();
    void CouponViewShowOrHide();
    void CouponsViewHide();
    void StagesViewShowOrHide();
    void StagesViewHide();
    void UpDateDataSource(const std::shared_ptr<GoodsDetailSizeBackModel> &back);
    void GWCSizeSelect();
    void BuyNowSizeSelect();
    void AddGWC();
    void BuyNow();
    void buyGoods();
    void ShowTuoTicketView();
    void BuyGoodsFormTuoPiao();
    void AllUseCaushViewRemove();

    // Menu, sharing, customer service, cart and badges.
    void More();
    void PopAction(int index);
    static QStringList titles();
    static QStringList images();
    void GetGoodsLowerPrize();
    // The share steps of this page, for the share flow both goods pages run.
    GoodsShareFlow::Page sharePage();
    void ShareShow();
    void HideShare();
    void GoKeFu();
    void BtnClicked(Kit::Button *button);
    void searchGouWuChe();
    void showPushNoticelab();

    // Table, web views, paging area.
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;
    void webViewDidFinishLoad(Kit::WebView *webView) override;

    bool isFromGWC = false;
    QPointer<Kit::TableView> MainTableView;
    QPointer<Kit::ScrollView> MainScrollView;
    QPointer<Kit::WebView> MainWebView;
    GoodsDetailShowModelList DataSource;
    std::shared_ptr<::GoodsDetailModel> GoodsDetailModel;
    QPointer<Kit::View> MaskView;
    std::shared_ptr<GoodsDetailSizeModel> GoodsDetailSizeMode;
    std::shared_ptr<PMInfo> pminfo;
    std::shared_ptr<PMInfo> info; // the same summary, under the name openers use
    QPointer<Kit::Label> gouWuNumText;
    QPointer<ShareButton> gwctn;
    QPointer<ShopAndGoodsShareView> ShareView;
    qint64 GoodID = 0;
    QString Prize;
    QString SizeTitleStr;
    QString SizeStr;
    std::shared_ptr<GoodsDetailSizeBackModel> SizeModel;
    QPointer<Kit::Button> ljgmtn;
    QPointer<Kit::Button> jrgwctn;
    QPointer<Kit::WebView> PageWebView;
    QPointer<Kit::ScrollView> SegScrollView;
    QPointer<Kit::ScrollView> TitleScrollView;
    QPointer<Kit::BannerView> BannerScrollView;
    QPointer<Kit::Label> noticelabel;
    QByteArray HTMLMuData;
    QPointer<MJGoodsDetailFooter> footer;
    QPointer<MJGoodsDetailHeader> header;
    QPointer<Kit::Button> shareButton;
    QPointer<Kit::Button> moreButton;
    QPointer<Kit::Button> kefuButton;
    QPointer<GoodsDetailSizeSelectView> SizeSelectView;
    QPointer<GoodsDetailCouponView> CouponView;
    QPointer<GoodsDetailStageShowView> StageShowView;
    std::shared_ptr<GoodsStageModel> StageModel;
    QPointer<TuoTicketCard> AllUseCaushView;
    bool detailShown = false; // the detail covers the rows in the goods segment
    QString lastHTML; // the filled template last loaded

private:
    void slideBetweenRowsAndDetail(bool toDetail);
    double mainHeight() const;
    bool isGuest() const;
    void showLogin(std::function<void()> again);
    void layMask();
    // A new dimming mask over the page; a tap on it runs `hide`.
    void showSheetMask(std::function<void()> hide);
    void slideSheet(Kit::View *sheet, const QPointF &centre, bool removeMaskAfter);
    // Slides a sheet up to its centre over the mask (a tap on the mask calls `hide`), or down out
    // of sight, removing the mask.
    void presentSheet(Kit::View *sheet, double centreY, void (GoodsDetailView::*hide)());
    void dismissSheet(Kit::View *sheet, double centreY);
    QPointer<Kit::View> m_ticketMask;
    OneAction m_addingToCart; // a cart request is under way
    QPointer<Kit::View> m_statusStrip;
};
