/*
 * Runs the buy panel for points goods, on top of SpecSheetView, from the load to the order.
 * takeLoadedGoods() keeps the reply and has the panel built; a choice of spec values then goes
 * through takeChoice(), which stores the matched product in MianInfo, and refreshTotal() turns its
 * prices, the price kind and `count` into the total. A change of price kind or quantity reaches
 * the same total through ValidTextField(). BtnClicked() checks the quantity and the choice again,
 * and only then lets buy() hand over the order line.
 */
#include "Points/ScoreGoodsBuy.h"

#include "Checkout/Models/MyAllShopChatModel.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyViewRules.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/RadioButton.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"

namespace {

const QColor kPointsBuyRed(Qt::red);

SpecSheetView::Look pointsBuyLook()
{
    SpecSheetView::Look look;
    look.nameInset = 80;
    look.stockWidth = 60;
    look.stock = Qt::gray;
    look.heading = Qt::gray;
    look.headingTop = 5;
    look.headingHeight = 40;
    look.value = SpecSheetColours::grey130;
    look.chosen = kPointsBuyRed;
    look.stepTitle = Qt::gray;
    look.stepBorder = 1;
    look.stepBorderColour = Qt::gray;
    look.disabledTitle = Qt::gray;
    return look;
}

} // namespace

// `goods` is copied into mpInfo before it is moved into info. Members are initialised in the order
// of their declaration, so mpInfo must stay declared ahead of info, or it would receive an emptied
// pointer. Null goods give an empty name and picture.
ScoreGoodsBuy::ScoreGoodsBuy(const QRectF &frame, std::shared_ptr<ScrollGoodsModel> goods, int kind)
    : SpecSheetView(frame, goods ? goods->good_name : QString(), goods ? goods->img_url : QString(), pointsBuyLook())
    , mpInfo(goods)
    , info(std::move(goods))
    , type(kind)
{
    setTitleName(QStringLiteral("购买"));
    count = 1;
}

void ScoreGoodsBuy::loadAndRefreshData()
{
    loadGoods(QStringLiteral("get_integralgoods_spec"), mpInfo ? BuyViewRules::wholeNumber(mpInfo->good_id) : 0);
}

void ScoreGoodsBuy::takeLoadedGoods(const std::shared_ptr<PutawayInfo> &loaded)
{
    // A null reply is replaced by an empty object, so putawayInfo is set from here on; buy() reads
    // its name and picture without a test.
    const auto goods = loaded ? loaded : std::make_shared<PutawayInfo>();
    putawayInfo = goods;
    // Has to be set before addOtherView() runs, which sizes the points label by this text and
    // fills it only once.
    MyScoreStr = ScoreGoodsBuyRules::myScoreText(goods->integral_num);
    // The type is tested first, so takeGoods() is not called unless `show` is a map.
    if (goods->show.typeId() != QMetaType::QVariantMap || !takeGoods(goods))
        return; // the header only
    const bool inStock = productInfo && BuyViewRules::wholeNumber(productInfo->store_nums) > 0;
    label2->setText(inStock ? QStringLiteral("有货") : QStringLiteral("无货"));
    addNor();
    // Without groups no row is built, so no row's default choice would price the goods.
    if (withoutGroups())
        takeChoice();
}

