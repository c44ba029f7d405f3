#include "Points/ScoreGoodsBuy.h"

#include "Checkout/Models/MyAllShopChatModel.h"
#include "Checkout/MySubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyViewRules.h"
#include "GoodsDetail/SpecValueStrip.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/ProgressHUD.h"
#include "Kit/RadioButton.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TableViewCell.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

#include <QMouseEvent>
#include <QUrl>

namespace {

const QColor kPointsBuyGrey(130, 130, 130);
const QColor kPointsBuyRed(Qt::red);
const QColor kPointsBuyOrange(255, 61, 0);

Kit::Label *pointsBuyLabel(Kit::View *parent, const QRectF &frame, const QString &text, const QFont &font,
                           const QColor &color)
{
    auto *label = new Kit::Label(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}

Kit::View *pointsBuyBlock(Kit::View *parent, double y, double height)
{
    auto *block = new Kit::View(QRectF(0, y, Kit::Screen::width(), height));
    block->setBackgroundColor(Qt::white);
    parent->addSubview(block);
    return block;
}

} // namespace

ScoreGoodsBuy::ScoreGoodsBuy(const QRectF &frame, std::shared_ptr<ScrollGoodsModel> goods, int kind)
    : ShareView(frame, 1)
    , mpInfo(goods)
    , info(std::move(goods))
    , type(kind)
{
    setBackgroundColor(QColor(240, 240, 240));
    setIsBackBtn(true);
    setTitleName(QStringLiteral("购买"));
    count = 1;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    scrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60));
    scrollView->setBackgroundColor(QColor(240, 240, 240));
    scrollView->installEventFilter(this);
    addSubview(scrollView);

    Kit::View *header = pointsBuyBlock(scrollView, 0, 70);
    auto *picture = new Kit::ImageView(QRectF(5, 5, 60, 60));
    picture->setImageWithURL(QUrl(mpInfo ? mpInfo->img_url.trimmed() : QString()), QStringLiteral("ic_launcherback"));
    header->addSubview(picture);
    pointsBuyLabel(header, QRectF(70, 5, W - 80, 30), mpInfo ? mpInfo->good_name : QString(), Kit::systemFont(20),
                   Qt::black);
    label2 = pointsBuyLabel(header, QRectF(70, 42, 60, 20), QStringLiteral("有货"), Kit::systemFont(13), Qt::gray);
}

void ScoreGoodsBuy::tapGesturedDetected()
{
    if (buyCountText && buyCountText->isEditing())
        buyCountText->resignFirstResponder();
}

bool ScoreGoodsBuy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrollView && event->type() == QEvent::MouseButtonPress)
        tapGesturedDetected();
    return ShareView::eventFilter(watched, event);
}

void ScoreGoodsBuy::mousePressEvent(QMouseEvent *event)
{
    tapGesturedDetected();
    ShareView::mousePressEvent(event);
}

