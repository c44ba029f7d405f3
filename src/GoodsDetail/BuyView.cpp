// The buy panel: construction, loading, the choice, the price lines and the quantity check.
// The confirm button's checks and the buying are in BuyViewActions.cpp.
#include "GoodsDetail/BuyView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyViewRules.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"

namespace {

SpecSheetView::Look buyLook()
{
    SpecSheetView::Look look = SpecSheetView::panelLook();
    look.editHistory = true;
    return look;
}

} // namespace

// The base is built first and reads info, and mpInfo copies it before Info takes it by move, so
// the order of the initialisers matters. With a null info mpInfo becomes an empty summary while
// Info stays null: the panel's own code can use mpInfo without a check, but Info has to be tested.
BuyView::BuyView(const QRectF &frame, std::shared_ptr<PMInfo> info, int type)
    : SpecSheetView(frame, info ? info->good_name : QString(), info ? info->img_url : QString(), buyLook())
    , mpInfo(info ? info : std::make_shared<PMInfo>())
    , Info(std::move(info))
    , type(type)
    , Type(type)
{
    IsHaveTuoPiao = false;
    count = 1;
    versiont = 1;
    addPanelTop(*mpInfo, QStringLiteral("%1截止").arg(ShareMethod::stringFromString(mpInfo->zend_date)), type);
}

void BuyView::loadAndRefreshData()
{
    // Only asks for the goods; the groups, rows and default choice appear once the reply reaches
    // takeLoadedGoods.
    loadGoods(QStringLiteral("get_goodseller_info"), mpInfo->good_id);
}

void BuyView::takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info)
{
    takePricedGoods(info, *mpInfo, { QStringLiteral("goodid"), QStringLiteral("seller_id") }, getOkButtonName());
}

// Builds the rows below the spec groups from top downwards, with next carrying the y position of
// the following block. Rows that only some goods have move everything after them, so later blocks
// must be placed from next and not from top.
void BuyView::addOtherView(double top)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const bool allPocket = mpInfo->isAllCaswDough();

    addQuantityRow(top, true);
    // The limit line sits in the quantity row beside the buttons, so addQuantityRow has to run
    // first: it is what gives minusBtn a superview.
    XGLabel = addLabel(minusBtn->superview(), QRectF(210, 5, W - 220, 40), QString(), Kit::systemFont(13), SpecSheetColours::systemRed);
    XGLabel->setHidden(true);

    // Prices.
    Kit::View *prices = addBlock(scrollView, top + 55, 80);
    PLabel = addLabel(prices, QRectF(10, 10, W / 2, 20), QStringLiteral("单价：￥%1").arg(Money().toString()),
                      Kit::systemFont(15), Qt::black);
    goldLabel = addLabel(prices, QRectF(10, 45, 36, 20), QStringLiteral("金票"), Kit::boldSystemFont(12), Qt::white);
    goldLabel->setBackgroundColor(SpecSheetColours::gold);
    goldLabel->setTextAlignment(Qt::AlignCenter);
    goldBackLabel = addLabel(prices, QRectF(46, 45, 80, 20), QString(), Kit::systemFont(12), SpecSheetColours::gold);
    goldBackLabel->setBorderWidth(1);
    goldBackLabel->setBorderColor(SpecSheetColours::gold);
    goldBackLabel->setTextAlignment(Qt::AlignCenter);
    addLabel(prices, QRectF(W - 160, 10, 50, 20), QStringLiteral("总价："), Kit::systemFont(15), Qt::black);
    ZLabel = addLabel(prices, QRectF(W - 110, 10, 100, 20), QStringLiteral("￥%1").arg(Money().toString()),
                      Kit::systemFont(15), SpecSheetColours::systemRed);
    // The price block starts at top + 55 and is 80 high, so 85 leaves a gap of 5. With top = 200
    // the next block starts at 340, or at 395 when the pocket-money note (50 plus 5) comes in
    // between.
    double next = top + 55 + 85;
    if (allPocket) {
        MyScoreLab = addLabel(prices, QRectF(W - 20 - W / 4 - 80, 45, W / 4, 20), QStringLiteral("我的私房钱"),
                              Kit::boldSystemFont(13), Qt::white);
        MyScoreLab->setBackgroundColor(SpecSheetColours::orange);
        MyScoreLab->setTextAlignment(Qt::AlignCenter);
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        // A missing seller or a balance that is no amount is shown as zero.
        const auto balance = Money::fromVariant(seller ? seller->all_virtual_amount : QVariant()).value_or(Money());
        MyScoreStr = addLabel(prices, QRectF(W - 100, 45, 90, 20), QStringLiteral("%1元").arg(balance.toString()),
                              Kit::systemFont(13), SpecSheetColours::systemRed);
        MyScoreStr->setBorderWidth(1);
        MyScoreStr->setBorderColor(SpecSheetColours::systemRed);
        MyScoreStr->setTextAlignment(Qt::AlignCenter);

        Kit::View *note = addBlock(scrollView, next, 50);
        addLabel(note, QRectF(10, 0, 50, 50), QStringLiteral("说明："), Kit::systemFont(15), SpecSheetColours::grey116);
        auto *text = addLabel(note, QRectF(60, 0, W - 70, 50),
                              QStringLiteral("当前商品价格为私房钱全额购买价格，不支持使用优惠劵、积分、红包、余额等其他方式支付"),
                              Kit::systemFont(12), SpecSheetColours::systemRed);
        text->setNumberOfLines(0);
        next += 55;
    }

    // Service.
    Kit::View *service = addBlock(scrollView, next, 50);
    addLabel(service, QRectF(10, 0, 50, 50), QStringLiteral("服务："), Kit::systemFont(15), SpecSheetColours::grey116);
    BXLabel = addLabel(service, QRectF(60, 0, W - 70, 50), QString(), Kit::systemFont(12), SpecSheetColours::systemRed);
    BXLabel->setNumberOfLines(0);
    next += 50;

    addOkButton(QRectF(30, next + 20, W - 60, 40), getOkButtonName());
    // The content is at least H - 59 high even when the rows are short, and otherwise ends 20
    // below the confirm button. It needs okBtn, so it comes after addOkButton.
    scrollView->setContentSize(QSizeF(W, qMax(H - 60 + 1, okBtn->frame().bottom() + 20)));
}

