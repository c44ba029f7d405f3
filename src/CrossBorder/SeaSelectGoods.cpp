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
#include "GoodsDetail/PurchaseLimitCheck.h"
#include "GoodsDetail/TuoTicketCard.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/SynchronousRequest.h"
#include "Network/X_Net.h"

namespace {

const QColor kSeaRed(255, 59, 48); // the system red: a chosen value
const QColor kSeaGrey116(116, 116, 116);
const QColor kSeaGrey130(130, 130, 130);
const QColor kSeaOrange(255, 61, 0);
const QColor kSeaGold(240, 182, 10);

SpecSheetView::Look seaLook()
{
    SpecSheetView::Look look;
    look.stock = kSeaGrey116;
    look.heading = kSeaGrey116;
    look.value = kSeaGrey130;
    look.chosen = kSeaRed;
    look.stepTitle = Qt::black;
    look.stepBorderColour = kSeaGrey130;
    look.disabledTitle = QColor(142, 142, 147);
    look.stepHistory = true;
    return look;
}

Kit::Label *seaLabel(Kit::View *parent, const QRectF &frame, const QString &text, const QFont &font,
                     const QColor &color)
{
    auto *label = new Kit::Label(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}

Kit::View *seaBand(Kit::View *parent, double y, double height)
{
    auto *band = new Kit::View(QRectF(0, y, Kit::Screen::width(), height));
    band->setBackgroundColor(Qt::white);
    parent->addSubview(band);
    return band;
}

} // namespace

SeaSelectGoods::SeaSelectGoods(const QRectF &frame, std::shared_ptr<PMInfo> info, int type)
    : SpecSheetView(frame, info ? info->good_name : QString(), info ? info->img_url : QString(), seaLook())
    , mpInfo(info ? std::move(info) : std::make_shared<PMInfo>())
    , type(type)
{
    addGoodsTags(*mpInfo, SeaSelectRules::endDateBox(mpInfo->zend_date));
    if (type == 0)
        setTitleName(QStringLiteral("购买"));
    else if (type == 1)
        setTitleName(QStringLiteral("加入购物车"));
    addTipLabel();
}

void SeaSelectGoods::setDelegate(SeaSelectDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

SeaSelectDelegate *SeaSelectGoods::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr; // held weakly
}

void SeaSelectGoods::loadAndRefreshData()
{
    loadGoods(QStringLiteral("get_goodseller_info"), mpInfo->good_id);
}

void SeaSelectGoods::takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info)
{
    if (!takeGoods(info))
        return; // the header only
    label2->setText(BuyViewRules::wholeNumber(putawayInfo->store_nums) < 1 ? QStringLiteral("已售罄")
                                                                            : QStringLiteral("有货"));
    rate = putawayInfo->rate;
    if (mpInfo->isXG()) {
        QPointer<SeaSelectGoods> self(this);
        fetchBoughtCounts();
        if (!self)
            return;
    }
    addNor();
    // Without groups no row is built, so no row's default choice would price the goods.
    if (withoutGroups())
        takePrice(choicePrice());
}

