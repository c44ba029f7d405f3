#include "GoodsDetail/SpecSheetView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/PMInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyViewRules.h"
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
#include "Network/X_Net.h"

#include <QMouseEvent>
#include <QUrl>

namespace {

const QColor kSheetOrange(255, 61, 0);
const QColor kSheetBlue(0, 147, 252);
const QColor kSheetSystemRed(255, 59, 48);

Kit::Label *sheetLabel(Kit::View *parent, const QRectF &frame, const QString &text, const QFont &font,
                       const QColor &color)
{
    auto *label = new Kit::Label(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}

Kit::Label *sheetTag(Kit::View *parent, const QRectF &frame, const QString &text, const QColor &back)
{
    auto *tag = sheetLabel(parent, frame, text, Kit::systemFont(10), Qt::white);
    tag->setBackgroundColor(back);
    tag->setTextAlignment(Qt::AlignCenter);
    return tag;
}

} // namespace

SpecSheetView::SpecSheetView(const QRectF &frame, const QString &goodsName, const QString &imageUrl,
                             const Look &look)
    : ShareView(frame, 1)
    , m_look(look)
{
    setBackgroundColor(QColor(240, 240, 240));
    setIsBackBtn(true);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    scrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60));
    scrollView->setBackgroundColor(QColor(240, 240, 240));
    scrollView->installEventFilter(this);
    addSubview(scrollView);

    topView = new Kit::View(QRectF(0, 0, W, 70));
    topView->setBackgroundColor(Qt::white);
    scrollView->addSubview(topView);
    auto *picture = new Kit::ImageView(QRectF(5, 5, 60, 60));
    picture->setImageWithURL(QUrl(imageUrl.trimmed()), QStringLiteral("ic_launcherback"));
    topView->addSubview(picture);
    sheetLabel(topView, QRectF(70, 5, W - look.nameInset, 30), goodsName, Kit::systemFont(20), Qt::black);
    label2 = sheetLabel(topView, QRectF(70, 42, look.stockWidth, 20), QStringLiteral("有货"), Kit::systemFont(13),
                        look.stock);
}

void SpecSheetView::addGoodsTags(const PMInfo &goods, const QString &untilText)
{
    const double right = 115;
    bool tagged = false;
    if (goods.ISSpecialPrice() || goods.isCX()) {
        const bool special = goods.ISSpecialPrice();
        const QColor colour = special ? kSheetOrange : kSheetBlue;
        sheetTag(topView, QRectF(right, 44.5, 30, 15), special ? QStringLiteral("特价") : QStringLiteral("促销"), colour);
        auto *until = sheetLabel(topView, QRectF(right + 30, 44.5, 60, 15), untilText, Kit::boldSystemFont(10), colour);
        until->setTextAlignment(Qt::AlignCenter);
        until->setBorderWidth(1);
        until->setBorderColor(colour);
        tagged = true;
    }
    if (goods.isCaswDough() || goods.isAllCaswDough())
        sheetTag(topView, QRectF(tagged ? right + 95 : right, 44.5, 20, 15), QStringLiteral("私"), kSheetOrange);
}

void SpecSheetView::addTipLabel()
{
    const double W = Kit::Screen::width();
    tipLabel = new Kit::Label(QRectF(30, Kit::Screen::height() - 140, W - 60, 30));
    tipLabel->setBackgroundColor(kSheetSystemRed);
    tipLabel->setTextColor(Qt::white);
    tipLabel->setFont(Kit::systemFont(14));
    tipLabel->setTextAlignment(Qt::AlignCenter);
    tipLabel->setCornerRadius(5);
    tipLabel->setClipsToBounds(true);
    tipLabel->setHidden(true);
    addSubview(tipLabel);
}

void SpecSheetView::tapGesturedDetected()
{
    if (buyCountText && buyCountText->isEditing())
        buyCountText->resignFirstResponder();
}

bool SpecSheetView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrollView && event->type() == QEvent::MouseButtonPress)
        tapGesturedDetected();
    return ShareView::eventFilter(watched, event);
}

void SpecSheetView::mousePressEvent(QMouseEvent *event)
{
    tapGesturedDetected();
    ShareView::mousePressEvent(event);
}

