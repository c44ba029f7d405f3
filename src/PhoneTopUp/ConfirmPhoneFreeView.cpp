/*
 * Shows the confirmation page of a phone top-up and places its order. Amounts holds the numbers
 * and the page is drawn from it: a handler changes Amounts and then has reload build the rows
 * anew. The constructor lays out the page and asks for the account, whose reply brings the limits
 * and texts of the payment rows. Sumbmit sends the order and stores its reply, from which
 * openFollowing leads on to the result page or the cashier.
 */
#include "PhoneTopUp/ConfirmPhoneFreeView.h"

#include "Cart/YHJViewController.h"
#include "Checkout/GoldenBuyGoodsView.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Kit/Toast.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"
#include "PhoneTopUp/PhoneTopUpViews.h"
#include "PhoneTopUp/TelephoneFeeRules.h"

#include <QMetaObject>

namespace {

const QColor redOrange = Kit::RGBColor(255, 61, 0);
// The two switches share SwithAction and the two fields share textFieldDidEndEditing; the tags
// tell balance from pocket money there.
constexpr int balanceSwitchTag = 101;
constexpr int pocketSwitchTag = 102;
constexpr int balanceFieldTag = 100001;
constexpr int pocketFieldTag = 100002;

// A ticket without an amount becomes 0, which adds nothing to the sum and is skipped when the
// tickets are split for the order.
QList<ConfirmPhoneFreeAmounts::GoldTicket> topUpTickets(const QList<MySubmitOrderAmounts::GoldTicket> &chosen)
{
    QList<ConfirmPhoneFreeAmounts::GoldTicket> tickets;
    for (const auto &ticket : chosen)
        tickets.append({ ticket.goldID, ticket.amount.value_or(Money()) });
    return tickets;
}

} // namespace

ConfirmPhoneFreeView::ConfirmPhoneFreeView(const QRectF &frame, qint64 showType, const QVariantMap &dict)
    : ShareView(frame, showType)
    , dataDict(dict)
    , Amounts(dict)
{
    setTitleName(QStringLiteral("话费充值"));
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    // createUI has to run before createTableView, which writes to PayPriceLab, and the request
    // goes last because its reply redraws both the label and the table.
    createUI();
    createTableView();
    GetAccountInfo();
}

void ConfirmPhoneFreeView::createUI()
{
    const double W = frame().width();
    const double top = topImageView->frame().bottom();
    auto *strip = new Kit::View(QRectF(0, top, W, 35), this);
    strip->setBackgroundColor(Kit::RGBColor(255, 248, 220));
    auto *icon = new Kit::ImageView(QRectF(10, 10, 15, 15), strip);
    icon->setImageNamed(QStringLiteral("ico_tips"));
    icon->show();
    PhoneTopUpViews::label(QRectF(30, 0, W - 40, 35), strip, QStringLiteral("请仔细核对充值号码，充错号将无法退款"), 13,
                           Kit::RGBColor(180, 30, 30));
    strip->show();

    auto *bar = new Kit::View(QRectF(0, frame().height() - 40, W, 40), this);
    bar->setBackgroundColor(Qt::white);
    PhoneTopUpViews::label(QRectF(10, 0, 35, 40), bar, QStringLiteral("实付:"), 12);
    PayPriceLab = PhoneTopUpViews::label(QRectF(45, 0, W / 2, 40), bar, QString(), 18, redOrange);
    PayPriceLab->setFont(Kit::boldSystemFont(18));
    PayPriceLab->setAdjustsFontSizeToFitWidth(true);
    SubmitBtn = new Kit::Button(QRectF(W * 3 / 4, 0, W / 4, 40), bar);
    SubmitBtn->setBackgroundColor(redOrange);
    SubmitBtn->setTitle(QStringLiteral("确认"));
    SubmitBtn->setTitleColor(Qt::white);
    SubmitBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    SubmitBtn->addTarget(this, [this] { Sumbmit(); });
    SubmitBtn->show();
    bar->show();
}