void SeaSelectGoods::fetchBoughtCounts()
{
    const ProductInfoList products = putawayInfo->products;
    for (const auto &product : products) {
        const auto answer = SynchronousRequest::run(
            this, 46, { { QStringLiteral("goodAction"), QStringLiteral("get_quota_num") },
                        { QStringLiteral("goods_id"), mpInfo->good_id },
                        { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                        { QStringLiteral("products_id"), product->productid },
                        { QStringLiteral("user_type"), 0 } });
        if (answer.status == SynchronousRequest::Status::Gone)
            return;
        product->buyCount = SeaSelectRules::loadedBoughtCount(answer.reply());
    }
}

void SeaSelectGoods::addOtherView(double top)
{
    const double W = Kit::Screen::width();
    const QFont f15 = Kit::systemFont(15);

    addQuantityRow(top, false);
    XGLabel = seaLabel(minusBtn->superview(), QRectF(210, 5, W - 220, 40), QString(), Kit::systemFont(13), kSeaRed);
    XGLabel->setHidden(true);

    const bool allPocket = mpInfo->isAllCaswDough();
    Kit::View *amounts = seaBand(scrollView, top + 55, allPocket ? 215 : 185);
    PLabel = seaLabel(amounts, QRectF(10, 10, W / 2, 20), BuyViewRules::unitPriceText(Money()), f15, Qt::black);
    goldLabel = seaLabel(amounts, QRectF(W - 130, 10, 36, 20), QStringLiteral("金票"), Kit::boldSystemFont(12), Qt::white);
    goldLabel->setBackgroundColor(kSeaGold);
    goldLabel->setTextAlignment(Qt::AlignCenter);
    goldBackLabel = seaLabel(amounts, QRectF(W - 94, 10, 84, 20), QString(), Kit::systemFont(12), kSeaGold);
    goldBackLabel->setBorderWidth(1);
    goldBackLabel->setBorderColor(kSeaGold);
    goldBackLabel->setTextAlignment(Qt::AlignCenter);
    auto line = [amounts, W](double y) {
        auto *l = new Kit::View(QRectF(10, y, W - 20, 0.5));
        l->setBackgroundColor(QColor(220, 220, 220));
        amounts->addSubview(l);
    };
    line(40);
    seaLabel(amounts, QRectF(10, 50, 90, 20), QStringLiteral("商品总额："), f15, Qt::black);
    GoodsPrize = seaLabel(amounts, QRectF(W / 2, 50, W / 2 - 10, 20), SeaSelectRules::yuanText(Money()), f15, Qt::black);
    GoodsPrize->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    seaLabel(amounts, QRectF(10, 80, 60, 20), QStringLiteral("税费："), f15, Qt::black);
    TaxAmountLab = seaLabel(amounts, QRectF(W - 110, 80, 100, 20),
                            QStringLiteral("税费：") + SeaSelectRules::yuanText(Money()), f15, Qt::black);
    TaskOnLineView = new Kit::View(QRectF(W - 110, 89, 100, 2));
    TaskOnLineView->setBackgroundColor(Qt::black);
    TaskOnLineView->setHidden(true);
    amounts->addSubview(TaskOnLineView);
    FreeTaskLab = seaLabel(amounts, QRectF(W - 240, 80, 110, 20), SeaSelectRules::kTaxFreeText, f15, Qt::white);
    FreeTaskLab->setBackgroundColor(kSeaRed);
    FreeTaskLab->setTextAlignment(Qt::AlignCenter);
    FreeTaskLab->setHidden(true);
    TaxMessageLab = seaLabel(amounts, QRectF(10, 105, W - 20, 20), SeaSelectRules::rateNote(rate),
                             Kit::systemFont(12), kSeaGrey116);
    line(135);
    seaLabel(amounts, QRectF(10, 150, 60, 20), QStringLiteral("合计："), f15, kSeaRed);
    ZLabel = seaLabel(amounts, QRectF(W / 2, 150, W / 2 - 10, 20),
                      QStringLiteral("合计：") + SeaSelectRules::yuanText(Money()), f15, kSeaRed);
    ZLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    double next = top + 55 + amounts->frame().height() + 5;
    if (allPocket) {
        auto *mine = seaLabel(amounts, QRectF(10, 185, 80, 20), QStringLiteral("我的私房钱"), Kit::boldSystemFont(13),
                              Qt::white);
        mine->setBackgroundColor(kSeaOrange);
        mine->setTextAlignment(Qt::AlignCenter);
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        const Money balance = SeaSelectRules::amountOf(seller ? seller->all_virtual_amount : QVariant());
        MyScoreLab = seaLabel(amounts, QRectF(95, 185, 100, 20), QStringLiteral("%1元").arg(balance.toString()),
                              Kit::systemFont(13), kSeaRed);
        MyScoreLab->setBorderWidth(1);
        MyScoreLab->setBorderColor(kSeaRed);
        MyScoreLab->setTextAlignment(Qt::AlignCenter);
        Kit::View *note = seaBand(scrollView, next, 50);
        seaLabel(note, QRectF(10, 0, 50, 50), QStringLiteral("说明："), f15, kSeaGrey116);
        auto *text = seaLabel(note, QRectF(60, 0, W - 70, 50),
                              QStringLiteral("当前商品价格为私房钱全额购买价格，不支持使用优惠劵、积分、红包、余额等其他方式支付"),
                              Kit::systemFont(12), kSeaRed);
        text->setNumberOfLines(0);
        next += 55;
    }

    serviceView = seaBand(scrollView, next, 100);
    seaLabel(serviceView, QRectF(10, 0, 50, 30), QStringLiteral("服务："), f15, kSeaGrey116);
    BXLabel = seaLabel(serviceView, QRectF(60, 5, W - 90, 20), QString(), Kit::systemFont(12), kSeaRed);
    BXLabel->setNumberOfLines(0);
    seaLabel(serviceView, QRectF(10, 50, 50, 30), QStringLiteral("提示："), f15, kSeaGrey116);
    zTSLabel = seaLabel(serviceView, QRectF(60, 55, W - 90, 20), QString(), Kit::systemFont(12), kSeaRed);
    zTSLabel->setNumberOfLines(0);

    addOkButton(QRectF(30, next + 120, W - 60, 40), getOkButtonName());
    layoutService();
}

void SeaSelectGoods::layoutService()
{
    // The service and prompt texts take the lines they need; the band and the button follow.
    const double W = Kit::Screen::width();
    const QSizeF bound(W - 90, 1000);
    const double serviceH = qMax(20.0, Kit::Label::textSize(BXLabel->text(), Kit::systemFont(12), bound).height());
    const double promptH = qMax(20.0, Kit::Label::textSize(zTSLabel->text(), Kit::systemFont(12), bound).height());
    BXLabel->setFrame(QRectF(60, 5, W - 90, serviceH));
    zTSLabel->setFrame(QRectF(60, serviceH + 20, W - 90, promptH));
    const QRectF band = serviceView->frame();
    serviceView->setFrame(QRectF(band.x(), band.y(), W, serviceH + promptH + 30));
    okBtn->setFrame(QRectF(30, serviceView->frame().bottom() + 20, W - 60, 40));
    scrollView->setContentSize(QSizeF(W, qMax(Kit::Screen::height() - 60, okBtn->frame().bottom() + 20)));
}

void SeaSelectGoods::choiceChanged(int, ShareButton *)
{
    tipLabel->setHidden(true);
    if (IsAllSelected()) {
        takePrice(choicePrice());
        return;
    }
    setOkButton(false, getOkButtonName());
    updateAmounts();
}

void SeaSelectGoods::takePrice(const std::optional<Money> &price)
{
    if (price) {
        selectPrice = *price;
        applyPricedChoice();
    } else {
        selectPrice = Money();
        setOkButton(false, QStringLiteral("没有该规格产品"));
    }
    updateAmounts();
}

void SeaSelectGoods::applyPricedChoice()
{
    const auto product = MatchProduct();
    BXLabel->setText(product ? product->sales_service : QString());
    zTSLabel->setText(product ? product->prompt : QString());
    layoutService();
    rate_amount = SeaSelectRules::amountOf(product ? product->rate_price : QVariant());
    showGoldReturn(product ? product->gold_price : QVariant());
    showPricedState(*mpInfo, product, type);
    ValidTextField();
}

void SeaSelectGoods::updateAmounts()
{
    if (!PLabel)
        return;
    const auto a = SeaSelectRules::amounts(selectPrice, rate_amount, count);
    PLabel->setText(BuyViewRules::unitPriceText(selectPrice));
    GoodsPrize->setText(SeaSelectRules::yuanText(a.goods));
    const QString tax = SeaSelectRules::yuanText(a.tax);
    const double W = Kit::Screen::width();
    const double taxW = Kit::Label::textSize(tax, Kit::systemFont(15), QSizeF(W, 20)).width();
    TaxAmountLab->setText(tax);
    TaxAmountLab->setFrame(QRectF(W - 10 - taxW, 80, taxW, 20));
    TaskOnLineView->setFrame(QRectF(W - 10 - taxW, 89, taxW, 2));
    const double freeW = Kit::Label::textSize(SeaSelectRules::kTaxFreeText, Kit::systemFont(15), QSizeF(W, 20)).width() + 10;
    FreeTaskLab->setFrame(QRectF(W - 10 - taxW - 20 - freeW, 80, freeW, 20));
    TaskOnLineView->setHidden(a.taxCharged);
    FreeTaskLab->setHidden(a.taxCharged);
    TaxMessageLab->setText(SeaSelectRules::rateNote(rate));
    ZLabel->setText(SeaSelectRules::yuanText(a.total));
}

QString SeaSelectGoods::getOkButtonName() const
{
    return BuyViewRules::modeTitle(type);
}

void SeaSelectGoods::ValidTextField()
{
    if (!buyCountText)
        return;
    const auto check = SeaSelectRules::checkQuantity(buyCountText->text(), mutArray, count, MatchProduct(),
                                                     selectPrice, mpInfo->isXG());
    if (!check.toast.isEmpty())
        Kit::Toast::show(check.toast);
    mutArray = check.history;
    buyCountText->setText(check.fieldText);
    count = check.count;
    updateAmounts();
    if (check.customsAlert)
        showCustomsAlert();
}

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
    const QString missing = firstUnchosen().value_or(QString());
    const auto check = SeaSelectRules::confirmCheck(buyCountText ? buyCountText->text() : QString(), missing,
                                                    MatchProduct(), count, mutArray, selectPrice);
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
    productInfo = MatchProduct();
    if (check.count != count) {
        count = check.count;
        buyCountText->setText(QString::number(count));
        updateAmounts();
    }
    if (mpInfo->isXG() && BuyViewRules::insideLimitWindow(*mpInfo, Kit::Clock::now())) {
        // A second press while asking, or the sheet gone meanwhile, stops here too.
        if (!PurchaseLimitCheck::passes(this, mpInfo->good_id, productInfo->productid, count, productInfo->xgnum))
            return;
    }
    if (mpInfo->isAllCaswDough()) {
        const auto &seller = Singleton::shareInstance()->sellerInfo;
        if (BuyViewRules::pocketMoneyEnough(selectPrice, count, seller ? seller->all_virtual_amount : QVariant()))
            ShowTuoTicketView();
        else
            Kit::Toast::show(QStringLiteral("私房钱不足"));
        return;
    }
    buyGoods();
}