void ScoreGoodsBuy::loadAndRefreshData()
{
    auto *net = new X_Net(this);
    QPointer<ScoreGoodsBuy> self(this);
    net->completion = [self](const QVariant &data, bool succ, bool) {
        if (!self)
            return;
        if (!succ) {
            // The service client has shown the reply's message; the panel goes at once.
            self->hide();
            self->setParent(nullptr);
            self->deleteLater();
            return;
        }
        self->takeLoadedGoods(data.value<std::shared_ptr<PutawayInfo>>());
    };
    net->RequestData(46, { { QStringLiteral("goodAction"), QStringLiteral("get_integralgoods_spec") },
                           { QStringLiteral("goodid"), mpInfo ? BuyViewRules::wholeNumber(mpInfo->good_id) : 0 },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

void ScoreGoodsBuy::takeLoadedGoods(const std::shared_ptr<PutawayInfo> &loaded)
{
    putawayInfo = loaded ? loaded : std::make_shared<PutawayInfo>();
    MyScoreStr = ScoreGoodsBuyRules::myScoreText(putawayInfo->integral_num);
    if (ShareMethod::isEmpty(putawayInfo->show) || putawayInfo->show.typeId() != QMetaType::QVariantMap)
        return; // the header only
    priceDic = BuyViewRules::priceDic(putawayInfo->show);
    // Groups only for a goods with products: without one nothing can be chosen or bought.
    properties = BuyViewRules::properties(putawayInfo->show, putawayInfo->products);
    productInfo = putawayInfo->products.isEmpty() ? nullptr : putawayInfo->products.first();
    const bool inStock = productInfo && BuyViewRules::wholeNumber(productInfo->store_nums) > 0;
    label2->setText(inStock ? QStringLiteral("有货") : QStringLiteral("无货"));
    addNor();
}

void ScoreGoodsBuy::addNor()
{
    const double W = Kit::Screen::width();
    const double tableHeight = 50.0 * properties.size();
    propertyView = new Kit::TableView(QRectF(0, 75, W, tableHeight));
    propertyView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    propertyView->setScrollEnabled(false);
    propertyView->setRowHeight(50);
    propertyView->setBackgroundColor(Qt::white);
    scrollView->addSubview(propertyView);
    addOtherView(75 + tableHeight + 5);
    propertyView->setDataSource(this);
    propertyView->reloadData();
}

void ScoreGoodsBuy::addOtherView(double top)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();

    Kit::View *quantity = pointsBuyBlock(scrollView, top, 50);
    pointsBuyLabel(quantity, QRectF(10, 0, 50, 50), QStringLiteral("数量："), Kit::systemFont(15), Qt::gray);
    auto step = [this, quantity](const QRectF &frame, const QString &title, int tag) {
        auto *b = new Kit::Button(frame);
        b->setTitle(title);
        b->setTitleColor(Qt::gray);
        b->titleLabel()->setFont(Kit::boldSystemFont(20));
        b->setBorderWidth(1);
        b->setBorderColor(Qt::gray);
        b->setTag(tag);
        QPointer<Kit::Button> weak(b);
        b->addTarget(this, [this, weak] { BtnClicked(weak.data()); });
        quantity->addSubview(b);
    };
    step(QRectF(60, 5, 40, 40), QStringLiteral("-"), 10601);
    buyCountText = new Kit::TextField(QRectF(100, 5, 60, 40));
    buyCountText->setText(QStringLiteral("1"));
    buyCountText->setTextAlignment(Qt::AlignCenter);
    buyCountText->setKeyboardType(Kit::KeyboardType::NumberPad);
    buyCountText->setBorderWidth(1);
    buyCountText->setBorderColor(Qt::gray);
    buyCountText->setDelegate(this);
    quantity->addSubview(buyCountText);
    step(QRectF(160, 5, 40, 40), QStringLiteral("+"), 10602);

    double y = top + 55;
    Kit::View *price = pointsBuyBlock(scrollView, y, 135);
    pointsBuyLabel(price, QRectF(10, 5, 50, 30), QStringLiteral("单价"), Kit::systemFont(15), Qt::gray);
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
    qrBtn1->setChecked(true);
    auto *mine = pointsBuyLabel(price, QRectF(10, 105, 60, 20), QStringLiteral("我的积分"), Kit::systemFont(12), Qt::white);
    mine->setBackgroundColor(kPointsBuyOrange);
    mine->setTextAlignment(Qt::AlignCenter);
    const double scoreWidth = Kit::Label::textSize(MyScoreStr, Kit::systemFont(12), QSizeF(1000, 20)).width() + 10;
    MyScoreLab = pointsBuyLabel(price, QRectF(70, 105, scoreWidth, 20), MyScoreStr, Kit::systemFont(12), kPointsBuyRed);
    MyScoreLab->setBorderWidth(1);
    MyScoreLab->setBorderColor(kPointsBuyRed);
    MyScoreLab->setTextAlignment(Qt::AlignCenter);

    y += 140;
    Kit::View *service = pointsBuyBlock(scrollView, y, 90);
    auto *heading = pointsBuyLabel(service, QRectF(10, 5, 50, 80), QStringLiteral("服务：\n\n\n提示："),
                                   Kit::systemFont(13), Qt::gray);
    heading->setNumberOfLines(0);
    BXLabel = pointsBuyLabel(service, QRectF(60, 5, W - 70, 80), QString(), Kit::systemFont(12), Qt::black);
    BXLabel->setNumberOfLines(0);

    y += 95;
    Kit::View *total = pointsBuyBlock(scrollView, y, 50);
    pointsBuyLabel(total, QRectF(10, 0, 50, 50), QStringLiteral("合计:"), Kit::systemFont(15), Qt::gray);
    ZLabel = pointsBuyLabel(total, QRectF(60, 0, W - 70, 50), ScoreGoodsBuyRules::initialTotalText(),
                            Kit::systemFont(15), kPointsBuyRed);
    ZLabel->setNumberOfLines(2);

    okBtn = new Kit::Button(QRectF(10, y + 50 + 10, W - 20, 40));
    okBtn->setTag(10600);
    okBtn->titleLabel()->setFont(Kit::boldSystemFont(20));
    okBtn->setCornerRadius(10);
    okBtn->setClipsToBounds(true);
    okBtn->addTarget(this, [this] { BtnClicked(); });
    scrollView->addSubview(okBtn);
    setOkButton(false, getOkButtonName());
    const double bottom = okBtn->frame().bottom() + 20;
    scrollView->setContentSize(QSizeF(W, bottom > H ? bottom : H));
}

int ScoreGoodsBuy::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(properties.size());
}

Kit::TableViewCell *ScoreGoodsBuy::cellForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const int row = indexPath.row;
    auto *cell = new Kit::TableViewCell();
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    if (row < 0 || row >= properties.size())
        return cell;
    const auto &group = properties.at(row);
    propertiesBTN.insert(QString::number(group->speInfoId),
                         SpecValueStrip::fill(cell, *group, { 5, 40, QColor(Qt::gray), kPointsBuyGrey },
                                              [this](ShareButton *button) { RLBtnClicked(button); }));
    if (row == properties.size() - 1)
        defaultSelect();
    return cell;
}

