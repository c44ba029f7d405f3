// The cross-border buy sheet: construction, loading, the amounts with the tax and the customs
// limit, and the confirm with its checks and buying.
#include "CrossBorder/SeaSelectGoods.h"

#include "Account/LoginGate.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaSelectRules.h"
#include "GoodsDetail/BuyViewRules.h"
#include "GoodsDetail/TuoTicketCard.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"

namespace {

// Copies the shared panel look, so a change there reaches this sheet too; only stepHistory is set
// apart.
SpecSheetView::Look seaLook()
{
    SpecSheetView::Look look = SpecSheetView::panelLook();
    look.stepHistory = true;
    return look;
}

} // namespace

// A null info is replaced by an empty PMInfo, so mpInfo can be dereferenced everywhere in the
// class. The base is initialised before mpInfo, so it reads the name and picture before std::move
// empties info.
SeaSelectGoods::SeaSelectGoods(const QRectF &frame, std::shared_ptr<PMInfo> info, int type)
    : SpecSheetView(frame, info ? info->good_name : QString(), info ? info->img_url : QString(), seaLook())
    , mpInfo(info ? std::move(info) : std::make_shared<PMInfo>())
    , type(type)
{
    addPanelTop(*mpInfo, SeaSelectRules::endDateBox(mpInfo->zend_date), type);
}

void SeaSelectGoods::loadAndRefreshData()
{
    loadGoods(QStringLiteral("get_goodseller_info"), mpInfo->good_id);
}

void SeaSelectGoods::takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info)
{
    takePricedGoods(info, *mpInfo, { QStringLiteral("goods_id"), QStringLiteral("user_id") }, getOkButtonName());
}