void SeaSelectGoods::ShowTuoTicketView()
{
    // The first edition's ticket in every edition.
    if (!AllUseCaushView)
        AllUseCaushView = TuoTicketCard::forHost(this, 60, BuyViewRules::ticketImage(QStringLiteral("Tovima")));
    AllUseCaushView->showOn(this);
}

void SeaSelectGoods::AllUseCaushViewRemove()
{
    if (AllUseCaushView)
        AllUseCaushView->dismiss();
}

void SeaSelectGoods::BuyGoodsFormTuoPiao()
{
    QPointer<SeaSelectGoods> self(this);
    TuoTicketCard::claim(AllUseCaushView, this, [self] {
        if (self)
            self->buyGoods();
    });
}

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
    if (!productInfo)
        return;
    auto *net = new X_Net(this);
    QPointer<SeaSelectGoods> self(this);
    net->completion = [self](const QVariant &data, bool, bool) {
        if (!self || ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
            return;
        const QString message = data.toMap().value(QStringLiteral("Message")).toString();
        if (message != u"成功") {
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        Kit::Toast::show(QStringLiteral("加入购物车成功"));
        if (auto *d = self->delegate())
            d->searchGouWuChe();
        self->back();
    };
    net->RequestData(7, { { QStringLiteral("orderAction"), QStringLiteral("addcart_info") },
                          { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                          { QStringLiteral("products_id"), productInfo->productid },
                          { QStringLiteral("goods_id"), mpInfo->good_id },
                          { QStringLiteral("goods_nums"), count },
                          { QStringLiteral("vendor_id"), 2 } });
}

void SeaSelectGoods::buyNow()
{
    if (!productInfo || !putawayInfo || count < 1)
        return;
    auto group = SeaSelectRules::orderLine(*mpInfo, *putawayInfo, *productInfo, selectPrice, rate_amount, count,
                                           getSelectName());
    auto *order = new MySubmitOrderView(Kit::Screen::bounds(), { group }, 2);
    order->setIsFromGouWuChe(false);
    order->present(Singleton::getRootView());
}