// Stacks the blocks from `top` downwards; y moves by each block's height plus a gap of 5. With top
// = 200 the prices start at 255, the service text at 395, the total at 490 and the OK button at
// 550. The button ends at 590, which makes the content 610 high, or the screen height if that is
// more.
void ScoreGoodsBuy::addOtherView(double top)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();

    addQuantityRow(top, true);

    double y = top + 55;
    Kit::View *price = addBlock(scrollView, y, 135);
    addLabel(price, QRectF(10, 5, 50, 30), QStringLiteral("单价"), Kit::systemFont(15), Qt::gray);
    // The panel's address makes the name differ between panels that exist at the same time, so
    // their radio buttons do not share a group.
    const QString group = QStringLiteral("ScoreGoodsBuy-%1").arg(quintptr(this));
    auto radio = [this, price, &group](double ry, ScoreGoodsBuyRules::PriceKind kind) {
        auto *r = new Kit::RadioButton(group, QRectF(60, ry, Kit::Screen::width() - 70, 30));
        r->setImage(QStringLiteral("btn_unclc"));
        r->setImage(QStringLiteral("btn_clc"), Kit::ControlState::Selected);
        r->titleLabel()->setFont(Kit::boldSystemFont(13));
        r->setTitleColor(Qt::black);
        r->addTarget(this, [this, kind] { choosePriceKind(kind); }, Kit::ControlEvent::ValueChanged);
        price->addSubview(r);
        return r;
    };
    qrBtn1 = radio(5, ScoreGoodsBuyRules::PriceKind::PointsOnly);
    qrBtn2 = radio(35, ScoreGoodsBuyRules::PriceKind::PointsAndCash);
    qrBtn3 = radio(65, ScoreGoodsBuyRules::PriceKind::Cash);
    // Points only is the starting kind. Should this call raise ValueChanged, choosePriceKind()
    // would run before ZLabel is made below; refreshTotal() tests ZLabel for that reason among
    // others.
    qrBtn1->setChecked(true);
    auto *mine = addLabel(price, QRectF(10, 105, 60, 20), QStringLiteral("我的积分"), Kit::systemFont(12), Qt::white);
    mine->setBackgroundColor(SpecSheetColours::orange);
    mine->setTextAlignment(Qt::AlignCenter);
    // The text's own width plus 10 leaves 5 on either side of the centred text, inside the border.
    const double scoreWidth = Kit::Label::textSize(MyScoreStr, Kit::systemFont(12), QSizeF(1000, 20)).width() + 10;
    MyScoreLab = addLabel(price, QRectF(70, 105, scoreWidth, 20), MyScoreStr, Kit::systemFont(12), kPointsBuyRed);
    MyScoreLab->setBorderWidth(1);
    MyScoreLab->setBorderColor(kPointsBuyRed);
    MyScoreLab->setTextAlignment(Qt::AlignCenter);

    y += 140;
    Kit::View *service = addBlock(scrollView, y, 90);
    auto *heading = addLabel(service, QRectF(10, 5, 50, 80), QStringLiteral("服务：\n\n\n提示："),
                                   Kit::systemFont(13), Qt::gray);
    heading->setNumberOfLines(0);
    BXLabel = addLabel(service, QRectF(60, 5, W - 70, 80), QString(), Kit::systemFont(12), Qt::black);
    BXLabel->setNumberOfLines(0);

    y += 95;
    Kit::View *total = addBlock(scrollView, y, 50);
    addLabel(total, QRectF(10, 0, 50, 50), QStringLiteral("合计:"), Kit::systemFont(15), Qt::gray);
    ZLabel = addLabel(total, QRectF(60, 0, W - 70, 50), ScoreGoodsBuyRules::initialTotalText(),
                            Kit::systemFont(15), kPointsBuyRed);
    ZLabel->setNumberOfLines(2);

    addOkButton(QRectF(10, y + 50 + 10, W - 20, 40), getOkButtonName());
    const double bottom = okBtn->frame().bottom() + 20;
    scrollView->setContentSize(QSizeF(W, bottom > H ? bottom : H));
}

// Which group changed does not matter: takeChoice() reads the whole choice anew.
void ScoreGoodsBuy::choiceChanged(int, ShareButton *)
{
    takeChoice();
}

// Brings the panel in line with the chosen values. While a group is still open, OK is disabled
// under its usual title. Once all are chosen, okState() decides from whether the combination is
// known and whether a product matched, and a match also updates the service text, the three kind
// titles and the prices.
void ScoreGoodsBuy::takeChoice()
{
    if (IsAllSelected()) {
        // Without groups the product is the choice, whatever "price" holds.
        const bool known = withoutGroups() || priceDic.contains(getSelectID());
        const auto matched = known ? MatchProduct() : nullptr;
        if (matched) {
            MianInfo = matched;
            const QString service = matched->sales_service;
            Kit::AttributedText text;
            text.append(service, Kit::systemFont(12), SpecSheetColours::orange);
            text.append(ScoreGoodsBuyRules::serviceText(QString()), Kit::systemFont(12), Qt::black);
            BXLabel->setAttributedText(text);
            qrBtn1->setTitle(ScoreGoodsBuyRules::kindTitle(ScoreGoodsBuyRules::PriceKind::PointsOnly, *matched));
            qrBtn2->setTitle(ScoreGoodsBuyRules::kindTitle(ScoreGoodsBuyRules::PriceKind::PointsAndCash, *matched));
            qrBtn3->setTitle(ScoreGoodsBuyRules::kindTitle(ScoreGoodsBuyRules::PriceKind::Cash, *matched));
            // These copies serve panelPrices() while a quantity is being typed, whereas
            // refreshTotal() reads MianInfo. Both are set from the same product here; setting only
            // one would make the total jump when editing ends.
            zintegral = matched->zintegral;
            zintegral_money = matched->zintegral_money;
            zmoney_integral = matched->zmoney_integral;
            zmoney = matched->zmoney;
        }
        const auto state = ScoreGoodsBuyRules::okState(true, known, matched.get());
        setOkButton(state.enabled, state.title);
    } else {
        setOkButton(false, getOkButtonName());
    }
    refreshTotal();
}

// A type other than 0 gives the button an empty title.
QString ScoreGoodsBuy::getOkButtonName() const
{
    return type == 0 ? QStringLiteral("确定") : QString();
}

// Points only is also the answer as long as the radio buttons do not exist, since their pointers
// are null then.
ScoreGoodsBuyRules::PriceKind ScoreGoodsBuy::priceKind() const
{
    if (qrBtn2 && qrBtn2->isChecked())
        return ScoreGoodsBuyRules::PriceKind::PointsAndCash;
    if (qrBtn3 && qrBtn3->isChecked())
        return ScoreGoodsBuyRules::PriceKind::Cash;
    return ScoreGoodsBuyRules::PriceKind::PointsOnly;
}