// Builds the part of the sheet below the spec values, from top downwards: quantity, amounts, the
// pocket-money note where it applies, service texts and confirm button. putawayInfo must already
// be set, since its rate is read first. The amounts start from an empty Money; refreshAmounts()
// fills in the real ones once a price is known.
void SeaSelectGoods::addOtherView(double top)
{
    const double W = Kit::Screen::width();
    const QFont f15 = Kit::systemFont(15);

    rate = putawayInfo->rate;
    addQuantityRow(top, false);
    XGLabel = addLabel(minusBtn->superview(), QRectF(210, 5, W - 220, 40), QString(), Kit::systemFont(13), SpecSheetColours::systemRed);
    XGLabel->setHidden(true);

    const bool allPocket = mpInfo->isAllCaswDough();
    // The extra 30 make room for the pocket-money row at y 185, which is only built when allPocket
    // is true.
    Kit::View *amounts = addBlock(scrollView, top + 55, allPocket ? 215 : 185);
    PLabel = addLabel(amounts, QRectF(10, 10, W / 2, 20), BuyViewRules::unitPriceText(Money()), f15, Qt::black);
    goldLabel = addLabel(amounts, QRectF(W - 130, 10, 36, 20), QStringLiteral("金票"), Kit::boldSystemFont(12), Qt::white);
    goldLabel->setBackgroundColor(SpecSheetColours::gold);
    goldLabel->setTextAlignment(Qt::AlignCenter);
    goldBackLabel = addLabel(amounts, QRectF(W - 94, 10, 84, 20), QString(), Kit::systemFont(12), SpecSheetColours::gold);
    goldBackLabel->setBorderWidth(1);
    goldBackLabel->setBorderColor(SpecSheetColours::gold);
    goldBackLabel->setTextAlignment(Qt::AlignCenter);
    auto line = [amounts, W](double y) {
        auto *l = new Kit::View(QRectF(10, y, W - 20, 0.5));
        l->setBackgroundColor(QColor(220, 220, 220));
        amounts->addSubview(l);
    };
    line(40);
    addLabel(amounts, QRectF(10, 50, 90, 20), QStringLiteral("商品总额："), f15, Qt::black);
    GoodsPrize = addLabel(amounts, QRectF(W / 2, 50, W / 2 - 10, 20), SeaSelectRules::yuanText(Money()), f15, Qt::black);
    GoodsPrize->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addLabel(amounts, QRectF(10, 80, 60, 20), QStringLiteral("税费："), f15, Qt::black);
    // Text and frame hold only until refreshAmounts() puts in the amount and fits the label to its
    // width.
    TaxAmountLab = addLabel(amounts, QRectF(W - 110, 80, 100, 20),
                            QStringLiteral("税费：") + SeaSelectRules::yuanText(Money()), f15, Qt::black);
    // A bar 2 high at y 89 runs through the middle of the tax label, which spans 80 to 100, and
    // strikes the amount out when the tax is waived.
    TaskOnLineView = new Kit::View(QRectF(W - 110, 89, 100, 2));
    TaskOnLineView->setBackgroundColor(Qt::black);
    TaskOnLineView->setHidden(true);
    amounts->addSubview(TaskOnLineView);
    FreeTaskLab = addLabel(amounts, QRectF(W - 240, 80, 110, 20), SeaSelectRules::kTaxFreeText, f15, Qt::white);
    FreeTaskLab->setBackgroundColor(SpecSheetColours::systemRed);
    FreeTaskLab->setTextAlignment(Qt::AlignCenter);
    FreeTaskLab->setHidden(true);
    TaxMessageLab = addLabel(amounts, QRectF(10, 105, W - 20, 20), SeaSelectRules::rateNote(rate),
                             Kit::systemFont(12), SpecSheetColours::grey116);
    line(135);
    addLabel(amounts, QRectF(10, 150, 60, 20), QStringLiteral("合计："), f15, SpecSheetColours::systemRed);
    ZLabel = addLabel(amounts, QRectF(W / 2, 150, W / 2 - 10, 20),
                      QStringLiteral("合计：") + SeaSelectRules::yuanText(Money()), f15, SpecSheetColours::systemRed);
    ZLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The next block starts 5 below the amounts: at top + 245 normally, or top + 275 with the
    // pocket-money row. The note then adds 55, its height of 50 and another gap of 5.
    double next = top + 55 + amounts->frame().height() + 5;
    if (allPocket) {
        auto *mine = addLabel(amounts, QRectF(10, 185, 80, 20), QStringLiteral("我的私房钱"), Kit::boldSystemFont(13),
                              Qt::white);
        mine->setBackgroundColor(SpecSheetColours::orange);
        mine->setTextAlignment(Qt::AlignCenter);
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        // Without seller information an empty QVariant goes in, so the row can be built without a
        // seller.
        const Money balance = SeaSelectRules::amountOf(seller ? seller->all_virtual_amount : QVariant());
        MyScoreLab = addLabel(amounts, QRectF(95, 185, 100, 20), QStringLiteral("%1元").arg(balance.toString()),
                              Kit::systemFont(13), SpecSheetColours::systemRed);
        MyScoreLab->setBorderWidth(1);
        MyScoreLab->setBorderColor(SpecSheetColours::systemRed);
        MyScoreLab->setTextAlignment(Qt::AlignCenter);
        Kit::View *note = addBlock(scrollView, next, 50);
        addLabel(note, QRectF(10, 0, 50, 50), QStringLiteral("说明："), f15, SpecSheetColours::grey116);
        auto *text = addLabel(note, QRectF(60, 0, W - 70, 50),
                              QStringLiteral("当前商品价格为私房钱全额购买价格，不支持使用优惠劵、积分、红包、余额等其他方式支付"),
                              Kit::systemFont(12), SpecSheetColours::systemRed);
        text->setNumberOfLines(0);
        next += 55;
    }

    serviceView = addBlock(scrollView, next, 100);
    addLabel(serviceView, QRectF(10, 0, 50, 30), QStringLiteral("服务："), f15, SpecSheetColours::grey116);
    BXLabel = addLabel(serviceView, QRectF(60, 5, W - 90, 20), QString(), Kit::systemFont(12), SpecSheetColours::systemRed);
    BXLabel->setNumberOfLines(0);
    addLabel(serviceView, QRectF(10, 50, 50, 30), QStringLiteral("提示："), f15, SpecSheetColours::grey116);
    zTSLabel = addLabel(serviceView, QRectF(60, 55, W - 90, 20), QString(), Kit::systemFont(12), SpecSheetColours::systemRed);
    zTSLabel->setNumberOfLines(0);

    addOkButton(QRectF(30, next + 120, W - 60, 40), getOkButtonName());
    // Must follow addOkButton(), because it moves the button as well as the two texts. The frames
    // given above are only starting values.
    layoutService();
}