void ConfirmPhoneFreeView::createTableView()
{
    const double W = frame().width();
    const double top = topImageView->frame().bottom() + 35;
    // The 75 is the tip strip of 35 plus the bottom bar of 40. In a frame 667 high with the top
    // bar ending at 64, the table starts at 99 and ends at 627, where the bottom bar begins.
    mainTableView = new Kit::TableView(QRectF(0, top, W, frame().height() - topImageView->frame().bottom() - 75),
                                       Kit::TableViewStyle::Grouped, this);
    mainTableView->setBackgroundColor(Kit::RGBColor(240, 240, 240));

    auto *header = new Kit::View(QRectF(0, 0, W, 130));
    header->setBackgroundColor(Qt::white);
    PhoneTopUpViews::label(QRectF(10, 0, 80, 65), header, QStringLiteral("手机号码"), 13, Qt::gray);
    auto *number = PhoneTopUpViews::label(QRectF(90, 0, W - 100, 65), header,
                                          dataDict.value(QStringLiteral("phoneNum")).toString() + QLatin1Char(' ')
                                              + dataDict.value(QStringLiteral("affiliation")).toString(),
                                          17, Qt::black, Qt::AlignRight);
    number->setFont(Kit::boldSystemFont(17));
    ShareMethod::AddLineWithFrame(QRectF(0, 65, W, 1), header);
    PhoneTopUpViews::label(QRectF(10, 66, 80, 64), header, QStringLiteral("充值金额"), 13, Qt::gray);
    // This is the face value; the price, which can differ, stands in the first summary row.
    auto *face = PhoneTopUpViews::label(QRectF(90, 66, W - 125, 64), header, Amounts.faceValue().toString(), 23,
                                        Qt::black, Qt::AlignRight);
    face->setFont(Kit::boldSystemFont(23));
    PhoneTopUpViews::label(QRectF(W - 30, 66, 20, 64), header, QStringLiteral("元"), 13);
    mainTableView->setTableHeaderView(header);

    mainTableView->setDataSource(this);
    mainTableView->setDelegate(this);
    mainTableView->show();
    PayPriceLab->setText(QStringLiteral("￥") + Amounts.amountToPay().toString());
}

// Called after a change to Amounts. One changed deduction alters the room of the other three, so
// the whole table is drawn again and not only the row touched.
void ConfirmPhoneFreeView::reload()
{
    PayPriceLab->setText(QStringLiteral("￥") + Amounts.amountToPay().toString());
    mainTableView->reloadData();
}

// A failed or unread reply leaves Amounts untouched: the balance and pocket-money caps stay 0, so
// their rows offer no switch, and the amount to pay remains the full price.
void ConfirmPhoneFreeView::GetAccountInfo()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        ++accountLoads;
        if (TelephoneFeeRules::unreadReply(reply))
            return;
        const QVariantMap map = reply.toMap();
        // Compared as text, so a numeric 0 reads "0" and counts as a failure.
        if (map.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(ReplyValue::text(map.value(QStringLiteral("Message"))));
            return;
        }
        Amounts.applyAccount(map.value(QStringLiteral("Data")).toMap());
        reload();
    };
    net->RequestData(12, Amounts.accountParams(Singleton::shareInstance()->sellerId()));
}

// Section 0 holds the four payment ways that fillPayWay draws, section 1 the price and the four
// deductions from summaryText.
int ConfirmPhoneFreeView::numberOfRowsInSection(Kit::TableView *, int section)
{
    return section == 0 ? 4 : 5;
}

// A switched-on row needs 80 because amountLine puts its field below the first 40. The conditions
// must match those in fillPayWay, or the second line would lie outside its row.
double ConfirmPhoneFreeView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    if (indexPath.section == 0 && ((indexPath.row == 1 && Amounts.balanceOn())
                                     || (indexPath.row == 2 && Amounts.pocketMoneyOn())))
        return 80;
    return 40;
}

QString ConfirmPhoneFreeView::summaryText(int row) const
{
    switch (row) {
    case 0: return QStringLiteral("￥") + Amounts.price().toString();
    case 1: return QStringLiteral("-￥") + Amounts.couponUsed().toString();
    case 2: return QStringLiteral("-￥") + Amounts.balanceUsed().toString();
    case 3: return QStringLiteral("-￥") + Amounts.pocketMoneyUsed().toString();
    default: return QStringLiteral("-￥") + Amounts.goldTicketsUsed().toString();
    }
}

