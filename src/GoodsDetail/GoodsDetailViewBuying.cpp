// The goods page's buying side: the spec, coupon and installment sheets over their mask, the
// bottom bar's buy buttons, add to cart, buy now with its purchase-limit question and pocket
// money, the ticket card and the order confirmation.
#include "Checkout/MySubmitOrderView.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "GoodsDetail/GoodsDetailCouponView.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "GoodsDetail/GoodsDetailSizeSelectView.h"
#include "GoodsDetail/GoodsDetailStageShowView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/PurchaseLimitCheck.h"
#include "GoodsDetail/TuoTicketCard.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Clock.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

// ---- Sheets ----

void GoodsDetailView::CreatSizeSelectView(const std::shared_ptr<GoodsDetailSizeModel> &sizeModel)
{
    // The page has one spec sheet at a time. Without a size model none is built, and
    // SizeViewShowOrHide copes with the null pointer.
    if (SizeSelectView || !sizeModel)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const bool addCart = pminfo && pminfo->is_addcart.toInt() == 1;
    // The sheet starts below the screen. With H = 900 its top is 1200 and its height 600, so its
    // centre is at 1500, the same H + 2H/3 that SizeViewHide slides it back to.
    auto *sheet = new GoodsDetailSizeSelectView(QRectF(0, H + H / 3, W, 2 * H / 3), sizeModel, addCart,
                                                pminfo, GoodsDetailModel ? GoodsDetailModel->minPrice_product : QVariant());
    sheet->setIs_XG(pminfo && pminfo->isXG());
    QPointer<GoodsDetailView> self(this);
    sheet->SizeSelectBlock = [self](const std::shared_ptr<GoodsDetailSizeBackModel> &back) {
        if (self)
            self->UpDateDataSource(back);
    };
    sheet->SizeViewBack = [self](int) {
        if (self)
            self->SizeViewHide();
    };
    sheet->SizeBuyNow = [self](int) {
        if (self)
            self->BuyNow();
    };
    sheet->SizeAddCart = [self](int) {
        if (self)
            self->AddGWC();
    };
    // This sheet and the installment sheet write the same StageModel, so the plan reported last is
    // the one buyGoods puts in the order.
    sheet->StageModelBack = [self](const std::shared_ptr<GoodsStageModel> &plan) {
        if (self)
            self->StageModel = plan;
    };
    // The pointer is set before upDateData, so a callback that runs during the update already
    // finds the sheet on the page.
    SizeSelectView = sheet;
    sheet->upDateData();
    addSubview(sheet);
}

void GoodsDetailView::CreatToastView(const std::shared_ptr<::GoodsDetailModel> &model)
{
    if (CouponView || !model)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // Same resting place and size as the spec sheet, which is why both use the same centres for
    // showing and hiding.
    auto *sheet = new GoodsDetailCouponView(QRectF(0, H + H / 3, W, 2 * H / 3), model->coupon);
    QPointer<GoodsDetailView> self(this);
    sheet->CloseBlock = [self](int) {
        if (self)
            self->CouponsViewHide();
    };
    sheet->BackCoupon = [self](const std::shared_ptr<GoodsDetailCouponModel> &coupon) {
        if (self && coupon)
            self->claimedCoupon(coupon->Id);
    };
    CouponView = sheet;
    addSubview(sheet);
}

