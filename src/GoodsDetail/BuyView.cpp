// The buy panel: construction, loading, the spec rows, the choice, the price lines and the
// quantity field. The confirm button's checks and the buying are in BuyViewActions.cpp.
#include "GoodsDetail/BuyView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyViewRules.h"
#include "GoodsDetail/SpecButtonChoice.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "GoodsDetail/SpecValueStrip.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/ProgressHUD.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TableViewCell.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/SynchronousRequest.h"
#include "Network/X_Net.h"

#include <QMouseEvent>

namespace {

const QColor kBuyRed(255, 59, 48); // the system red: a chosen value
const QColor kBuyGrey116(116, 116, 116);
const QColor kBuyGrey130(130, 130, 130);
const QColor kBuyOrange(255, 61, 0);
const QColor kBuyBlue(0, 147, 252);
const QColor kBuyGold(240, 182, 10);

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

Kit::Label *buyTag(Kit::View *parent, const QRectF &frame, const QString &text, const QColor &back)
{
    auto *tag = buyLabel(parent, frame, text, Kit::systemFont(10), Qt::white);
    tag->setBackgroundColor(back);
    tag->setTextAlignment(Qt::AlignCenter);
    return tag;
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
    : ShareView(frame, 1)
    , mpInfo(info)
    , Info(std::move(info))
    , type(type)
    , Type(type)
{
    IsHaveTuoPiao = false;
    setBackgroundColor(QColor(240, 240, 240));
    setIsBackBtn(true);
    count = 1;
    versiont = 1;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    scrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60));
    scrollView->setBackgroundColor(QColor(240, 240, 240));
    scrollView->installEventFilter(this);
    addSubview(scrollView);

    // Header: picture, name, stock line and the goods' tags.
    topView = new Kit::View(QRectF(0, 0, W, 70));
    topView->setBackgroundColor(Qt::white);
    scrollView->addSubview(topView);
    auto *picture = new Kit::ImageView(QRectF(5, 5, 60, 60));
    picture->setImageWithURL(QUrl(mpInfo ? mpInfo->img_url : QString()), QStringLiteral("ic_launcherback"));
    topView->addSubview(picture);
    buyLabel(topView, QRectF(70, 5, W - 100, 30), mpInfo ? mpInfo->good_name : QString(),
             Kit::systemFont(20), Qt::black);
    label2 = buyLabel(topView, QRectF(70, 42, 40, 20), QStringLiteral("有货"), Kit::systemFont(13), kBuyGrey116);
    double right = 115;
    bool tagged = false;
    if (mpInfo && (mpInfo->ISSpecialPrice() || mpInfo->isCX())) {
        const bool special = mpInfo->ISSpecialPrice();
        const QColor colour = special ? kBuyOrange : kBuyBlue;
        buyTag(topView, QRectF(right, 44.5, 30, 15), special ? QStringLiteral("特价") : QStringLiteral("促销"), colour);
        auto *until = buyLabel(topView, QRectF(right + 30, 44.5, 60, 15),
                               QStringLiteral("%1截止").arg(ShareMethod::stringFromString(mpInfo->zend_date)),
                               Kit::boldSystemFont(10), colour);
        until->setTextAlignment(Qt::AlignCenter);
        until->setBorderWidth(1);
        until->setBorderColor(colour);
        tagged = true;
    }
    if (mpInfo && (mpInfo->isCaswDough() || mpInfo->isAllCaswDough()))
        buyTag(topView, QRectF(tagged ? right + 95 : right, 44.5, 20, 15), QStringLiteral("私"), kBuyOrange);

    if (type == 1)
        setTitleName(QStringLiteral("加入购物车"));
    else if (type == 0)
        setTitleName(QStringLiteral("购买"));