void SeaSelectGoods::layoutService()
{
    // The service and prompt texts take the lines they need; the band and the button follow.
    const double W = Kit::Screen::width();
    // The measuring width has to equal the labels' width of W - 90; otherwise the text would wrap
    // differently from what was measured and be cut off or leave a gap.
    const QSizeF bound(W - 90, 1000);
    const double serviceH = qMax(20.0, Kit::Label::textSize(BXLabel->text(), Kit::systemFont(12), bound).height());
    const double promptH = qMax(20.0, Kit::Label::textSize(zTSLabel->text(), Kit::systemFont(12), bound).height());
    BXLabel->setFrame(QRectF(60, 5, W - 90, serviceH));
    zTSLabel->setFrame(QRectF(60, serviceH + 20, W - 90, promptH));
    const QRectF band = serviceView->frame();
    // Two one-line texts of 20 each put the prompt at y 40 and make the band 70 high; the button
    // starts 20 below it.
    serviceView->setFrame(QRectF(band.x(), band.y(), W, serviceH + promptH + 30));
    okBtn->setFrame(QRectF(30, serviceView->frame().bottom() + 20, W - 60, 40));
    // The content is never shorter than the screen less 60, and grows when long texts push the
    // button further down.
    scrollView->setContentSize(QSizeF(W, qMax(Kit::Screen::height() - 60, okBtn->frame().bottom() + 20)));
}

void SeaSelectGoods::choiceChanged(int, ShareButton *)
{
    tipLabel->setHidden(true);
    priceChoice(getOkButtonName());
}

// Brings everything that depends on the chosen product up to date. When no product matches, the
// texts are emptied and empty values are passed on, so nothing of the previous choice stays on the
// sheet.
void SeaSelectGoods::applyPricedChoice()
{
    const auto product = MatchProduct();
    BXLabel->setText(product ? product->sales_service : QString());
    zTSLabel->setText(product ? product->prompt : QString());
    layoutService();
    // Has to be set before ValidTextField(), which ends in refreshAmounts(), where the tax is
    // worked out from it.
    rate_amount = SeaSelectRules::amountOf(product ? product->rate_price : QVariant());
    showGoldReturn(product ? product->gold_price : QVariant());
    showPricedState(*mpInfo, product, type);
    ValidTextField();
}

void SeaSelectGoods::refreshAmounts()
{
    // PLabel is made in addOtherView(); before that there are no amount labels to fill.
    if (!PLabel)
        return;
    const auto a = SeaSelectRules::amounts(selectPrice, rate_amount, count);
    PLabel->setText(BuyViewRules::unitPriceText(selectPrice));
    GoodsPrize->setText(SeaSelectRules::yuanText(a.goods));
    const QString tax = SeaSelectRules::yuanText(a.tax);
    const double W = Kit::Screen::width();
    // The tax label is placed from the right edge by its measured width, and the strike-out bar
    // and the tax-free badge follow it. With W 375, a tax text 40 wide starts at 325; a badge 70
    // wide then starts at 235 and ends at 305, leaving a gap of 20.
    const double taxW = Kit::Label::textSize(tax, Kit::systemFont(15), QSizeF(W, 20)).width();
    TaxAmountLab->setText(tax);
    TaxAmountLab->setFrame(QRectF(W - 10 - taxW, 80, taxW, 20));
    TaskOnLineView->setFrame(QRectF(W - 10 - taxW, 89, taxW, 2));
    const double freeW = Kit::Label::textSize(SeaSelectRules::kTaxFreeText, Kit::systemFont(15), QSizeF(W, 20)).width() + 10;
    FreeTaskLab->setFrame(QRectF(W - 10 - taxW - 20 - freeW, 80, freeW, 20));
    // The bar and the badge go together: both show when the tax is waived, with the struck-out
    // amount still readable, and both hide when it is charged.
    TaskOnLineView->setHidden(a.taxCharged);
    FreeTaskLab->setHidden(a.taxCharged);
    TaxMessageLab->setText(SeaSelectRules::rateNote(rate));
    ZLabel->setText(SeaSelectRules::yuanText(a.total));
}

QString SeaSelectGoods::getOkButtonName() const
{
    return BuyViewRules::modeTitle(type);
}