void GoodsDetailView::SetStagesView()
{
    if (StageShowView)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // With H = 800 the sheet waits at 800 to 1200, centre 1000 (H + H/4). Shown, its centre is 600
    // (3H/4), so it fills the lower half of the screen.
    auto *sheet = new GoodsDetailStageShowView(QRectF(0, H, W, H / 2));
    QPointer<GoodsDetailView> self(this);
    sheet->StageModelBack = [self](const std::shared_ptr<GoodsStageModel> &plan) {
        if (!self)
            return;
        // The plan is stored before BuyNow runs, because buyGoods reads it from StageModel at the
        // end of that chain.
        self->StageModel = plan;
        self->StagesViewHide();
        self->BuyNow();
    };
    sheet->CloseBlock = [self](int) {
        if (self)
            self->StagesViewHide();
    };
    // When noCanStage() is true for the chosen plan, the first "FenQi" row gets the "none" text
    // and the table is reloaded. Other plans leave the rows alone.
    sheet->SelectBlock = [self](const std::shared_ptr<GoodsStageModel> &plan) {
        if (!self || !plan || !plan->noCanStage())
            return;
        // as_const keeps the loop from detaching the list; the change still reaches the row, since
        // it is made through the row's pointer.
        for (const auto &row : std::as_const(self->DataSource)) {
            if (row && row->Type == u"FenQi") {
                row->obj = QString(GoodsDetailRules::kFenQiNone.toString());
                break;
            }
        }
        if (self->MainTableView)
            self->MainTableView->reloadData();
    };
    StageShowView = sheet;
    addSubview(sheet);
    // The sheet reloads with each chosen product; until the products reply, the record's price.
    if (GoodsDetailModel)
        sheet->GetStage(GoodsDetailModel->minPrice);
}

// The mask covers whatever is already on the page, so a sheet has to be raised above it
// afterwards. MaskView holds the newest mask, and that is the one slideSheet removes.
void GoodsDetailView::showSheetMask(std::function<void()> hide)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *mask = new Kit::Control(QRectF(0, 0, W, H));
    QColor dim(0, 0, 0);
    dim.setAlphaF(0.3);
    mask->setBackgroundColor(dim);
    mask->addTarget(this, std::move(hide));
    addSubview(mask);
    MaskView = mask;
}

void GoodsDetailView::slideSheet(Kit::View *sheet, const QPointF &centre, bool removeMaskAfter)
{
    // Both pointers are weak because the page or the sheet may be deleted during the 0.3 seconds
    // of the slide.
    QPointer<Kit::View> moving(sheet);
    QPointer<GoodsDetailView> self(this);
    Kit::animate(
        0.3,
        [moving, centre] {
            if (moving)
                moving->setCenter(centre);
        },
        [self, removeMaskAfter](bool) {
            // The mask goes when the slide has ended, so the dimming stays while the sheet moves.
            // The field is read at that moment, so the mask removed is the one it holds then, not
            // the one it held when the slide began.
            if (!self || !removeMaskAfter || !self->MaskView)
                return;
            self->MaskView->removeFromSuperview();
            self->MaskView = nullptr;
        });
}

// Shows the sheet in spite of the name; hiding is done by SizeViewHide, which a tap on the mask
// also calls.
void GoodsDetailView::SizeViewShowOrHide()
{
    if (!SizeSelectView) {
        // No spec sheet (the products reply has not come or failed): only the page dims.
        layMask();
        return;
    }
    presentSheet(SizeSelectView, 2 * Kit::Screen::height() / 3, &GoodsDetailView::SizeViewHide);
}

void GoodsDetailView::SizeViewHide()
{
    // buyGoods and AddGWC call this without knowing whether a spec sheet was ever built.
    if (!SizeSelectView)
        return;
    SizeSelectView->upDateData();
    SizeSelectView->keyBoardHide();
    const double H = Kit::Screen::height();
    dismissSheet(SizeSelectView, H + 2 * H / 3);
}

void GoodsDetailView::CouponViewShowOrHide()
{
    if (CouponView)
        presentSheet(CouponView, 2 * Kit::Screen::height() / 3, &GoodsDetailView::CouponsViewHide);
}

void GoodsDetailView::CouponsViewHide()
{
    const double H = Kit::Screen::height();
    if (CouponView)
        dismissSheet(CouponView, H + 2 * H / 3);
}

void GoodsDetailView::StagesViewShowOrHide()
{
    if (StageShowView)
        presentSheet(StageShowView, 3 * Kit::Screen::height() / 4, &GoodsDetailView::StagesViewHide);
}

void GoodsDetailView::StagesViewHide()
{
    const double H = Kit::Screen::height();
    if (StageShowView)
        dismissSheet(StageShowView, H + H / 4);
}