void ScoreGoodsBuy::defaultSelect()
{
    for (const auto &group : std::as_const(properties)) {
        const auto buttons = propertiesBTN.value(QString::number(group->speInfoId));
        if (!buttons.isEmpty() && buttons.first())
            RLBtnClicked(buttons.first());
    }
}

void ScoreGoodsBuy::RLBtnClicked(ShareButton *button)
{
    if (!button)
        return;
    const int groupId = button->tag() - button->m_tag - BuyViewRules::kValueTagBase;
    for (const auto &other : propertiesBTN.value(QString::number(groupId))) {
        if (!other)
            continue;
        other->setSelected(false);
        other->setTitleColor(kPointsBuyGrey);
        other->setBorderColor(kPointsBuyGrey);
    }
    button->setSelected(true);
    button->setTitleColor(kPointsBuyRed);
    button->setBorderColor(kPointsBuyRed);

    if (IsAllSelected()) {
        const bool known = priceDic.contains(getSelectID());
        const auto matched = known ? MatchProduct() : nullptr;
        if (matched) {
            MianInfo = matched;
            const QString service = matched->sales_service;
            Kit::AttributedText text;
            text.append(service, Kit::systemFont(12), kPointsBuyOrange);
            text.append(ScoreGoodsBuyRules::serviceText(QString()), Kit::systemFont(12), Qt::black);
            BXLabel->setAttributedText(text);
            qrBtn1->setTitle(ScoreGoodsBuyRules::kindTitle(ScoreGoodsBuyRules::PriceKind::PointsOnly, *matched));
            qrBtn2->setTitle(ScoreGoodsBuyRules::kindTitle(ScoreGoodsBuyRules::PriceKind::PointsAndCash, *matched));
            qrBtn3->setTitle(ScoreGoodsBuyRules::kindTitle(ScoreGoodsBuyRules::PriceKind::Cash, *matched));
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

QList<int> ScoreGoodsBuy::chosenPositions() const
{
    QList<int> positions;
    for (const auto &group : properties) {
        int chosen = -1;
        for (const auto &button : propertiesBTN.value(QString::number(group->speInfoId))) {
            if (button && button->isSelected()) {
                chosen = button->m_tag;
                break;
            }
        }
        positions.append(chosen);
    }
    return positions;
}

QString ScoreGoodsBuy::getSelectID() const
{
    return BuyViewRules::selectionKey(chosenPositions());
}

bool ScoreGoodsBuy::IsAllSelected() const
{
    return ScoreGoodsBuyRules::isComplete(chosenPositions());
}

QString ScoreGoodsBuy::getSelectName() const
{
    QString names;
    const QList<int> positions = chosenPositions();
    for (int i = 0; i < properties.size(); ++i) {
        const int position = positions.value(i, -1);
        if (position >= 0 && position < properties.at(i)->value.size())
            names += properties.at(i)->value.at(position);
    }
    return names;
}

std::shared_ptr<ProductInfo> ScoreGoodsBuy::MatchProduct() const
{
    if (!putawayInfo)
        return nullptr;
    QHash<int, QString> chosen;
    const QList<int> positions = chosenPositions();
    for (int i = 0; i < properties.size(); ++i) {
        const int position = positions.value(i, -1);
        if (position >= 0 && position < properties.at(i)->value.size())
            chosen.insert(properties.at(i)->speInfoId, properties.at(i)->value.at(position));
    }
    return BuyViewRules::matchProduct(putawayInfo->products, chosen);
}

bool ScoreGoodsBuy::ValidProperty()
{
    const QList<int> positions = chosenPositions();
    for (int i = 0; i < properties.size(); ++i) {
        if (positions.value(i, -1) >= 0)
            continue;
        auto *hud = Kit::ProgressHUD::showHUDAddedTo(this, QStringLiteral("请先选择%1").arg(properties.at(i)->name));
        QPointer<Kit::ProgressHUD> weak(hud);
        Kit::Timer::singleShot(2000, hud, [weak] {
            if (weak)
                weak->hide();
        });
        return false;
    }
    return true;
}

QString ScoreGoodsBuy::getOkButtonName() const
{
    return type == 0 ? QStringLiteral("确定") : QString();
}

void ScoreGoodsBuy::setOkButton(bool enabled, const QString &title)
{
    if (!okBtn)
        return;
    okBtn->setEnabled(enabled);
    okBtn->setTitle(title);
    okBtn->setTitle(title, Kit::ControlState::Disabled);
    if (enabled) {
        okBtn->setTitleColor(Qt::white);
        okBtn->setBackgroundColor(kPointsBuyOrange);
        okBtn->setAlpha(1);
    } else {
        okBtn->setTitleColor(Qt::gray, Kit::ControlState::Disabled);
        okBtn->setBackgroundColor(QColor::fromRgbF(0.85, 0.85, 0.85));
        okBtn->setAlpha(0.9);
    }
}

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
    if (radio && !radio->isChecked())
        radio->setChecked(true);
    ValidTextField();
}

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
    const auto prices = ScoreGoodsBuyRules::pricesOf(MianInfo.get());
    selectPrice = ScoreGoodsBuyRules::selectPrice(prices, kind);
    if (ZLabel)
        ZLabel->setText(ScoreGoodsBuyRules::totalText(ScoreGoodsBuyRules::totals(prices, kind, count)));
}

bool ScoreGoodsBuy::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                                  const QString &replacement)
{
    if (textField != buyCountText)
        return true;
    switch (BuyViewRules::typing(textField->text(), location, length, replacement)) {
    case BuyViewRules::Typing::Refuse:
        return false;
    case BuyViewRules::Typing::Alert:
        ShareMethod::textFieldCheck(replacement, 0);
        return false;
    case BuyViewRules::Typing::Accept:
        break;
    }
    // The quantity is the text the edit leaves, wherever it was made.
    count = BuyViewRules::wholeNumber(BuyViewRules::edited(textField->text(), location, length, replacement));
    if (selectPrice > Money()) {
        const auto kind = priceKind();
        ZLabel->setText(ScoreGoodsBuyRules::totalText(ScoreGoodsBuyRules::totals(panelPrices(), kind, count),
                                                      kind != ScoreGoodsBuyRules::PriceKind::PointsOnly));
    }
    return true;
}