Kit::TableViewCell *ConfirmPhoneFreeView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, QString());
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    const double W = tableView->frame().width();
    PayPriceLab->setText(QStringLiteral("￥") + Amounts.amountToPay().toString());
    if (indexPath.section == 0) {
        fillPayWay(cell, indexPath.row, W);
        return cell;
    }
    static const QStringList titles { QStringLiteral("商品金额"), QStringLiteral("优惠劵"), QStringLiteral("余额"),
                                      QStringLiteral("私房钱"), QStringLiteral("金票") };
    PhoneTopUpViews::label(QRectF(10, 0, 100, 40), cell->contentView(), titles.value(indexPath.row), 15, Qt::gray);
    PhoneTopUpViews::label(QRectF(W / 2, 0, W / 2 - 10, 40), cell->contentView(), summaryText(indexPath.row), 15,
                           redOrange, Qt::AlignRight);
    return cell;
}

void ConfirmPhoneFreeView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // Only while the row offers the chooser: without its text the row stays closed.
    if (indexPath.section == 0 && indexPath.row == 3 && goldButton && !goldButton->isHidden())
        GoGoldTicket();
}

// Draws one payment row from Amounts and stores its controls in members, which are replaced at the
// next drawing. Rows 0 and 3 can open a chooser; rows 1 and 2 share one branch, since balance and
// pocket money differ only in source, tag and unit.
void ConfirmPhoneFreeView::fillPayWay(Kit::TableViewCell *cell, int row, double W)
{
    Kit::View *content = cell->contentView();
    static const QStringList titles { QStringLiteral("优惠劵"), QStringLiteral("余额"), QStringLiteral("私房钱"),
                                      QStringLiteral("金票") };
    PhoneTopUpViews::label(QRectF(10, 0, 60, 40), content, titles.value(row), 15, Qt::gray);
    // The second line of a switched-on balance or pocket-money row: "使用", the field, the unit.
    const auto amountLine = [&](int tag, Money used, const QString &unit) {
        PhoneTopUpViews::label(QRectF(10, 40, 40, 40), content, QStringLiteral("使用"), 12);
        auto *field = new Kit::TextField(QRectF(50, 45, 100, 30), content);
        field->setTag(tag);
        field->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
        field->setKeyboardType(Kit::KeyboardType::DecimalPad);
        // Shows the amount in use and not what was typed, so an entry over the limit turns into
        // the allowed amount after the redraw: 80 typed with 50 possible reads 50.
        field->setText(used.toString());
        field->setDelegate(this);
        field->show();
        PhoneTopUpViews::label(QRectF(155, 40, 80, 40), content, unit, 12);
        return field;
    };
    // The grey right-hand text of a row with an arrow; a tap on it opens the row's chooser.
    const auto chooserText = [&](const QRectF &frame, const QString &title, std::function<void()> open) {
        auto *button = new Kit::Button(frame, content);
        button->setTitle(title);
        button->setTitleColor(Qt::gray);
        button->titleLabel()->setFont(Kit::systemFont(12));
        button->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
        button->addTarget(this, std::move(open));
        button->show();
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        return button;
    };
    switch (row) {
    case 0: {
        couponButton = chooserText(QRectF(80, 0, W - 125, 40), Amounts.couponText(), [this] { GoCupons(); });
        return;
    }
    case 1:
    case 2: {
        const bool balance = row == 1;
        // Controls of the row's earlier drawing go with their old cell.
        (balance ? balanceSwitch : pocketSwitch) = nullptr;
        (balance ? balanceField : pocketField) = nullptr;
        auto *text = PhoneTopUpViews::label(QRectF(70, 0, W - 140, 40), content,
                                            balance ? Amounts.balanceText() : Amounts.pocketMoneyText(), 12, redOrange);
        text->setAdjustsFontSizeToFitWidth(true);
        (balance ? balanceLabel : pocketLabel) = text;
        // The switch needs a cap above 0 and room left by the other deductions, so before the
        // account arrives neither row has one.
        if (balance ? Amounts.balanceOffered() : Amounts.pocketMoneyOffered()) {
            auto *toggle = new Kit::Switch(QRectF(W - 61, 4.5, 51, 31), content);
            const int tag = balance ? balanceSwitchTag : pocketSwitchTag;
            toggle->setTag(tag);
            toggle->setOn(balance ? Amounts.balanceOn() : Amounts.pocketMoneyOn());
            toggle->addTarget(this, [this, toggle, tag] { SwithAction(tag, toggle->isOn()); },
                              Kit::ControlEvent::ValueChanged);
            toggle->show();
            (balance ? balanceSwitch : pocketSwitch) = toggle;
        }
        if (balance && Amounts.balanceOn())
            balanceField = amountLine(balanceFieldTag, Amounts.balanceUsed(), QStringLiteral("元余额"));
        if (!balance && Amounts.pocketMoneyOn())
            pocketField = amountLine(pocketFieldTag, Amounts.pocketMoneyUsed(), QStringLiteral("元私房钱"));
        return;
    }
    default: {
        auto *count = PhoneTopUpViews::label(QRectF(70, 0, W / 2 - 40, 40), content, Amounts.goldTicketText(), 12,
                                             redOrange);
        count->setAdjustsFontSizeToFitWidth(true);
        goldCountLabel = count;
        // Cleared before the early return: didSelectRowAtIndexPath goes by this pointer, and an
        // old value could let a closed row open the chooser.
        goldButton = nullptr;
        // Without tickets or room for them the chooser cannot be reached.
        if (!Amounts.goldTicketRowActive())
            return;
        goldButton = chooserText(QRectF(W / 2 + 30, 0, W / 2 - 75, 40), Amounts.goldTicketUsedText(),
                                 [this] { GoGoldTicket(); });
        return;
    }
    }
}

