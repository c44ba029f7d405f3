// The cross-border order page's actions: the address, the replies that fill the amounts, the
// switches and typed deductions, the coupon choice and the submission.
#include "CrossBorder/SeaSummitView.h"

#include "Cart/ShoppingCartRules.h"
#include "Cart/YHJViewController.h"
#include "Checkout/OrderFormParts.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitAddressChoice.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaSummitEntryRules.h"
#include "Kit/AttributedText.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Switch.h"
#include "Kit/Toast.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"

#include <QPointer>

namespace {

// These labels take no input, because refreshAddress lays them over a button that fills the whole
// address block and has to receive the tap.
Kit::Label *summitActionLabel(const QRectF &frame, QWidget *parent, const QString &text, double size)
{
    auto *label = OrderFormParts::label(frame, parent, text, size);
    label->setUserInteractionEnabled(false);
    return label;
}

} // namespace

// ---- Address ----

void SeaSummitView::loadAndRefreshData()
{
    // The request's parent is the page and its reply has two ends: a chosen address is drawn by
    // refreshAddress, and no choice swaps the block for the one that asks for an address.
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const AddressInfoList list = data.value<AddressInfoList>();
        // backId starts at 100000 and takes the id handed to GetAddressInfo, so a reload after the
        // picker closes can look for that address in the fresh list.
        const auto chosen = SubmitAddressChoice::choose(list, backId);
        if (!chosen) {
            // The old receiver is dropped as well as its display; submitOrder copies whatever is
            // held here, so a stale pointer would send an address the page no longer shows.
            chooseAddressInfo.reset();
            isAddress = false;
            showNoAddress();
            return;
        }
        isAddress = true;
        refreshAddress(chosen);
    };
    net->RequestData(21, { { QStringLiteral("addressAction"), QStringLiteral("getuser_address") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}

void SeaSummitView::showNoAddress()
{
    // The text view belongs to the block being replaced. clickedStatusBar, form and refreshAddress
    // test this pointer before using it, so it must be null while no message field exists.
    lyTextView = nullptr;
    OrderFormParts::noAddressBlock(addressView, this, [this] { clickedStatusBar(); });
}

void SeaSummitView::refreshAddress(const std::shared_ptr<AddressInfo> &address)
{
    if (!address)
        return;
    const double w = Kit::Screen::width();
    // This is the receiver submitOrder will send, so what is drawn below and what is ordered stay
    // the same address.
    chooseAddressInfo = address;
    // The buyer's message survives a change of address.
    const QString note = lyTextView ? lyTextView->text() : QString();
    // The note has to be read before this call: the old text view sits in addressView, and
    // lyTextView gets its new one only further down.
    OrderFormParts::clear(addressView);
    // The covering button is created first, so the arrow and the message field made after it lie
    // on top and keep their own input, while the rest of the block opens the picker.
    auto *tap = new Kit::Button(addressView->bounds(), addressView);
    tap->addTarget(this, [this] { clickedStatusBar(); });
    auto *arrow = new Kit::Button(QRectF(w - 30, 45, 15, 30), addressView);
    // BtnClicked recognises the arrow by this tag and leads to the same picker as a tap on the
    // block; changing one number without the other makes the arrow dead.
    arrow->setTag(10701);
    arrow->setImage(QStringLiteral("xx_go_h"));
    arrow->addTarget(this, [this, arrow] { BtnClicked(arrow); });
    auto *name = summitActionLabel(QRectF(20, 5, 120, 20), addressView, address->accept_name, 13);
    auto *mobile = summitActionLabel(QRectF(w - 160, 5, 120, 20), addressView, address->mobile, 13);
    mobile->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShareMethod::AddLineWithFrame(QRectF(20, name->frame().bottom() + 2, w - 60, 1), addressView);
    // Rows hang from the bottom of the one above. The name runs from 5 to 25, its line is at 27,
    // the street takes 30 to 50, the card 55 to 75 and the message field 83 to 128, so a change of
    // one height moves all that follows.
    auto *street = summitActionLabel(QRectF(20, name->frame().bottom() + 5, w - 60, 20), addressView,
                                  address->oneLineAddress(), 13);
    ShareMethod::AddLineWithFrame(QRectF(20, street->frame().bottom() + 2, w - 60, 1), addressView);
    auto *card = summitActionLabel(QRectF(20, street->frame().bottom() + 5, w - 60, 20), addressView,
                                QStringLiteral("身份证：%1").arg(ShareMethod::CardNoHandle(address->card_no)), 13);
    card->setObjectName(QStringLiteral("card"));
    ShareMethod::AddLineWithFrame(QRectF(20, card->frame().bottom() + 2, w - 60, 1), addressView);
    lyTextView = new Kit::TextView(QRectF(20, card->frame().bottom() + 8, w - 60, 45), addressView);
    lyTextView->setFont(Kit::systemFont(13));
    lyTextView->setTextColor(OrderFormParts::grey());
    lyTextView->setBorderWidth(1);
    lyTextView->setBorderColor(OrderFormParts::grey());
    lyTextView->setCornerRadius(5);
    lyTextView->setTag(16003);
    lyTextView->setDelegate(this);
    // The placeholder is ordinary text in the view, not a hint: textViewShouldBeginEditing finds
    // it by comparison, and form() passes it on as the postscript when the buyer wrote nothing.
    lyTextView->setText(note.isEmpty() ? SeaSummitRequest::postscriptPlaceholder() : note);
    // Qt leaves a child hidden when it is added to a parent that is already visible, so a block
    // rebuilt on screen has to show its children explicitly.
    OrderFormParts::showChildren(addressView);
    mScrollView->setContentOffset(QPointF(0, 0));
}

void SeaSummitView::clickedStatusBar()
{
    if (lyTextView && lyTextView->isEditing())
        lyTextView->resignFirstResponder();
    // Left without a choice, the picker gives nothing: 0, so the first address shows.
    OrderFormParts::chooseAddress(
        isAddress, row, true, this,
        [this](const std::shared_ptr<AddressInfo> &address, int picked) {
            // The picked row is kept so that the next opening of the picker is given it. This path
            // already holds the full address and redraws without a request, unlike the id-only
            // path below.
            row = picked;
            refreshAddress(address);
        },
        [this](const QVariant &addressId) { GetAddressInfo(addressId); });
}

void SeaSummitView::GetAddressInfo(const QVariant &addressId)
{
    // Stored before the reload, since loadAndRefreshData reads backId when its reply arrives. Only
    // the confirmation, type 0, has an address to load.
    backId = ReplyValue::intValue(addressId);
    if (type == 0)
        loadAndRefreshData();
}

// ---- Amounts ----

void SeaSummitView::InitCoupon()
{
    // The two requests are independent and may answer in either order: the coupon count only
    // touches a label, while the account goes into amounts and changes what is to be paid.
    auto *count = new X_Net(this);
    // A failed count leaves the label's first text.
    count->completion = [this](const QVariant &data, bool, bool) {
        if (!ShoppingCartRules::succeeded(data))
            return;
        if (const auto text = SeaSummitAmounts::couponCountText(data.toMap().value(QStringLiteral("Data"))))
            yhqLabel->setText(*text);
    };
    count->RequestData(124, { { QStringLiteral("ActivityAction"), QStringLiteral("get_order_coupons") },
                              { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                              { QStringLiteral("user_type"), 0 },
                              { QStringLiteral("amount"), amounts->goodsAmount().toDouble() } });
    auto *account = new X_Net(this);
    account->completion = [this](const QVariant &data, bool, bool) { showAccount(data); };
    account->RequestData(99, { { QStringLiteral("ActivityAction"), QStringLiteral("get_redall") },
                               { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("user_type"), 0 } });
}

void SeaSummitView::showAccount(const QVariant &data)
{
    // There is no success check here: a reply of another type converts to an empty list, so
    // account stays unset and applyAccount is still called with that. A null first entry is
    // treated the same way.
    const HBCountModelList list = data.value<HBCountModelList>();
    std::optional<HBCountModel> account;
    if (!list.isEmpty() && list.first())
        account = *list.first();
    // Everything below reads its texts and visibility from amounts, so the account must be applied
    // first.
    amounts->applyAccount(account);
    if (const auto text = amounts->pocketText())
        doughLabel->setText(*text);
    yeLabel->setText(amounts->balanceText());
    goldCountLabel->setText(amounts->goldText());
    if (amounts->goldTextRed())
        goldCountLabel->setTextColor(Qt::red);
    // An order payable with pocket money only never offers the balance switch, whatever the
    // account holds.
    yeSwitch->setHidden(!amounts->balanceSwitchShown() || amounts->isAllDough());
    doughSwitch->setHidden(!amounts->pocketSwitchShown());
    if (amounts->isAllDough()) {
        // Paid with pocket money only: the switch is on for good and the field shows the account's.
        doughSwitch->setOn(true);
        // Set by hand because doughSwitchChanged returns at once for such an order and would not
        // record the state; relayout below needs it.
        IsDong = true;
        doughTextField->setText(amounts->pocketFieldText());
        doughTextField->setEnabled(false);
        doughTextField->setBorderColor(QColor(220, 220, 220));
        setDough(amounts->pocketUsed());
        zdoughLabel->setText(OrderFormParts::minus(amounts->pocketUsed()));
        if (amounts->pocketShort()) {
            submitButton->setTitle(QStringLiteral("私房钱不足"));
            submitButton->setEnabled(false);
        }
        relayout();
    }
    refreshToPay();
}

void SeaSummitView::showPostage(const QVariant &data)
{
    if (!ShoppingCartRules::succeeded(data))
        return;
    // Postage and account can arrive in either order. Each handler stores its part in amounts and
    // ends with refreshToPay, so the last one to arrive leaves a total built from both.
    amounts->applyPostage(data.toMap().value(QStringLiteral("Data")));
    zyfLabel->setText(amounts->postageText());
    refreshToPay();
}

void SeaSummitView::showInvoiceContents(const QVariant &data)
{
    if (!ShoppingCartRules::succeeded(data))
        return;
    const QVariant contents = data.toMap().value(QStringLiteral("Data"));
    // A reply whose content is not a list leaves the present buttons and the buyer's choice alone,
    // because nothing has been cleared yet.
    if (contents.typeId() != QMetaType::QVariantList)
        return;
    // deleteLater acts only once control is back in the event loop, so the list and the dictionary
    // are emptied right away; otherwise the first new button would be given an old one as its
    // predecessor.
    for (Kit::Button *old : std::as_const(fpButtons))
        old->deleteLater();
    fpButtons.clear();
    InvinTypeDic.clear();
    for (const QVariant &entry : contents.toList()) {
        const QVariantMap content = entry.toMap();
        auto *button = OrderFormParts::invoiceContentButton(fpView, fpContentLabel, fpButtons.isEmpty() ? nullptr : fpButtons.last(),
                                                            ReplyValue::text(content.value(QStringLiteral("context"))),
                                                            ReplyValue::intValue(content.value(QStringLiteral("id"))));
        button->addTarget(this, [this, button] { fpButtonClicked(button); });
        // getInvoiceType turns the marked button's tag back into text through this map, so a
        // repeated tag would give both buttons the later title.
        InvinTypeDic.insert(button->tag(), button->title());
        fpButtons.append(button);
    }
}

void SeaSummitView::fpButtonClicked(Kit::Button *button)
{
    OrderFormParts::markInvoiceContent(fpButtons, button);
}

void SeaSummitView::fpSwitchChanged(bool on)
{
    // A call that brings no change ends here, which spares a needless relayout; the flag is
    // updated before relayout, which works from the switches' state.
    if (on == IsFpOn)
        return;
    IsFpOn = on;
    relayout();
}

int SeaSummitView::getInvoice() const
{
    // The switch itself is read, not IsFpOn, and a page without that switch counts as no invoice.
    return fpSwitch && fpSwitch->isOn() ? 1 : 0;
}

QString SeaSummitView::getInvoiceType() const
{
    if (!getInvoice())
        return QStringLiteral("无");
    for (Kit::Button *b : fpButtons) {
        // The red title is how the choice is read back, so markInvoiceContent and this test must
        // agree on the colour.
        if (b->titleColor() == QColor(Qt::red))
            return InvinTypeDic.value(b->tag());
    }
    return QStringLiteral("无");
}

void SeaSummitView::yeSwitchChanged(bool on)
{
    if (on == IsYe)
        return;
    IsYe = on;
    // amounts has to know the switch before balanceUsed is read below, or the field would show the
    // figure for the former state.
    amounts->setBalanceOn(on);
    // Switching off leaves the old figures in the field and label; they are written anew at the
    // next switching on.
    if (on) {
        yeTextField->setText(amounts->balanceUsed().toString());
        zyeLabel->setText(OrderFormParts::minus(amounts->balanceUsed()));
    }
    relayout();
    refreshToPay();
}

void SeaSummitView::doughSwitchChanged(bool on)
{
    // With pocket money as the only means of payment the switch may not change anything, so calls
    // are ignored even if the control reports one.
    if (on == IsDong || amounts->isAllDough())
        return;
    IsDong = on;
    amounts->setPocketOn(on);
    if (on) {
        doughTextField->setText(amounts->pocketFieldText());
        setDough(amounts->pocketUsed());
        zdoughLabel->setText(OrderFormParts::minus(amounts->pocketUsed()));
    }
    relayout();
    refreshToPay();
}

void SeaSummitView::setDough(Money amount)
{
    tipdoughLabel->setAttributedText(OrderFormParts::doughTip(amount));
}

void SeaSummitView::goldenMoneyUser()
{
    // No control chooses gold tickets: the amount stays 0 and the row says so.
    zGoldenLabel->setProperty("used", true);
    zGoldenLabel->setText(OrderFormParts::minus(amounts->goldUsed()));
    goldenLabel->setText(QStringLiteral("未使用"));
    goldenLabel->setTextColor(Qt::black);
    goldenLabel->setFont(Kit::systemFont(12));
    // The lookup gives null when the row has no such arrow, hence the test.
    if (auto *arrow = goldenView->viewWithTag(99999))
        arrow->setHidden(false);
    relayout();
    refreshToPay();
}

// ---- Text inputs ----

bool SeaSummitView::textFieldShouldBeginEditing(Kit::TextField *)
{
    keyboardShow();
    return true;
}

bool SeaSummitView::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int,
                                                  const QString &replacement)
{
    if (textField == fpTextField) {
        // The first change replaces the preset as a whole.
        if (fpTextField->text() == SeaSummitRequest::invoiceTitlePlaceholder()) {
            // The text is set here and the edit refused, so the typed character is not inserted a
            // second time: typing A over the preset leaves exactly A, and a deletion leaves the
            // field empty.
            fpTextField->setText(replacement);
            return false;
        }
        return SeaSummitEntryRules::acceptsInvoiceTitleInput(textField->text(), location, replacement);
    }
    // Every field other than the invoice title is held to the rules for amounts.
    return SeaSummitEntryRules::acceptsAmountInput(textField->text(), location, replacement);
}

void SeaSummitView::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (textField == yeTextField) {
        // amounts decides what the typed text is worth. If 80 is typed and it caps that at 50, the
        // toast appears and both field and row show the 50; an uncapped entry stays as typed.
        const auto typed = amounts->typeBalance(textField->text());
        if (typed.capped) {
            Kit::Toast::show(typed.toast);
            yeTextField->setText(typed.amount.toString());
        }
        zyeLabel->setText(QStringLiteral("-¥%1").arg(typed.amount.toString()));
        if (amounts->isPayGreater())
            goldenMoneyUser();
    } else if (textField == doughTextField) {
        const auto typed = amounts->typePocketMoney(textField->text());
        if (typed.capped) {
            Kit::Toast::show(typed.toast);
            doughTextField->setText(typed.amount.toString());
        }
        zdoughLabel->setText(QStringLiteral("-¥%1").arg(typed.amount.toString()));
        setDough(typed.amount);
    }
    // The invoice title matches neither branch and comes straight here, which is harmless since it
    // changes no amount.
    refreshToPay();
    keyboardHide();
}

bool SeaSummitView::textViewShouldBeginEditing(Kit::TextView *textView)
{
    // Only the untouched placeholder is cleared, so an earlier message can be edited further. A
    // field left empty stays empty until refreshAddress builds the block again.
    if (textView->text() == SeaSummitRequest::postscriptPlaceholder())
        textView->setText(QString());
    return true;
}

void SeaSummitView::textViewDidEndEditing(Kit::TextView *textView)
{
    textView->resignFirstResponder();
}

// ---- Buttons, coupon and submission ----

void SeaSummitView::BtnClicked(Kit::Button *button)
{
    // A null button becomes tag 0, which matches no case on the confirmation page.
    const int tag = button ? button->tag() : 0;
    if (type == 1) {
        payChannelClicked(tag);
        return;
    }
    switch (tag) {
    case 1405:
        // This comes before submitOrder, which reads amounts: a typed deduction gets there only
        // when its field ends editing.
        tapGesturedDetected();
        submitOrder();
        break;
    case 4203:
        openCoupons();
        break;
    case 10701:
        clickedStatusBar();
        break;
    default:
        break;
    }
}

void SeaSummitView::openCoupons()
{
    if (lyTextView && lyTextView->isEditing())
        lyTextView->resignFirstResponder();
    QVariantList products;
    for (const SubProductInfo &line : std::as_const(listProductInfo))
        products.append(line.product_id);
    auto *picker = new YHJViewController(Kit::Screen::bounds(), true, amounts->goodsAmount().toDouble(), products);
    picker->setCouponID(amounts->couponId());
    // The picker is shown on the root view and may outlast this page; QPointer turns null when the
    // page is deleted, and the choice is then dropped.
    QPointer<SeaSummitView> self(this);
    picker->SelectCoupon = [self](int couponId, double amount) {
        if (self)
            self->takeCoupon(couponId, amount);
    };
    picker->loadAndRefreshData();
    picker->present(ShareMethod::getRootView());
}

void SeaSummitView::takeCoupon(int couponId, double amount)
{
    // An amount that cannot be converted counts as zero, though the coupon id is still recorded.
    const Money coupon = Money::fromDouble(amount).value_or(Money());
    amounts->chooseCoupon(couponId, coupon);
    yhqButton->setTitle(QStringLiteral("已抵用¥%1>").arg(coupon.toString()));
    refreshToPay();
    if (amounts->isPayGreater())
        goldenMoneyUser();
    zyhLabel->setText(OrderFormParts::minus(coupon));
    m_couponShown = true;
    relayout();
}

SeaSummitRequest::Form SeaSummitView::form() const
{
    SeaSummitRequest::Form f;
    // Without an address block there is no message field, and the postscript is empty.
    f.postscript = lyTextView ? lyTextView->text() : QString();
    f.invoiceOn = getInvoice() == 1;
    f.invoiceTitle = fpTextField ? fpTextField->text() : QString();
    const QString invoiceType = getInvoiceType();
    // An empty text, as when the marked button has no title, becomes an unset value, whereas "无"
    // is passed on as a real answer.
    f.invoiceType = invoiceType.isEmpty() ? std::nullopt : std::optional<QString>(invoiceType);
    f.distributionMode = distributionMode;
    return f;
}

void SeaSummitView::submitOrder()
{
    // One order per page: while it is being made nothing more is sent, and once it exists the
    // button opens its cashier or result again.
    if (m_submitting.isRunning())
        return;
    if (!createdOrderNo.isEmpty()) {
        openCreatedOrder();
        return;
    }
    // The form is read once, so the values checked for refusal are the very ones put into the
    // request.
    const SeaSummitRequest::Form filled = form();
    if (const QString refusal = SeaSummitRequest::submitRefusal(*amounts, filled); !refusal.isEmpty()) {
        Kit::Toast::show(refusal);
        return;
    }
    std::optional<AddressInfo> address;
    if (chooseAddressInfo)
        address = *chooseAddressInfo;
    // Taken before sending, so that only the lines of this order are removed from the cart later.
    const QVariantList cartIds = SeaSummitRequest::cartLineIds(listProductInfo);
    // This lambda borrows the locals by reference, which holds only while submitOrder is still
    // running. The reply comes after that, so the completion copies done, cartIds and paidInFull.
    m_submitting.run([&](OneAction::Done done) {
        const bool paidInFull = amounts->amountToPay().isZero();
        auto *net = new X_Net(this);
        net->completion = [this, done, cartIds, paidInFull](const QVariant &data, bool, bool) {
            // Called before the outcome is examined, so a failed order also frees the button.
            // createdOrderNo is then still empty, and the next press sends a new request.
            done();
            if (!ShoppingCartRules::succeeded(data)) {
                Kit::Toast::show(ShoppingCartRules::failureText(data));
                return;
            }
            const QVariantMap order = data.toMap().value(QStringLiteral("Data")).toMap();
            createdOrderNo = ReplyValue::text(order.value(QStringLiteral("orderNo")));
            createdPayOrderId = ReplyValue::text(order.value(QStringLiteral("pay_orderId")));
            createdPaid = paidInFull;
            orderNo = createdOrderNo;
            openCreatedOrder();
            // Reached only after the order succeeded, so a failure leaves the cart untouched.
            // Goods without cart lines send nothing, and the removal has no completion: its result
            // does not affect the order.
            if (!cartIds.isEmpty()) {
                auto *remove = new X_Net(this);
                remove->RequestData(9, { { QStringLiteral("orderAction"), QStringLiteral("delcart_info") },
                                         { QStringLiteral("id"), cartIds },
                                         { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
            }
        };
        net->RequestData(4, SeaSummitRequest::parameters(*amounts, address,
                                                         Singleton::shareInstance()->sellerId(), filled));
    });
}

void SeaSummitView::openCreatedOrder()
{
    // Both the first reply and later presses of submit come through here, so they lead to the same
    // page.
    if (createdPaid) {
        auto *result = new PayDetailView(Kit::Screen::bounds(), 1);
        result->setOrderNo(createdOrderNo);
        result->setPayType(2);
        result->setPayState(9000);
        result->loadAndRefreshData();
        result->present(ShareMethod::getRootView());
        return;
    }
    // The cashier is this same class built as type 1, so its buttons go to payChannelClicked and
    // it cannot submit another order.
    auto *cashier = new SeaSummitView(Kit::Screen::bounds(), 1, createdPayOrderId, createdOrderNo);
    cashier->present(ShareMethod::getRootView());
}