void SpecSheetView::loadGoods(const QString &action, const QVariant &goodsId)
{
    loadRequested = true;
    auto *net = new X_Net(this);
    QPointer<SpecSheetView> self(this);
    net->completion = [self](const QVariant &data, bool succ, bool) {
        if (!self)
            return;
        if (!succ) {
            self->hide();
            self->setParent(nullptr);
            self->deleteLater();
            return;
        }
        self->takeLoadedGoods(data.value<std::shared_ptr<PutawayInfo>>());
    };
    net->RequestData(46, { { QStringLiteral("goodAction"), action },
                           { QStringLiteral("goodid"), goodsId },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

void SpecSheetView::addNor()
{
    const double W = Kit::Screen::width();
    const double tableHeight = 50.0 * getPropertyNum();
    propertyView = new Kit::TableView(QRectF(0, 75, W, tableHeight));
    propertyView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    propertyView->setScrollEnabled(false);
    propertyView->setRowHeight(50);
    propertyView->setBackgroundColor(Qt::white);
    scrollView->addSubview(propertyView);
    addOtherView(75 + tableHeight + 5);
    propertyView->setDataSource(this);
    propertyView->setDelegate(this);
    propertyView->reloadData();
}

int SpecSheetView::numberOfRowsInSection(Kit::TableView *, int)
{
    return getPropertyNum();
}

double SpecSheetView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 50;
}

Kit::TableViewCell *SpecSheetView::cellForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    const int row = indexPath.row;
    auto *cell = new Kit::TableViewCell();
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    if (row < 0 || row >= properties.size())
        return cell;
    const auto &group = properties.at(row);
    const SpecValueStrip::Look look { m_look.headingTop, m_look.headingHeight, m_look.heading, m_look.value };
    propertiesBTN.insert(QString::number(group->speInfoId),
                         SpecValueStrip::fill(cell, *group, look, [this](ShareButton *button) { RLBtnClicked(button); }));
    if (row == properties.size() - 1)
        defaultSelect();
    return cell;
}

void SpecSheetView::defaultSelect()
{
    for (const auto &group : std::as_const(properties)) {
        const auto buttons = propertiesBTN.value(QString::number(group->speInfoId));
        if (!buttons.isEmpty() && buttons.first())
            RLBtnClicked(buttons.first());
    }
}

void SpecSheetView::showChosen(ShareButton *button, bool chosen)
{
    button->setSelected(chosen);
    button->setTitleColor(chosen ? m_look.chosen : m_look.value);
    button->setBorderColor(chosen ? m_look.chosen : m_look.value);
}

bool SpecSheetView::ISSelected(ShareButton *button) const
{
    return button && button->isSelected();
}

void SpecSheetView::RLBtnClicked(ShareButton *button)
{
    if (!button)
        return;
    const int groupId = button->tag() - button->m_tag - kValueTagBase;
    const auto it = propertiesBTN.constFind(QString::number(groupId));
    if (it != propertiesBTN.constEnd()) {
        for (const auto &other : *it) {
            if (other)
                showChosen(other, false);
        }
        showChosen(button, true);
        choose(groupId, button->m_tag);
    }
    choiceChanged(groupId, button);
}

bool SpecSheetView::ValidProperty()
{
    const std::optional<QString> missing = firstUnchosen();
    if (!missing)
        return true;
    auto *hud = Kit::ProgressHUD::showHUDAddedTo(this, QStringLiteral("请先选择%1").arg(*missing));
    QPointer<Kit::ProgressHUD> weak(hud);
    Kit::Timer::singleShot(2000, hud, [weak] {
        if (weak)
            weak->hide();
    });
    return false;
}

Kit::View *SpecSheetView::addQuantityRow(double top, bool typing)
{
    auto *quantity = new Kit::View(QRectF(0, top, Kit::Screen::width(), 50));
    quantity->setBackgroundColor(Qt::white);
    scrollView->addSubview(quantity);
    sheetLabel(quantity, QRectF(10, 0, 50, 50), QStringLiteral("数量："), Kit::systemFont(15), m_look.heading);
    auto step = [this, quantity](const QRectF &frame, const QString &title, int tag) {
        auto *b = new Kit::Button(frame);
        b->setTitle(title);
        b->setTitleColor(m_look.stepTitle);
        b->titleLabel()->setFont(Kit::boldSystemFont(20));
        b->setBorderWidth(m_look.stepBorder);
        b->setBorderColor(m_look.stepBorderColour);
        b->setTag(tag);
        QPointer<Kit::Button> weak(b);
        b->addTarget(this, [this, weak] { BtnClicked(weak.data()); });
        quantity->addSubview(b);
        return b;
    };
    minusBtn = step(QRectF(60, 5, 40, 40), QStringLiteral("-"), 10601);
    buyCountText = new Kit::TextField(QRectF(100, 5, 60, 40));
    buyCountText->setText(QStringLiteral("1"));
    buyCountText->setTextAlignment(Qt::AlignCenter);
    buyCountText->setBorderWidth(m_look.stepBorder);
    buyCountText->setBorderColor(m_look.stepBorderColour);
    if (typing) {
        buyCountText->setKeyboardType(Kit::KeyboardType::NumberPad);
        buyCountText->setDelegate(this);
    } else {
        buyCountText->setUserInteractionEnabled(false); // changed by "-" and "+" only
    }
    quantity->addSubview(buyCountText);
    plusBtn = step(QRectF(160, 5, 40, 40), QStringLiteral("+"), 10602);
    return quantity;
}

void SpecSheetView::addOkButton(const QRectF &frame, const QString &title)
{
    okBtn = new Kit::Button(frame);
    okBtn->setTag(10600);
    okBtn->titleLabel()->setFont(Kit::boldSystemFont(20));
    okBtn->setCornerRadius(10);
    okBtn->setClipsToBounds(true);
    okBtn->addTarget(this, [this] { BtnClicked(); });
    scrollView->addSubview(okBtn);
    setOkButton(false, title);
}

void SpecSheetView::setOkButton(bool enabled, const QString &title)
{
    if (!okBtn)
        return;
    okBtn->setEnabled(enabled);
    okBtn->setTitle(title);
    okBtn->setTitle(title, Kit::ControlState::Disabled);
    if (enabled) {
        okBtn->setTitleColor(Qt::white);
        okBtn->setBackgroundColor(kSheetOrange);
        okBtn->setAlpha(1);
    } else {
        okBtn->setTitleColor(m_look.disabledTitle, Kit::ControlState::Disabled);
        okBtn->setBackgroundColor(QColor::fromRgbF(0.85, 0.85, 0.85));
        okBtn->setAlpha(0.9);
    }
}

bool SpecSheetView::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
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
    quantityTyped();
    return true;
}