// The keyboard goes first so that textFieldDidEndEditing stores its typed amount before the switch
// acts. The other way round, typeBalance would run after setBalanceOn(false) and put an amount
// back although the balance is off.
void ConfirmPhoneFreeView::SwithAction(int tag, bool on)
{
    HideKeyBoard();
    if (tag == balanceSwitchTag)
        Amounts.setBalanceOn(on);
    else
        Amounts.setPocketMoneyOn(on);
    reload();
}

// The picker gets the room for a coupon, that is the price less the other three deductions. A
// field still being edited is ended first, because its amount is part of that room.
void ConfirmPhoneFreeView::GoCupons()
{
    HideKeyBoard();
    auto *picker = new YHJViewController(Kit::Screen::bounds(), true, Amounts.roomForCoupon().toDouble(),
                                         QVariantList { dataDict.value(QStringLiteral("product_Id")) });
    picker->setCouponID(Amounts.couponId());
    // The picker is presented on the root view and not inside this page, so the callback checks
    // that the page still exists.
    QPointer<ConfirmPhoneFreeView> self(this);
    picker->SelectCoupon = [self](int couponId, double amount) {
        if (!self)
            return;
        self->Amounts.chooseCoupon(couponId, Money::fromDouble(amount).value_or(Money()));
        self->reload();
    };
    picker->present(ShareMethod::getRootView());
}

// GoldTicketModelArr and GoldSelectArr carry the last choice into the chooser; the new one comes
// back through takeGoldTickets.
void ConfirmPhoneFreeView::GoGoldTicket()
{
    HideKeyBoard();
    GoldenBuyGoodsView::presentFor(
        this, GoldTicketModelArr, &GoldSelectArr,
        [this](const QList<MySubmitOrderAmounts::GoldTicket> &tickets,
               const QVariantList &selection) { takeGoldTickets(tickets, selection); });
}

// Keeps the choice twice: in the chooser's own form for the next opening, and converted for
// Amounts, which limits the sum to the room and the goods' cap.
void ConfirmPhoneFreeView::takeGoldTickets(const QList<MySubmitOrderAmounts::GoldTicket> &tickets,
                                           const QVariantList &selection)
{
    GoldTicketModelArr = tickets;
    GoldSelectArr = selection;
    Amounts.setGoldTickets(topUpTickets(tickets));
    reload();
}

