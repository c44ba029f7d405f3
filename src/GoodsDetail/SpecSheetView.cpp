/*
 * Builds the scrolling buy sheet and drives it from loading to purchase. loadGoods hands its reply
 * to takeLoadedGoods; takePricedGoods keeps the goods, asks for bought counts and calls addNor,
 * which lays out the spec rows and the views below them. Filling the last row selects each group's
 * first value, and later presses take the same path through RLBtnClicked, choose and
 * choiceChanged. The quantity is kept in count and its history in mutArray, with the text field
 * showing it. Replies and waits may outlast the sheet, so the code that follows them tests a weak
 * pointer first.
 */
#include "GoodsDetail/SpecSheetView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/MineInfo.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyViewRules.h"
#include "GoodsDetail/GoodsDetailBuyingRules.h"
#include "GoodsDetail/PurchaseLimitCheck.h"
#include "GoodsDetail/SpecValueStrip.h"
#include "GoodsDetail/TuoTicketCard.h"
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
#include <QUrl>

namespace {

const QColor kSheetBlue(0, 147, 252); // a promotion's tag

} // namespace

// Sets colours only; sizes, insets, border width and the two history switches keep the defaults of
// Look.
SpecSheetView::Look SpecSheetView::panelLook()
{
    Look look;
    look.stock = SpecSheetColours::grey116;
    look.heading = SpecSheetColours::grey116;
    look.value = SpecSheetColours::grey130;
    look.chosen = SpecSheetColours::systemRed;
    look.stepTitle = Qt::black;
    look.stepBorderColour = SpecSheetColours::grey130;
    look.disabledTitle = QColor(142, 142, 147);
    return look;
}

Kit::Label *SpecSheetView::addLabel(Kit::View *parent, const QRectF &frame, const QString &text, const QFont &font,
                                    const QColor &color)
{
    auto *label = new Kit::Label(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    parent->addSubview(label);
    return label;
}

// The block spans the screen's width, whatever the width of its parent.
Kit::View *SpecSheetView::addBlock(Kit::View *parent, double y, double height)
{
    auto *block = new Kit::View(QRectF(0, y, Kit::Screen::width(), height));
    block->setBackgroundColor(Qt::white);
    parent->addSubview(block);
    return block;
}

// Builds only what is known before loading: the scroll area below the 60-point title bar and the
// 70-point header with picture, name and stock text. The header therefore stands even if the goods
// turns out to have nothing to choose. The stock text reads as in stock until the loaded goods
// corrects it.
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
    // Lets eventFilter see presses on the scroll view, which end the editing of the quantity just
    // as presses on the sheet itself do.
    scrollView->installEventFilter(this);
    addSubview(scrollView);

    topView = new Kit::View(QRectF(0, 0, W, 70));
    topView->setBackgroundColor(Qt::white);
    scrollView->addSubview(topView);
    auto *picture = new Kit::ImageView(QRectF(5, 5, 60, 60));
    picture->setImageWithURL(QUrl(imageUrl.trimmed()), QStringLiteral("ic_launcherback"));
    topView->addSubview(picture);
    addLabel(topView, QRectF(70, 5, W - look.nameInset, 30), goodsName, Kit::systemFont(20), Qt::black);
    label2 = addLabel(topView, QRectF(70, 42, look.stockWidth, 20), QStringLiteral("有货"), Kit::systemFont(13),
                        look.stock);
}