// Puts up the mask and slides the sheet over it. `hide` is a member pointer so that the three
// sheets can share this code, and it is called through a weak pointer to the page.
void GoodsDetailView::presentSheet(Kit::View *sheet, double centreY, void (GoodsDetailView::*hide)())
{
    QPointer<GoodsDetailView> self(this);
    showSheetMask([self, hide] {
        if (self)
            (self.data()->*hide)();
    });
    // Without this the new mask would lie over the sheet and take its taps.
    bringSubviewToFront(sheet);
    slideSheet(sheet, QPointF(Kit::Screen::width() / 2, centreY), false);
}

// `centreY` has to put the whole sheet below the screen: H + 2H/3 for the two tall sheets, H + H/4
// for the installment sheet.
void GoodsDetailView::dismissSheet(Kit::View *sheet, double centreY)
{
    slideSheet(sheet, QPointF(Kit::Screen::width() / 2, centreY), true);
}

void GoodsDetailView::UpDateDataSource(const std::shared_ptr<GoodsDetailSizeBackModel> &back)
{
    if (!back)
        return;
    // The choice is stored even when it holds no product, so the buying checks see the current
    // state and not an earlier product. The installment plans and the rows are refreshed only when
    // there is a product.
    SizeModel = back;
    if (!back->Model)
        return;
    if (StageShowView)
        StageShowView->GetStage(back->Model->cost_price);
    applySpecChoice();
}

// ---- Buying ----

void GoodsDetailView::GWCSizeSelect()
{
    // One sheet serves both buttons and keeps its last mode, so the mode is set before each
    // showing.
    if (SizeSelectView)
        SizeSelectView->setIsBuyNow(false);
    SizeViewShowOrHide();
}

void GoodsDetailView::BuyNowSizeSelect()
{
    if (SizeSelectView)
        SizeSelectView->setIsBuyNow(true);
    SizeViewShowOrHide();
}

// Runs guest test, product check and request in that order. After a login it starts again from the
// top, so the choice is checked as it stands then.
void GoodsDetailView::AddGWC()
{
    QPointer<GoodsDetailView> self(this);
    if (isGuest()) {
        showLogin([self] {
            if (self)
                self->AddGWC();
        });
        return;
    }
    const auto product = SizeModel ? SizeModel->Model : nullptr;
    const int quantity = SizeModel ? SizeModel->SelectNum : 0;
    // The check has to stop a null product, because the request below reads the product without
    // testing it.
    if (const auto stop = GoodsDetailBuyingRules::cartCheck(product.get(), quantity, pminfo && pminfo->isAllCaswDough())) {
        Kit::Toast::show(*stop);
        return;
    }
    // The body borrows the product and the quantity by reference, so it has to run before AddGWC
    // returns. The reply handler comes later and therefore copies what it needs.
    m_addingToCart.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [self, done](const QVariant &reply, bool, bool) {
            // Called ahead of the early returns, so a failed or malformed reply also ends the
            // action and the next tap can send a request.
            done();
            if (!self || reply.typeId() != QMetaType::QVariantMap)
                return;
            const QString message = reply.toMap().value(QStringLiteral("Message")).toString();
            // Success is recognised by the message text itself; any other text is shown to the
            // user as it came.
            if (message != u"成功") {
                Kit::Toast::show(message);
                return;
            }
            Kit::Toast::show(QStringLiteral("加入购物车成功"));
            self->SizeViewHide();
            self->searchGouWuChe();
            Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("MyShopCartRefresh"));
        };
        net->RequestData(7, { { QStringLiteral("orderAction"), QStringLiteral("addcart_info") },
                              { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                              { QStringLiteral("products_id"), product->id },
                              { QStringLiteral("goods_id"), pminfo ? pminfo->good_id : 0 },
                              { QStringLiteral("goods_nums"), quantity },
                              { QStringLiteral("vendor_id"), product->vendor_id } });
    });
}