// Runs the quantity in the field through the rules and takes over what they return, so the field,
// its history and count always change together. It also runs after each priced choice, because the
// new product and price can change the outcome for an unchanged quantity.
void SeaSelectGoods::ValidTextField()
{
    // The field may not exist yet, in which case there is no quantity to check.
    if (!buyCountText)
        return;
    const auto check = SeaSelectRules::checkQuantity(buyCountText->text(), mutArray, count, MatchProduct(),
                                                     selectPrice, mpInfo->isXG());
    if (!check.toast.isEmpty())
        Kit::Toast::show(check.toast);
    mutArray = check.history;
    buyCountText->setText(check.fieldText);
    // count is stored before refreshAmounts(), which multiplies by it. The customs alert comes
    // last, when the sheet already shows the corrected figures.
    count = check.count;
    refreshAmounts();
    if (check.customsAlert)
        showCustomsAlert();
}

// The alert has no delegate, so pressing its button triggers nothing here; a caller that must not
// go on has to return by itself, as BtnClicked() does.
void SeaSelectGoods::showCustomsAlert()
{
    auto *alert = new Kit::AlertView(SeaSelectRules::kCustomsTitle, SeaSelectRules::kCustomsMessage, nullptr,
                                     QStringLiteral("确定"));
    alert->show();
}

void SeaSelectGoods::BtnClicked()
{
    // The guest logs in, then the confirm runs again from its first check.
    QPointer<SeaSelectGoods> self(this);
    if (LoginGate::ask(Kit::defaults().objectForKey(QStringLiteral("Sellerid")), this, [self] { self->BtnClicked(); }))
        return;
    // The results are handled in a fixed order, and the first one that applies ends the confirm: a
    // missing choice, then a message, then the customs limit. Nothing is bought unless all three
    // are clear.
    const auto check = SeaSelectRules::confirmCheck(*this, buyCountText ? buyCountText->text() : QString(), selectPrice);
    if (!check.choicePanel.isEmpty()) {
        ValidProperty();
        return;
    }
    if (!check.toast.isEmpty()) {
        Kit::Toast::show(check.toast);
        return;
    }
    if (check.customsAlert) {
        showCustomsAlert();
        return;
    }
    // Keeps the product of this confirm for buyNow(), which does nothing without it.
    productInfo = MatchProduct();
    // The check may settle on another quantity than the one held. Field and amounts are brought in
    // line before the limit is asked and the order is made, so the user sees the number that is
    // bought.
    if (check.count != count) {
        count = check.count;
        buyCountText->setText(QString::number(count));
        refreshAmounts();
    }
    // The first edition's ticket in every edition. The purchase-limit count is waited for, and
    // the user may leave the sheet meanwhile.
    const bool goesOn = passesLimitAndPocketMoney(*mpInfo, BuyViewRules::ticketImage(QStringLiteral("Tovima")));
    // self is tested first: after the wait the sheet may be gone, and then no member may be
    // touched.
    if (self && goesOn)
        buyGoods();
}

// Type 1 fills the cart and type 0 buys at once; any other type does nothing. Goods paid entirely
// with pocket money are refused for the cart but can still be bought directly.
void SeaSelectGoods::buyGoods()
{
    if (type == 1) {
        if (mpInfo->isAllCaswDough())
            Kit::Toast::show(QStringLiteral("全部私房钱购买商品无法加入购物车购买。"));
        else
            addToCart();
    } else if (type == 0) {
        buyNow();
    }
}

void SeaSelectGoods::addToCart()
{
    // The reply may come after the sheet has closed; the guarded pointer then turns null and no
    // delegate is told. The delegate is looked up at reply time, so one set or removed meanwhile
    // is respected.
    QPointer<SeaSelectGoods> self(this);
    addProductToCart(mpInfo->good_id, 2, [self] {
        if (auto *d = self ? self->delegate() : nullptr)
            d->searchGouWuChe();
    });
}

void SeaSelectGoods::buyNow()
{
    // The order line dereferences both records, so they must exist, and a quantity below 1 opens
    // no order.
    if (!productInfo || !putawayInfo || count < 1)
        return;
    // Packs goods, product, unit price, tax per piece, quantity and the chosen spec names into one
    // line; the order page receives it as a list with that single entry.
    auto group = SeaSelectRules::orderLine(*mpInfo, *putawayInfo, *productInfo, selectPrice, rate_amount, count,
                                           getSelectName());
    auto *order = new MySubmitOrderView(Kit::Screen::bounds(), { group }, 2);
    order->setIsFromGouWuChe(false);
    order->present(Singleton::getRootView());
}
