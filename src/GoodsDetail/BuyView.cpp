// The buy panel: construction, loading, the choice, the price lines and the quantity check.
// The confirm button's checks and the buying are in BuyViewActions.cpp.
#include "GoodsDetail/BuyView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyViewRules.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Network/SynchronousRequest.h"

namespace {

const QColor kBuyRed(255, 59, 48); // the system red: a chosen value
const QColor kBuyGrey116(116, 116, 116);
const QColor kBuyGrey130(130, 130, 130);
const QColor kBuyOrange(255, 61, 0);
const QColor kBuyGold(240, 182, 10);

SpecSheetView::Look buyLook()
{
    SpecSheetView::Look look;
    look.stock = kBuyGrey116;
    look.heading = kBuyGrey116;
    look.value = kBuyGrey130;
    look.chosen = kBuyRed;
    look.stepTitle = Qt::black;
    look.stepBorderColour = kBuyGrey130;
    look.disabledTitle = QColor(142, 142, 147);
    look.editHistory = true;
    return look;
}

Kit::Label *buyLabel(Kit::View *parent, const QRectF &frame, const QString &text, const QFont &font,
                     const QColor &color)
{
    auto *label = new Kit::Label(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}

Kit::View *buyRow(Kit::View *parent, double y, double height)
{
    auto *row = new Kit::View(QRectF(0, y, Kit::Screen::width(), height));
    row->setBackgroundColor(Qt::white);
    parent->addSubview(row);
    return row;
}

} // namespace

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
    addGoodsTags(*mpInfo, QStringLiteral("%1截止").arg(ShareMethod::stringFromString(mpInfo->zend_date)));
    if (type == 1)
        setTitleName(QStringLiteral("加入购物车"));
    else if (type == 0)
        setTitleName(QStringLiteral("购买"));
    addTipLabel();
}

void BuyView::setDelegate(BuyViewDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

BuyViewDelegate *BuyView::delegate() const
{
    // Held weakly: a delegate that is gone is no delegate.
    return m_delegateObject ? m_delegate : nullptr;
}

void BuyView::loadAndRefreshData()
{
    loadGoods(QStringLiteral("get_goodseller_info"), mpInfo->good_id);
}

void BuyView::takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info)
{
    if (!takeGoods(info))
        return; // the header only
    label2->setText(BuyViewRules::wholeNumber(putawayInfo->store_nums) < 1 ? QStringLiteral("已售罄")
                                                                            : QStringLiteral("有货"));
    // Bought counts first, so that the default choice checks the limit with them.
    if (mpInfo->isXG()) {
        QPointer<BuyView> self(this);
        fetchBoughtCounts();
        if (!self)
            return; // the panel went while the counts were asked for
    }
    addNor();
    // Without groups no row is built, so no row's default choice would price the goods.
    if (withoutGroups())
        takePrice(choicePrice());
}

void BuyView::fetchBoughtCounts()
{
    const ProductInfoList products = putawayInfo->products;
    for (const auto &product : products) {
        const auto answer = SynchronousRequest::run(
            this, 46, { { QStringLiteral("goodAction"), QStringLiteral("get_quota_num") },
                        { QStringLiteral("goodid"), mpInfo->good_id },
                        { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() },
                        { QStringLiteral("products_id"), product->productid },
                        { QStringLiteral("user_type"), 0 } });
        if (answer.status == SynchronousRequest::Status::Gone)
            return;
        product->buyCount = GoodsDetailBuyingRules::boughtCount(answer.reply()).value_or(0);
    }
}