void ConfirmPhoneFreeView::textFieldDidBeginEditing(Kit::TextField *textField)
{
    cuFiled = textField;
}

// Goes by the tag, so a field other than the two amount fields changes nothing. The stored amount
// is already limited to room and cap, and therefore amountToPay can be read straight after.
void ConfirmPhoneFreeView::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (textField->tag() == balanceFieldTag)
        Amounts.typeBalance(textField->text());
    else if (textField->tag() == pocketFieldTag)
        Amounts.typePocketMoney(textField->text());
    else
        return;
    PayPriceLab->setText(QStringLiteral("￥") + Amounts.amountToPay().toString());
    // The field ending its editing is one of the rows: they are drawn again once it is done.
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}

// Only the inserted text is checked, not the whole field. leadingAmount later reads the number at
// the front, so "1.2.3" would count as 1.2.
bool ConfirmPhoneFreeView::shouldChangeCharactersInRange(Kit::TextField *, int, int, const QString &replacement)
{
    return MySubmitOrderAmounts::acceptsAmountText(replacement);
}

void ConfirmPhoneFreeView::HideKeyBoard()
{
    if (cuFiled && cuFiled->isEditing())
        cuFiled->resignFirstResponder();
}

// A failed reply leaves m_created false, so the next tap sends the request again; after a success
// further taps only open the following page.
void ConfirmPhoneFreeView::Sumbmit()
{
    // One order per confirmation: nothing while it is being made, its page once it exists.
    if (m_submitting.isRunning())
        return;
    HideKeyBoard();
    if (m_created) {
        openFollowing();
        return;
    }
    // Read after HideKeyBoard, so that a last typed amount counts, and kept for the callback: the
    // page may be changed while the request runs, yet the created order has the amounts that were
    // sent.
    const bool paid = Amounts.amountToPay().isZero();
    m_submitting.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done, paid](const QVariant &reply, bool, bool) {
            ++submitLoads;
            // Ends the running state before the reply is judged, so the returns below leave the
            // button usable for another try.
            done();
            if (TelephoneFeeRules::unreadReply(reply))
                return;
            const QVariantMap map = reply.toMap();
            if (map.value(QStringLiteral("Code")).toString() != u"0000") {
                Kit::Toast::show(ReplyValue::text(map.value(QStringLiteral("Message"))));
                return;
            }
            // Stored before openFollowing, which reads these values now and again on a later tap.
            m_created = true;
            m_createdPaid = paid;
            m_createdData = map.value(QStringLiteral("Data")).toMap();
            openFollowing();
        };
        net->RequestData(185, Amounts.orderParams(Singleton::shareInstance()->sellerId()));
    });
}

// Works only from what Sumbmit stored, so it can run more than once for the same order. Without an
// order number neither page opens.
void ConfirmPhoneFreeView::openFollowing()
{
    const QString orderNo = ReplyValue::text(m_createdData.value(QStringLiteral("orderNo")));
    const QString payOrderId = ReplyValue::text(m_createdData.value(QStringLiteral("pay_orderId")));
    const QString orderId = ReplyValue::text(m_createdData.value(QStringLiteral("orderId")));
    if (orderNo.isEmpty())
        return;
    // The deductions covered the whole price, so nothing is left for the cashier and the result
    // page opens directly. It is given the order's values before it loads.
    if (m_createdPaid) {
        auto *result = new PayDetailView(Kit::Screen::bounds(), 1);
        result->setOrderNo(orderNo);
        result->setPayType(2);
        result->setPayState(9000);
        result->setType(1);
        result->loadAndRefreshData();
        result->present(ShareMethod::getRootView());
        return;
    }
    auto *cashier = new SubmitOrderView(Kit::Screen::bounds(), 1, payOrderId, orderNo, 4);
    cashier->setOrder_ID(orderId);
    cashier->setPrepay_id(payOrderId);
    cashier->setOrderNo(orderNo);
    cashier->setPhoneType(1);
    cashier->present(ShareMethod::getRootView());
}