    tipLabel = new Kit::Label(QRectF(30, H - 140, W - 60, 30));
    tipLabel->setBackgroundColor(kBuyRed);
    tipLabel->setTextColor(Qt::white);
    tipLabel->setFont(Kit::systemFont(14));
    tipLabel->setTextAlignment(Qt::AlignCenter);
    tipLabel->setCornerRadius(5);
    tipLabel->setClipsToBounds(true);
    tipLabel->setHidden(true);
    addSubview(tipLabel);
}

void BuyView::tapGesturedDetected()
{
    if (buyCountText && buyCountText->isEditing())
        buyCountText->resignFirstResponder();
}

bool BuyView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrollView && event->type() == QEvent::MouseButtonPress)
        tapGesturedDetected();
    return ShareView::eventFilter(watched, event);
}

void BuyView::mousePressEvent(QMouseEvent *event)
{
    tapGesturedDetected();
    ShareView::mousePressEvent(event);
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
    loadRequested = true;
    auto *net = new X_Net(this);
    QPointer<BuyView> self(this);
    net->completion = [self](const QVariant &data, bool succ, bool) {
        if (!self)
            return;
        if (!succ) {
            // The service client has shown the reply's message; the panel goes.
            self->hide();
            self->setParent(nullptr);
            self->deleteLater();
            return;
        }
        self->takeLoadedGoods(data.value<std::shared_ptr<PutawayInfo>>());
    };
    net->RequestData(46, { { QStringLiteral("goodAction"), QStringLiteral("get_goodseller_info") },
                           { QStringLiteral("goodid"), mpInfo ? mpInfo->good_id : 0 },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

void BuyView::takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info)
{
    putawayInfo = info ? info : std::make_shared<PutawayInfo>();
    if (ShareMethod::isEmpty(putawayInfo->show))
        return; // the header only
    priceDic = BuyViewRules::priceDic(putawayInfo->show);
    properties = BuyViewRules::properties(putawayInfo->show, putawayInfo->products);
    if (!putawayInfo->products.isEmpty())
        productInfo = putawayInfo->products.first();
    label2->setText(BuyViewRules::wholeNumber(putawayInfo->store_nums) < 1 ? QStringLiteral("已售罄")
                                                                            : QStringLiteral("有货"));
    // Bought counts first, so that the default choice checks the limit with them.
    if (mpInfo && mpInfo->isXG()) {
        QPointer<BuyView> self(this);
        fetchBoughtCounts();
        if (!self)
            return; // the panel went while the counts were asked for
    }
    addNor();
    // Without groups no row is built, so no row's default choice would price the goods.
    if (properties.isEmpty() && !putawayInfo->products.isEmpty())
        chooseWithoutGroups();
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

void BuyView::addNor()
{
    const double W = Kit::Screen::width();
    const double tableHeight = 50.0 * getPropertyNum();
    propertyView = new Kit::TableView(QRectF(0, 75, W, tableHeight));
    propertyView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    propertyView->setScrollEnabled(false);
    propertyView->setBackgroundColor(Qt::white);
    scrollView->addSubview(propertyView);
    addOtherView(75 + tableHeight + 5);
    propertyView->setDataSource(this);
    propertyView->setDelegate(this);
    propertyView->reloadData();
}

void BuyView::addOtherView(double top)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const bool allPocket = mpInfo && mpInfo->isAllCaswDough();

    // Quantity.
    Kit::View *quantity = buyRow(scrollView, top, 50);
    buyLabel(quantity, QRectF(10, 0, 50, 50), QStringLiteral("数量："), Kit::systemFont(15), kBuyGrey116);
    auto makeStep = [this, quantity](const QRectF &frame, const QString &title, int tag) {
        auto *b = new Kit::Button(frame);
        b->setTitle(title);
        b->setTitleColor(Qt::black);
        b->titleLabel()->setFont(Kit::boldSystemFont(20));
        b->setBorderWidth(0.5);
        b->setBorderColor(kBuyGrey130);
        b->setTag(tag);
        QPointer<Kit::Button> button(b);
        b->addTarget(this, [this, button] { BtnClicked(button.data()); });
        quantity->addSubview(b);
        return b;
    };
    minusBtn = makeStep(QRectF(60, 5, 40, 40), QStringLiteral("-"), 10601);
    buyCountText = new Kit::TextField(QRectF(100, 5, 60, 40));
    buyCountText->setText(QStringLiteral("1"));
    buyCountText->setTextAlignment(Qt::AlignCenter);
    buyCountText->setKeyboardType(Kit::KeyboardType::NumberPad);
    buyCountText->setBorderWidth(0.5);
    buyCountText->setBorderColor(kBuyGrey130);
    buyCountText->setDelegate(this);
    quantity->addSubview(buyCountText);
    plusBtn = makeStep(QRectF(160, 5, 40, 40), QStringLiteral("+"), 10602);
    XGLabel = buyLabel(quantity, QRectF(210, 5, W - 220, 40), QString(), Kit::systemFont(13), kBuyRed);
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

    okBtn = new Kit::Button(QRectF(30, next + 20, W - 60, 40));
    okBtn->setTag(10600);
    okBtn->titleLabel()->setFont(Kit::boldSystemFont(20));
    okBtn->setCornerRadius(10);
    okBtn->setClipsToBounds(true);
    okBtn->addTarget(this, [this] { BtnClicked(); });
    scrollView->addSubview(okBtn);
    setOkButton(false, getOkButtonName());
    scrollView->setContentSize(QSizeF(W, qMax(H - 60 + 1, okBtn->frame().bottom() + 20)));
}

int BuyView::numberOfRowsInSection(Kit::TableView *, int)
{
    return getPropertyNum();
}

double BuyView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 50;
}

Kit::TableViewCell *BuyView::cellForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const int row = indexPath.row;
    auto *cell = new Kit::TableViewCell();
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    if (row < 0 || row >= properties.size())
        return cell;
    const auto &group = properties.at(row);
    propertiesBTN.insert(QString::number(group->speInfoId),
                         SpecValueStrip::fill(cell, *group, { 10, 30, kBuyGrey116, kBuyGrey130 },
                                              [this](ShareButton *button) { RLBtnClicked(button); }));
    if (row == properties.size() - 1)
        defaultSelect();
    return cell;
}