void ScoreGoodsBuy::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (textField == buyCountText)
        ValidTextField();
}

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
    count = BuyViewRules::wholeNumber(buyCountText->text());
    refreshTotal();
}

void ScoreGoodsBuy::BtnClicked(Kit::Button *button)
{
    if (!button || !buyCountText || !ValidProperty())
        return;
    count = BuyViewRules::stepped(count, button->tag() == 10602);
    buyCountText->setText(QString::number(count));
    ValidTextField();
}

void ScoreGoodsBuy::BtnClicked()
{
    if (!buyCountText)
        return;
    buyCountText->resignFirstResponder(); // ends editing, which checks the field
    const QString field = buyCountText->text();
    if (field.isEmpty() || field == u"0") {
        Kit::Toast::show(ScoreGoodsBuyRules::refusalText(ScoreGoodsBuyRules::Refusal::NoQuantity));
        return;
    }
    if (!ValidProperty())
        return;
    productInfo = MatchProduct();
    const auto refusal = ScoreGoodsBuyRules::refusal(field, true, productInfo.get(), count);
    if (refusal != ScoreGoodsBuyRules::Refusal::None) {
        Kit::Toast::show(ScoreGoodsBuyRules::refusalText(refusal));
        return;
    }
    buy();
}

void ScoreGoodsBuy::buy()
{
    auto line = ScoreGoodsBuyRules::orderLine(*productInfo, mpInfo ? mpInfo->good_id : QString(), putawayInfo->name,
                                              putawayInfo->img, getSelectName(), priceKind(), count);
    auto group = std::make_shared<MyAllShopChatModel>();
    group->ProductCartInfo = { line };
    group->PostageInfo = ScoreGoodsBuyRules::postageOf(*productInfo);
    auto *order = new MySubmitOrderView(Kit::Screen::bounds(), { group }, 3);
    order->setIsFromGouWuChe(false);
    order->present(ShareMethod::getRootView());
}