void BuyView::choiceChanged(int groupId, ShareButton *button)
{
    tipLabel->setHidden(true);
    // Only the sales-channel group sets the version. Its title is kept because addToCart later
    // derives the vendor id from it; versiont is the button's tag plus one.
    if (groupId == BuyViewRules::kSalesChannelGroup) {
        versionString = button->title();
        versiont = button->m_tag + 1;
    }
    // Runs for every group, since a change in one of them can lead to another price and another
    // product.
    priceChoice(getOkButtonName());
}

// Brings the panel in line with the product of the current choice. MatchProduct may give null, in
// which case the service text is emptied and the gold return gets no value, so nothing of the
// previous product stays on show.
void BuyView::applyPricedChoice()
{
    const auto product = MatchProduct();
    BXLabel->setText(product ? product->sales_service : QString());
    showGoldReturn(product ? product->gold_price : QVariant());
    showPricedState(*mpInfo, product, type);
    // Comes last because the new product may have less stock or a lower limit than the one before:
    // a quantity that was fine until now may have to change, and the amounts with it.
    ValidTextField();
}

void BuyView::refreshAmounts()
{
    // Both labels are made in addOtherView, so either may still be absent when amounts are
    // refreshed.
    if (PLabel)
        PLabel->setText(BuyViewRules::unitPriceText(selectPrice));
    if (ZLabel)
        ZLabel->setText(BuyViewRules::totalText(selectPrice, count));
}

QString BuyView::getOkButtonName() const
{
    return BuyViewRules::modeTitle(type);
}

void BuyView::quantityTyped()
{
    // Without a price above zero there is no total to follow the typing, and the lines keep what
    // they show.
    if (selectPrice > Money())
        refreshAmounts();
}

// Checks the field's text against the product chosen now, not the one kept in productInfo at
// confirmation. When the check reports no change, the field, count and history are left untouched.
void BuyView::ValidTextField()
{
    if (!buyCountText)
        return;
    const auto check = BuyViewRules::checkQuantity(buyCountText->text(), mutArray, count, MatchProduct(), mpInfo->isXG());
    if (!check.changed)
        return;
    if (!check.toast.isEmpty())
        Kit::Toast::show(check.toast);
    // History, field text and count come from one check and are stored together; the amounts are
    // refreshed after count is set because the total is computed from it.
    mutArray = check.history;
    buyCountText->setText(check.fieldText);
    count = check.count;
    refreshAmounts();
}