void BuyView::defaultSelect()
{
    for (const auto &group : properties) {
        const auto buttons = propertiesBTN.value(QString::number(group->speInfoId));
        if (!buttons.isEmpty() && buttons.first())
            RLBtnClicked(buttons.first());
    }
}

bool BuyView::ISSelected(ShareButton *button) const
{
    return button && button->titleColor() == kBuyRed;
}

void BuyView::RLBtnClicked(ShareButton *button)
{
    if (!button)
        return;
    tipLabel->setHidden(true);
    const int groupId = button->tag() - button->m_tag - BuyViewRules::kValueTagBase;
    const auto it = propertiesBTN.constFind(QString::number(groupId));
    if (it != propertiesBTN.constEnd()) {
        for (const auto &other : *it) {
            if (!other)
                continue;
            other->setTitleColor(kBuyGrey130);
            other->setBorderColor(kBuyGrey130);
        }
        button->setTitleColor(kBuyRed);
        button->setBorderColor(kBuyRed);
    }
    if (groupId == BuyViewRules::kSalesChannelGroup) {
        versionString = button->title();
        versiont = button->m_tag + 1;
    }
    if (IsAllSelected()) {
        takePrice(BuyViewRules::priceOf(priceDic, getSelectID()));
        return;
    }
    setOkButton(false, getOkButtonName());
    updatePriceLines();
}