void SpecSheetView::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (textField != buyCountText)
        return;
    if (m_look.editHistory)
        mutArray.append(textField->text());
    ValidTextField();
}

void SpecSheetView::BtnClicked(Kit::Button *button)
{
    if (!button || !buyCountText || !ValidProperty())
        return;
    count = stepped(count, button->tag() == 10602);
    buyCountText->setText(QString::number(count));
    if (m_look.stepHistory)
        mutArray.append(buyCountText->text());
    ValidTextField();
}

void SpecSheetView::showGoldReturn(const QVariant &goldPrice)
{
    if (!goldLabel || !goldBackLabel)
        return;
    const bool gilded = BuyViewRules::showsGold(goldPrice);
    goldLabel->setHidden(!gilded);
    goldBackLabel->setHidden(!gilded);
    if (!gilded)
        return;
    const QString text = BuyViewRules::goldBackText(goldPrice);
    goldBackLabel->setText(text);
    const QSizeF size = Kit::Label::textSize(QStringLiteral(" %1 ").arg(text), Kit::boldSystemFont(12),
                                             QSizeF(Kit::Screen::width() - 100, 20));
    QRectF frame = goldBackLabel->frame();
    frame.setSize(QSizeF(size.width(), 20));
    goldBackLabel->setFrame(frame);
}

void SpecSheetView::showPricedState(const PMInfo &goods, const std::shared_ptr<ProductInfo> &product, int type)
{
    const QDateTime now = Kit::Clock::now();
    const auto state = BuyViewRules::pricedState(goods, product, type, now);
    label2->setText(state.stockText);
    if (const auto line = BuyViewRules::limitLine(goods, product, now)) {
        XGLabel->setText(*line);
        XGLabel->setHidden(line->isEmpty());
    }
    setOkButton(state.enabled, state.title);
    if (!state.notice.isEmpty() && tipLabel) {
        tipLabel->setText(state.notice);
        tipLabel->setHidden(false);
    }
}