void ScoreGoodsBuy::choosePriceKind(ScoreGoodsBuyRules::PriceKind kind)
{
    Kit::RadioButton *radio = kind == ScoreGoodsBuyRules::PriceKind::PointsOnly ? qrBtn1.data()
        : kind == ScoreGoodsBuyRules::PriceKind::PointsAndCash                  ? qrBtn2.data()
                                                                                : qrBtn3.data();
    // A call that comes from the radio button itself finds it checked already and does not check
    // it a second time. A call from code checks it here.
    if (radio && !radio->isChecked())
        radio->setChecked(true);
    ValidTextField();
}

// Wraps the four copied prices in a temporary product, so pricesOf() interprets them by the same
// rules as those of a matched one.
ScoreGoodsBuyRules::UnitPrices ScoreGoodsBuy::panelPrices() const
{
    ProductInfo copies;
    copies.zintegral = zintegral;
    copies.zintegral_money = zintegral_money;
    copies.zmoney_integral = zmoney_integral;
    copies.zmoney = zmoney;
    return ScoreGoodsBuyRules::pricesOf(&copies);
}

void ScoreGoodsBuy::refreshTotal()
{
    const auto kind = priceKind();
    // MianInfo is null until a product has matched, and pricesOf() is then given a null pointer.
    const auto prices = ScoreGoodsBuyRules::pricesOf(MianInfo.get());
    selectPrice = ScoreGoodsBuyRules::selectPrice(prices, kind);
    if (ZLabel)
        ZLabel->setText(ScoreGoodsBuyRules::totalText(ScoreGoodsBuyRules::totals(prices, kind, count)));
}

void ScoreGoodsBuy::quantityTyped()
{
    // selectPrice comes from the last refreshTotal(); unless it is above a default Money, the
    // total stays as it is. The flag for totalText() is false for points only and true for the
    // other two kinds.
    if (selectPrice > Money()) {
        const auto kind = priceKind();
        ZLabel->setText(ScoreGoodsBuyRules::totalText(ScoreGoodsBuyRules::totals(panelPrices(), kind, count),
                                                      kind != ScoreGoodsBuyRules::PriceKind::PointsOnly));
    }
}

// Takes the typed quantity over into `count`. An empty field or a 0 returns early, so `count` and
// the total keep their last values. 12 is taken as it stands; 1200 shows the notice and the field
// is set to kMaxQuantity.
void ScoreGoodsBuy::ValidTextField()
{
    if (!buyCountText)
        return;
    const QString text = buyCountText->text();
    if (text.isEmpty() || BuyViewRules::wholeNumber(text) == 0)
        return;
    if (BuyViewRules::wholeNumber(text) >= 1000) {
        Kit::Toast::show(QStringLiteral("单品购买不能超过999台"));
        buyCountText->setText(QString::number(BuyViewRules::kMaxQuantity));
    }
    // Read from the field again and not from `text`, which still holds the number as typed before
    // the limit was applied.
    count = BuyViewRules::wholeNumber(buyCountText->text());
    refreshTotal();
}

void ScoreGoodsBuy::BtnClicked()
{
    if (!buyCountText)
        return;
    buyCountText->resignFirstResponder(); // ends editing, which checks the field
    // Read only after editing has ended, so that it holds the quantity as ValidTextField() left it
    // and agrees with `count`.
    const QString field = buyCountText->text();
    if (field.isEmpty() || field == u"0") {
        Kit::Toast::show(ScoreGoodsBuyRules::refusalText(ScoreGoodsBuyRules::Refusal::NoQuantity));
        return;
    }
    if (!ValidProperty())
        return;
    // Matched afresh at the tap, so the order follows the choice as it stands now. The result can
    // be null, which is why refusal() gets the pointer and comes before buy().
    productInfo = MatchProduct();
    const auto refusal = ScoreGoodsBuyRules::refusal(field, true, productInfo.get(), count);
    if (refusal != ScoreGoodsBuyRules::Refusal::None) {
        Kit::Toast::show(ScoreGoodsBuyRules::refusalText(refusal));
        return;
    }
    buy();
}

// Call it only from the end of BtnClicked(): productInfo and putawayInfo are dereferenced without
// a test. The line takes the price kind and `count` as last checked, and an empty goods id if the
// panel was opened without goods.
void ScoreGoodsBuy::buy()
{
    auto line = ScoreGoodsBuyRules::orderLine(*productInfo, mpInfo ? mpInfo->good_id : QString(), putawayInfo->name,
                                              putawayInfo->img, getSelectName(), priceKind(), count);
    auto group = SpecSheetState::oneLineGroup(line, *productInfo);
    auto *order = new MySubmitOrderView(Kit::Screen::bounds(), { group }, 3);
    order->setIsFromGouWuChe(false);
    order->present(ShareMethod::getRootView());
}