void BuyView::chooseWithoutGroups()
{
    const auto product = MatchProduct();
    takePrice(product ? Money::fromVariant(product->cost_price) : std::nullopt);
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
    const QVariant gold = product ? product->gold_price : QVariant();
    const bool gilded = BuyViewRules::showsGold(gold);
    goldLabel->setHidden(!gilded);
    goldBackLabel->setHidden(!gilded);
    if (gilded) {
        const QString text = BuyViewRules::goldBackText(gold);
        const QSizeF size = Kit::Label::textSize(QStringLiteral(" %1 ").arg(text), Kit::boldSystemFont(12),
                                                 QSizeF(Kit::Screen::width() - 100, 20));
        goldBackLabel->setText(text);
        QRectF frame = goldBackLabel->frame();
        frame.setSize(QSizeF(size.width(), 20));
        goldBackLabel->setFrame(frame);
    }
    const QDateTime now = Kit::Clock::now();
    const auto state = BuyViewRules::pricedState(*mpInfo, product, type, now);
    label2->setText(state.stockText);
    if (const auto line = BuyViewRules::limitLine(*mpInfo, product, now)) {
        XGLabel->setText(*line);
        XGLabel->setHidden(line->isEmpty());
    }
    setOkButton(state.enabled, state.title);
    if (!state.notice.isEmpty()) {
        tipLabel->setText(state.notice);
        tipLabel->setHidden(false);
    }
    ValidTextField();
}

SpecButtonChoice BuyView::specChoice() const
{
    return SpecButtonChoice(properties, propertiesBTN, [this](ShareButton *button) { return ISSelected(button); });
}

QString BuyView::getSelectID() const
{
    return specChoice().selectionKey();
}

bool BuyView::IsAllSelected() const
{
    return BuyViewRules::isAllSelected(getSelectID(), getPropertyNum());
}

QHash<int, QString> BuyView::chosenTitles() const
{
    return specChoice().chosenTitles();
}

std::shared_ptr<ProductInfo> BuyView::MatchProduct() const
{
    return putawayInfo ? BuyViewRules::matchProduct(putawayInfo->products, chosenTitles()) : nullptr;
}

QString BuyView::getSelectName() const
{
    return specChoice().chosenNames();
}

bool BuyView::ValidProperty()
{
    return specChoice().ensureAllChosen(this);
}

void BuyView::updatePriceLines()
{
    if (PLabel)
        PLabel->setText(BuyViewRules::unitPriceText(selectPrice));
    if (ZLabel)
        ZLabel->setText(BuyViewRules::totalText(selectPrice, count));
}

void BuyView::setOkButton(bool enabled, const QString &title)
{
    if (!okBtn)
        return;
    okBtn->setEnabled(enabled);
    okBtn->setTitle(title);
    okBtn->setTitle(title, Kit::ControlState::Disabled);
    if (enabled) {
        okBtn->setTitleColor(Qt::white);
        okBtn->setBackgroundColor(kBuyOrange);
        okBtn->setAlpha(1);
    } else {
        okBtn->setTitleColor(QColor(142, 142, 147), Kit::ControlState::Disabled);
        okBtn->setBackgroundColor(QColor::fromRgbF(0.85, 0.85, 0.85));
        okBtn->setAlpha(0.9);
    }
}

QString BuyView::getOkButtonName() const
{
    return BuyViewRules::modeTitle(type);
}

bool BuyView::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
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
    count = BuyViewRules::wholeNumber(BuyViewRules::edited(textField->text(), location, length, replacement));
    if (selectPrice > Money())
        updatePriceLines();
    return true;
}

void BuyView::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (textField != buyCountText)
        return;
    mutArray.append(textField->text());
    ValidTextField();
}

void BuyView::ValidTextField()
{
    if (!buyCountText)
        return;
    const auto check = BuyViewRules::checkQuantity(buyCountText->text(), mutArray, count, MatchProduct(),
                                                   mpInfo && mpInfo->isXG());
    if (!check.changed)
        return;
    if (!check.toast.isEmpty())
        Kit::Toast::show(check.toast);
    mutArray = check.history;
    buyCountText->setText(check.fieldText);
    count = check.count;
    updatePriceLines();
}

void BuyView::BtnClicked(Kit::Button *button)
{
    if (!button || !ValidProperty())
        return;
    count = BuyViewRules::stepped(count, button->tag() == 10602);
    buyCountText->setText(QString::number(count));
    ValidTextField();
}