// The delegate must also be a QObject. If the cast fails, m_delegateObject is null and delegate()
// returns null although a pointer was stored.
void SpecSheetView::setDelegate(SpecSheetCartDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

SpecSheetCartDelegate *SpecSheetView::delegate() const
{
    // Held weakly: a delegate that is gone is no delegate.
    return m_delegateObject ? m_delegate : nullptr;
}

// Adds the tags beside the stock text, the title and the hidden notice line. A goods that is both
// special-priced and in a promotion gets the special-price tag only. A type other than 0 or 1
// leaves the title as it is.
void SpecSheetView::addPanelTop(const PMInfo &goods, const QString &untilText, int type)
{
    auto sheetTag = [this](const QRectF &frame, const QString &text, const QColor &back) {
        auto *tag = addLabel(topView, frame, text, Kit::systemFont(10), Qt::white);
        tag->setBackgroundColor(back);
        tag->setTextAlignment(Qt::AlignCenter);
    };
    const double right = 115;
    bool tagged = false;
    if (goods.ISSpecialPrice() || goods.isCX()) {
        const bool special = goods.ISSpecialPrice();
        const QColor colour = special ? SpecSheetColours::orange : kSheetBlue;
        sheetTag(QRectF(right, 44.5, 30, 15), special ? QStringLiteral("特价") : QStringLiteral("促销"), colour);
        auto *until = addLabel(topView, QRectF(right + 30, 44.5, 60, 15), untilText, Kit::boldSystemFont(10), colour);
        until->setTextAlignment(Qt::AlignCenter);
        until->setBorderWidth(1);
        until->setBorderColor(colour);
        tagged = true;
    }
    // Behind another tag it moves right by 95: the tag and its until text take 30 and 60 points,
    // from 115 to 205, so this one starts at 210 with a gap of 5.
    if (goods.isCaswDough() || goods.isAllCaswDough())
        sheetTag(QRectF(tagged ? right + 95 : right, 44.5, 20, 15), QStringLiteral("私"), SpecSheetColours::orange);
    if (type == 0)
        setTitleName(QStringLiteral("购买"));
    else if (type == 1)
        setTitleName(QStringLiteral("加入购物车"));

    const double W = Kit::Screen::width();
    // Added to the sheet and not to the scroll view, so it keeps its place while the content
    // scrolls. showPricedState reveals it when there is a notice.
    tipLabel = new Kit::Label(QRectF(30, Kit::Screen::height() - 140, W - 60, 30));
    tipLabel->setBackgroundColor(SpecSheetColours::systemRed);
    tipLabel->setTextColor(Qt::white);
    tipLabel->setFont(Kit::systemFont(14));
    tipLabel->setTextAlignment(Qt::AlignCenter);
    tipLabel->setCornerRadius(5);
    tipLabel->setClipsToBounds(true);
    tipLabel->setHidden(true);
    addSubview(tipLabel);
}

// Giving up the focus ends the editing, and that leads to the quantity check in
// textFieldDidEndEditing.
void SpecSheetView::tapGesturedDetected()
{
    if (buyCountText && buyCountText->isEditing())
        buyCountText->resignFirstResponder();
}

// The press is only observed. The base class still decides what happens to the event, so it is not
// swallowed here and scrolling goes on.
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

// Sets loadRequested before the request goes out, so it tells that loading was started, not that
// it succeeded. The action names the kind of goods reply wanted.
void SpecSheetView::loadGoods(const QString &action, const QVariant &goodsId)
{
    loadRequested = true;
    auto *net = new X_Net(this);
    QPointer<SpecSheetView> self(this);
    net->completion = [self](const QVariant &data, bool succ, bool) {
        if (!self)
            return;
        // Without goods the sheet has no use, so it takes itself off the screen. deleteLater keeps
        // the object alive until this callback has returned; a direct delete would pull it away
        // under the running code.
        if (!succ) {
            self->hide();
            self->setParent(nullptr);
            self->deleteLater();
            return;
        }
        // If the data holds another type, value() yields a null pointer, which takeGoods turns
        // into an empty goods.
        self->takeLoadedGoods(data.value<std::shared_ptr<PutawayInfo>>());
    };
    net->RequestData(46, { { QStringLiteral("goodAction"), action },
                           { QStringLiteral("goodid"), goodsId },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

// Lays out the spec table and what follows it. Three groups make a table 150 high from 75 to 225,
// and the next views start at 230. The goods must have been taken before, since the number of rows
// comes from it.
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
    // Must come before the table gets its data source and reloads: building the last row makes the
    // default choice, which updates the labels and buttons created here.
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

// Building a row also registers its buttons in propertiesBTN under the group id as text, and
// RLBtnClicked finds the row there. A row out of range gets an empty cell.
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
    // The default choice waits for the last row, because only then do all groups have their
    // buttons. This relies on the table asking for its rows in order.
    if (row == properties.size() - 1)
        defaultSelect();
    return cell;
}

// Uses the same path as a real press, so the choice is stored and shown alike. With two groups the
// choice is still incomplete after the first call and complete after the second.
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

// Accepts null, so a button that is already gone simply counts as not selected.
bool SpecSheetView::ISSelected(ShareButton *button) const
{
    return button && button->isSelected();
}

// Clears the whole row before marking the pressed button, which keeps one value per group at most.
// choiceChanged runs after the choice is stored, so it already sees the new one.
void SpecSheetView::RLBtnClicked(ShareButton *button)
{
    if (!button)
        return;
    // The tag is the base plus group id plus position, so the id is found by taking the other two
    // away: 11009 with position 2 gives 11009 - 2 - 11000 = 7.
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

// Reads the stored choice, not the buttons, and names the first group without one. The hint goes
// away by itself after two seconds; the weak pointer covers a HUD that is gone sooner.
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

// Places "-", the field and "+" edge to edge: 60 to 100, 100 to 160 and 160 to 200. Without typing
// the field gets no delegate, so only the two buttons change the quantity.
Kit::View *SpecSheetView::addQuantityRow(double top, bool typing)
{
    auto *quantity = new Kit::View(QRectF(0, top, Kit::Screen::width(), 50));
    quantity->setBackgroundColor(Qt::white);
    scrollView->addSubview(quantity);
    addLabel(quantity, QRectF(10, 0, 50, 50), QStringLiteral("数量："), Kit::systemFont(15), m_look.heading);
    auto step = [this, quantity](const QRectF &frame, const QString &title, int tag) {
        auto *b = new Kit::Button(frame);
        b->setTitle(title);
        b->setTitleColor(m_look.stepTitle);
        b->titleLabel()->setFont(Kit::boldSystemFont(20));
        b->setBorderWidth(m_look.stepBorder);
        b->setBorderColor(m_look.stepBorderColour);
        b->setTag(tag);
        // The handler holds the button weakly; should it be gone, BtnClicked receives null and
        // returns.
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
    // BtnClicked compares with this tag to recognise "+"; a button with another tag lowers the
    // quantity.
    plusBtn = step(QRectF(160, 5, 40, 40), QStringLiteral("+"), 10602);
    return quantity;
}

// The button starts disabled, with the title already shown, and stays so until a priced choice
// enables it.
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

// The title is set for the normal and the disabled state, so that it reads the same whichever
// state is drawn. Callers may use this before the button exists; the call then does nothing.
void SpecSheetView::setOkButton(bool enabled, const QString &title)
{
    if (!okBtn)
        return;
    okBtn->setEnabled(enabled);
    okBtn->setTitle(title);
    okBtn->setTitle(title, Kit::ControlState::Disabled);
    if (enabled) {
        okBtn->setTitleColor(Qt::white);
        okBtn->setBackgroundColor(SpecSheetColours::orange);
        okBtn->setAlpha(1);
    } else {
        okBtn->setTitleColor(m_look.disabledTitle, Kit::ControlState::Disabled);
        okBtn->setBackgroundColor(QColor::fromRgbF(0.85, 0.85, 0.85));
        okBtn->setAlpha(0.9);
    }
}

// Called while the field still holds the old text, so the new quantity is worked out from the
// edit: "12" with "3" put in at position 2 gives 123. Returning true lets the edit happen. Stock
// and limit are left to the check at the end of editing, so half-typed numbers are not corrected.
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
    // The entry must be in the history before the check runs, because a refused quantity is
    // removed from its end.
    if (m_look.editHistory)
        mutArray.append(textField->text());
    ValidTextField();
}

// Needs a value in every group, as stock and limit belong to a product. The order matters: the new
// count is written to the field, then to the history, and only then checked. At 999 "+" leaves the
// count unchanged, and so does "-" at 1.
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

// Hides both labels together when there is no gold to show. Otherwise the back label is sized to
// its text, measured with a space on either side as padding and limited to the screen width less
// 100. Only the size changes; the label's position is kept.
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

// Both rules get the same moment, so the button and the limit line cannot disagree at the edge of
// a time window. label2 and XGLabel must exist by now; only the notice line is tested.
void SpecSheetView::showPricedState(const PMInfo &goods, const std::shared_ptr<ProductInfo> &product, int type)
{
    const QDateTime now = Kit::Clock::now();
    const auto state = BuyViewRules::pricedState(goods, product, type, now);
    label2->setText(state.stockText);
    // No line at all leaves the limit label untouched, while an empty line hides it.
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

// Needs a current product and sends the quantity from count, not from the field. The request runs
// inside m_addingToCart, which receives its end through done. On success the added callback runs
// before the sheet goes back.
void SpecSheetView::addProductToCart(const QVariant &goodsId, int vendorId, std::function<void()> added)
{
    if (!productInfo)
        return;
    m_addingToCart.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        QPointer<SpecSheetView> self(this);
        net->completion = [self, added, done](const QVariant &data, bool, bool) {
            // Comes before every early return, so that a failed reply or a sheet that is gone also
            // ends the action. Otherwise it would stay open.
            done();
            if (!self || ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
                return;
            const QString message = data.toMap().value(QStringLiteral("Message")).toString();
            // Success is judged by this text alone; the callback's success flag is not used. An
            // empty message ends quietly, without a toast.
            if (message != u"成功") {
                if (!message.isEmpty())
                    Kit::Toast::show(message);
                return;
            }
            Kit::Toast::show(QStringLiteral("加入购物车成功"));
            if (added)
                added();
            self->back();
        };
        net->RequestData(7, { { QStringLiteral("orderAction"), QStringLiteral("addcart_info") },
                              { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                              { QStringLiteral("products_id"), productInfo->productid },
                              { QStringLiteral("goods_id"), goodsId },
                              { QStringLiteral("goods_nums"), count },
                              { QStringLiteral("vendor_id"), vendorId } });
    });
}

// Sorts the choice into three cases: incomplete, priced, or complete without a price. The first
// and last disable the button, the last with its own title. The amounts are refreshed in each
// case, after selectPrice has its value.
void SpecSheetView::priceChoice(const QString &modeTitle)
{
    if (!IsAllSelected()) {
        setOkButton(false, modeTitle);
        refreshAmounts();
        return;
    }
    if (const auto price = choicePrice()) {
        selectPrice = *price;
        applyPricedChoice();
    } else {
        // Reset so that the amounts are not worked out with the price of the choice before.
        selectPrice = Money();
        setOkButton(false, QStringLiteral("没有该规格产品"));
    }
    refreshAmounts();
}

// True means that the caller may buy at once. For a goods paid wholly with pocket money the answer
// is always false, since either the ticket card is shown or the balance is too low; buying then
// goes on from BuyGoodsFormTuoPiao. The caller must make sure that productInfo is set, as it is
// read without a test.
bool SpecSheetView::passesLimitAndPocketMoney(const PMInfo &goods, const QString &ticketImage)
{
    if (goods.isXG() && BuyViewRules::insideLimitWindow(goods, Kit::Clock::now())) {
        // A second press while asking stops here, and so does the panel gone meanwhile (with
        // the goods summary it may own): nothing of it is touched then.
        QPointer<SpecSheetView> self(this);
        const bool passed = PurchaseLimitCheck::passes(this, goods.good_id, productInfo->productid, count,
                                                       productInfo->xgnum);
        if (!self || !passed)
            return false;
    }
    if (!goods.isAllCaswDough())
        return true;
    // The balance, then the ticket card; buying follows its claim.
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    // Without seller data an empty value is passed as the balance. The amount to cover is worked
    // out from selectPrice and count, so both must be current.
    if (BuyViewRules::pocketMoneyEnough(selectPrice, count, seller ? seller->all_virtual_amount : QVariant())) {
        // The card is made on first need and reused afterwards, so a later ticketImage has no
        // effect on a card that still exists.
        if (!AllUseCaushView)
            AllUseCaushView = TuoTicketCard::forHost(this, 60, ticketImage);
        AllUseCaushView->showOn(this);
    } else {
        Kit::Toast::show(QStringLiteral("私房钱不足"));
    }
    return false;
}

void SpecSheetView::AllUseCaushViewRemove()
{
    // Off the screen only: the card and its mask are kept for the next time.
    if (AllUseCaushView)
        AllUseCaushView->dismiss();
}

// Takes up the purchase that passesLimitAndPocketMoney held back. buyGoods runs from the claim's
// callback, and only if the sheet still exists by then.
void SpecSheetView::BuyGoodsFormTuoPiao()
{
    QPointer<SpecSheetView> self(this);
    TuoTicketCard::claim(AllUseCaushView, this, [self] {
        if (self)
            self->buyGoods();
    });
}

// Stores the goods, fetches the bought counts and then builds the rows, in this order because
// building the rows already makes the default choice. The goods and user keys come from the
// caller; the rest of the question is fixed.
void SpecSheetView::takePricedGoods(const std::shared_ptr<PutawayInfo> &info, const PMInfo &goods,
                                    const BoughtCountKeys &keys, const QString &modeTitle)
{
    if (!takeGoods(info))
        return; // the header only
    // Stock of the goods as a whole, shown until showPricedState replaces it with the state of the
    // chosen product.
    label2->setText(BuyViewRules::wholeNumber(putawayInfo->store_nums) < 1 ? QStringLiteral("已售罄")
                                                                            : QStringLiteral("有货"));
    // Bought counts first, so that the default choice checks the limit with them.
    if (goods.isXG()) {
        QPointer<SpecSheetView> self(this);
        // The loop runs on its own copy of the list, which keeps the products alive while it
        // waits, even if the sheet goes away. One question is asked per product, each after the
        // answer to the one before.
        const ProductInfoList products = putawayInfo->products;
        for (const auto &product : products) {
            const auto answer = SynchronousRequest::run(
                this, 46, { { QStringLiteral("goodAction"), QStringLiteral("get_quota_num") },
                            { keys.goods, goods.good_id },
                            { keys.user, Singleton::shareInstance()->sellerIdText() },
                            { QStringLiteral("products_id"), product->productid },
                            { QStringLiteral("user_type"), 0 } });
            if (!self)
                return; // the panel went while the counts were asked for
            // An answer without a count is taken as 0 bought, so loading goes on. The confirm asks
            // again through PurchaseLimitCheck, which refuses when no count comes back.
            product->buyCount = GoodsDetailBuyingRules::boughtCount(answer.reply()).value_or(0);
        }
    }
    addNor();
    // Without groups no row is built, so no row's default choice would price the goods.
    if (withoutGroups())
        priceChoice(modeTitle);
}