// The gate before an order: login, a valid choice, the purchase limit, then the means of payment.
// Goods paid wholly with pocket money go on to the ticket card, the rest straight to buyGoods.
void GoodsDetailView::BuyNow()
{
    QPointer<GoodsDetailView> self(this);
    if (isGuest()) {
        showLogin([self] {
            if (self)
                self->BuyNow();
        });
        return;
    }
    // This copy of the pointer keeps the product alive and unchanged through the limit question,
    // even if another choice replaces SizeModel meanwhile.
    const auto product = SizeModel ? SizeModel->Model : nullptr;
    const int quantity = SizeModel ? SizeModel->SelectNum : 0;
    if (const auto stop = GoodsDetailBuyingRules::buyCheck(product.get(), quantity)) {
        Kit::Toast::show(*stop);
        return;
    }
    // The limit is asked for when the goods carry it and today lies in its window. Today is the
    // date in Beijing, so the device's time zone does not shift the window.
    if (pminfo && pminfo->isXG()
        && GoodsDetailBuyingRules::limitWindowHolds(pminfo->xg_begindate, pminfo->xg_enddate,
                                                     Kit::Clock::beijingNow().date())) {
        // A second tap while asking stops here, and so does the page gone meanwhile: nothing of
        // it is touched then.
        const bool passed = PurchaseLimitCheck::passes(this, pminfo->good_id, product->id, quantity,
                                                       GoodsDetailSizeRules::wholeNumber(product->xgnum));
        // `self` is tested first because the steps below read the page's members.
        if (!self || !passed)
            return;
    }
    if (pminfo && pminfo->isAllCaswDough()) {
        // With no seller record the balance is passed as an invalid QVariant.
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        if (GoodsDetailBuyingRules::pocketMoneyEnough(product->cost_price, quantity,
                                                      seller ? seller->all_virtual_amount : QVariant()))
            ShowTuoTicketView();
        else
            Kit::Toast::show(QStringLiteral("私房钱不足"));
        return;
    }
    buyGoods();
}

// Closes the spec sheet and opens the order confirmation. It is reached from BuyNow and from the
// ticket card, so it tests the login and the product again for itself.
void GoodsDetailView::buyGoods()
{
    SizeViewHide();
    QPointer<GoodsDetailView> self(this);
    if (isGuest()) {
        showLogin([self] {
            // Goes back to BuyNow and not to this method, so the checks run again for the account
            // that has just logged in.
            if (self)
                self->BuyNow();
        });
        return;
    }
    const auto product = SizeModel ? SizeModel->Model : nullptr;
    // Both are dereferenced for the order line. A product also proves that SizeModel is set, which
    // makes reading SelectNum valid.
    if (!product || !pminfo)
        return;
    const auto group = GoodsDetailBuyingRules::orderLine(*pminfo, *product, SizeModel->SelectNum, StageModel);
    auto *order = new MySubmitOrderView(Kit::Screen::bounds(), { group }, 1);
    order->setIsFromGouWuChe(isFromGWC);
    order->present(Singleton::getRootView());
}

// ---- Ticket card ----

void GoodsDetailView::ShowTuoTicketView()
{
    // The card is built on first use and kept for later showings. It is placed by the bottom of
    // the top bar, or by 60 when there is no bar.
    if (!AllUseCaushView) {
        const double B = topImageView ? topImageView->frame().bottom() : 60;
        AllUseCaushView = TuoTicketCard::forHost(this, B, GoodsDetailBuyingRules::ticketImage(Kit::Bundle::edition()));
    }
    // The card keeps a mask of its own: a sheet open under it keeps its dimming, which its
    // own hiding lifts.
    AllUseCaushView->showOn(this);
    // Read again after each showing, so the field follows the mask the card has now.
    m_ticketMask = AllUseCaushView->mask();
}

void GoodsDetailView::AllUseCaushViewRemove()
{
    if (AllUseCaushView)
        AllUseCaushView->dismiss();
}

// The claim continues in buyGoods, past the limit and balance checks, which BuyNow made before it
// opened the card.
void GoodsDetailView::BuyGoodsFormTuoPiao()
{
    QPointer<GoodsDetailView> self(this);
    TuoTicketCard::claim(AllUseCaushView, this, [self] {
        if (self)
            self->buyGoods();
    });
}