void BuyView::addOtherView(double top)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const bool allPocket = mpInfo->isAllCaswDough();

    addQuantityRow(top, true);
    XGLabel = buyLabel(minusBtn->superview(), QRectF(210, 5, W - 220, 40), QString(), Kit::systemFont(13), kBuyRed);
    XGLabel->setHidden(true);

    // Prices.
    Kit::View *prices = buyRow(scrollView, top + 55, 80);
    PLabel = buyLabel(prices, QRectF(10, 10, W / 2, 20), QStringLiteral("单价：￥%1").arg(Money().toString()),
                      Kit::systemFont(15), Qt::black);
    goldLabel = buyLabel(prices, QRectF(10, 45, 36, 20), QStringLiteral("金票"), Kit::boldSystemFont(12), Qt::white);
    goldLabel->setBackgroundColor(kBuyGold);
    goldLabel->setTextAlignment(Qt::AlignCenter);
    goldBackLabel = buyLabel(prices, QRectF(46, 45, 80, 20), QString(), Kit::systemFont(12), kBuyGold);
    goldBackLabel->setBorderWidth(1);
    goldBackLabel->setBorderColor(kBuyGold);
    goldBackLabel->setTextAlignment(Qt::AlignCenter);
    buyLabel(prices, QRectF(W - 160, 10, 50, 20), QStringLiteral("总价："), Kit::systemFont(15), Qt::black);
    ZLabel = buyLabel(prices, QRectF(W - 110, 10, 100, 20), QStringLiteral("￥%1").arg(Money().toString()),
                      Kit::systemFont(15), kBuyRed);
    double next = top + 55 + 85;
    if (allPocket) {
        MyScoreLab = buyLabel(prices, QRectF(W - 20 - W / 4 - 80, 45, W / 4, 20), QStringLiteral("我的私房钱"),
                              Kit::boldSystemFont(13), Qt::white);
        MyScoreLab->setBackgroundColor(kBuyOrange);
        MyScoreLab->setTextAlignment(Qt::AlignCenter);
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        const auto balance = Money::fromVariant(seller ? seller->all_virtual_amount : QVariant()).value_or(Money());
        MyScoreStr = buyLabel(prices, QRectF(W - 100, 45, 90, 20), QStringLiteral("%1元").arg(balance.toString()),
                              Kit::systemFont(13), kBuyRed);
        MyScoreStr->setBorderWidth(1);
        MyScoreStr->setBorderColor(kBuyRed);
        MyScoreStr->setTextAlignment(Qt::AlignCenter);

        Kit::View *note = buyRow(scrollView, next, 50);
        buyLabel(note, QRectF(10, 0, 50, 50), QStringLiteral("说明："), Kit::systemFont(15), kBuyGrey116);
        auto *text = buyLabel(note, QRectF(60, 0, W - 70, 50),
                              QStringLiteral("当前商品价格为私房钱全额购买价格，不支持使用优惠劵、积分、红包、余额等其他方式支付"),
                              Kit::systemFont(12), kBuyRed);
        text->setNumberOfLines(0);
        next += 55;
    }

    // Service.
    Kit::View *service = buyRow(scrollView, next, 50);
    buyLabel(service, QRectF(10, 0, 50, 50), QStringLiteral("服务："), Kit::systemFont(15), kBuyGrey116);
    BXLabel = buyLabel(service, QRectF(60, 0, W - 70, 50), QString(), Kit::systemFont(12), kBuyRed);
    BXLabel->setNumberOfLines(0);
    next += 50;

    addOkButton(QRectF(30, next + 20, W - 60, 40), getOkButtonName());
    scrollView->setContentSize(QSizeF(W, qMax(H - 60 + 1, okBtn->frame().bottom() + 20)));
}

void BuyView::choiceChanged(int groupId, ShareButton *button)
{
    tipLabel->setHidden(true);
    if (groupId == BuyViewRules::kSalesChannelGroup) {
        versionString = button->title();
        versiont = button->m_tag + 1;
    }
    if (IsAllSelected()) {
        takePrice(choicePrice());
        return;
    }
    setOkButton(false, getOkButtonName());
    updatePriceLines();
}

void BuyView::takePrice(const std::optional<Money> &price)
{
    if (price) {
        selectPrice = *price;
        applyPricedChoice();
    } else {
        selectPrice = Money();
        setOkButton(false, QStringLiteral("没有该规格产品"));
    }
    updatePriceLines();
}

void BuyView::applyPricedChoice()
{
    const auto product = MatchProduct();
    BXLabel->setText(product ? product->sales_service : QString());
    showGoldReturn(product ? product->gold_price : QVariant());
    showPricedState(*mpInfo, product, type);
    ValidTextField();
}

void BuyView::updatePriceLines()
{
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
    if (selectPrice > Money())
        updatePriceLines();
}

void BuyView::ValidTextField()
{
    if (!buyCountText)
        return;
    const auto check = BuyViewRules::checkQuantity(buyCountText->text(), mutArray, count, MatchProduct(), mpInfo->isXG());
    if (!check.changed)
        return;
    if (!check.toast.isEmpty())
        Kit::Toast::show(check.toast);
    mutArray = check.history;
    buyCountText->setText(check.fieldText);
    count = check.count;
    updatePriceLines();
}
