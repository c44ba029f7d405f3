// The confirmation page's requests and the pages it opens: addresses, account amounts, the
// pickers, and the order itself.
#include "Checkout/MySubmitOrderView.h"
#include "Checkout/SubmitAddressChoice.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/SelectAddressView.h"
#include "Cart/YHJViewController.h"
#include "Checkout/FenQiPayWebVeiw.h"
#include "Checkout/GoldenBuyGoodsView.h"
#include "Checkout/MySubmitOrderGoddsView.h"
#include "Checkout/MySubmitOrderRequest.h"
#include "Checkout/MySubmitOrderStageView.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "GoodsDetail/Models/GoodsStageModel.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Kit/Toast.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"

namespace {

// Flattens the shops into one list of products_id, shop by shop and line by line, skipping null
// shops and null lines. Duplicates are kept: two lines of the same product give its id twice.
// GetAccountInfo and openCoupons both build their product list here from DataSource, so the two
// always describe the same goods.
QVariantList submitProductIds(const MyAllShopChatModelList &groups)
{
    QVariantList ids;
    for (const auto &group : groups) {
        if (!group)
            continue;
        for (const auto &line : std::as_const(group->ProductCartInfo)) {
            if (line)
                ids.append(line->products_id);
        }
    }
    return ids;
}

// The label is made as a child of the given parent, so it goes when SetAddressView clears the
// strip. It is not shown here; the loop at the end of SetAddressView does that.
Kit::Label *submitStripLabel(const QRectF &frame, QWidget *parent, const QString &text, double size, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setText(text);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    return label;
}

} // namespace

// The reply arrives later and ends in SetAddressView on both paths, so the strip and
// chooseAddressInfo are replaced together after each load.
void MySubmitOrderView::LoadAddress()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // value() gives an empty list when the reply does not hold an AddressInfoList, so a reply
        // of another kind is handled like a user with no addresses: the chosen address is dropped
        // and Sumbmit refuses until there is one again.
        const AddressInfoList list = data.value<AddressInfoList>();
        if (list.isEmpty()) {
            isAddress = false;
            SetAddressView(nullptr);
            return;
        }
        isAddress = true;
        // backId is read when the reply comes, not when the request is sent, so the latest wanted
        // id decides the choice.
        SetAddressView(SubmitAddressChoice::choose(list, backId));
    };
    net->RequestData(21, { { QStringLiteral("addressAction"), QStringLiteral("getuser_address") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}

void MySubmitOrderView::GetAddressInfo(const QVariant &addressId)
{
    // The id has to be stored before the load, because the reply picks the address by backId.
    backId = ReplyValue::intValue(addressId);
    LoadAddress();
}

// Makes the address the chosen one and rebuilds the strip from nothing. Null is a valid argument:
// it clears the choice and draws the "选择地址" prompt. Sumbmit tests and sends the same
// chooseAddressInfo, so what the strip shows is what the order gets.
void MySubmitOrderView::SetAddressView(const std::shared_ptr<AddressInfo> &address)
{
    const double W = Kit::Screen::width();
    chooseAddressInfo = address;
    // The old widgets are detached at once but deleted later. Detaching keeps them out of the
    // second findChildren below, which must show only the new ones; deleteLater lets a widget that
    // is still handling an event finish first. Taking direct children is enough, as deeper ones go
    // with their parents.
    for (QWidget *child : BGView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    // These pointed at widgets just given up for deletion. Without an address they stay null, so
    // code using them has to check.
    NameLab = PhoneLab = Addresslab = nullptr;
    if (!address) {
        auto *add = new Kit::ImageView(QRectF(W / 2 - 40, 15, 30, 30), BGView);
        add->setImageNamed(QStringLiteral("ico_add"));
        submitStripLabel(QRectF(W / 2 - 5, 15, W / 2, 30), BGView, QStringLiteral("选择地址"), 15, Qt::black);
    } else {
        auto *person = new Kit::ImageView(QRectF(10, 0, 30, 30), BGView);
        person->setImageNamed(QStringLiteral("ico_presonal"));
        NameLab = submitStripLabel(QRectF(45, 5, W / 3, 20), BGView, address->accept_name, 18, Qt::black);
        auto *phone = new Kit::ImageView(QRectF(W / 2 - 20, 0, 30, 30), BGView);
        phone->setImageNamed(QStringLiteral("ico_phone"));
        PhoneLab = submitStripLabel(QRectF(W / 2 + 15, 5, W / 2 - 45, 20), BGView, address->mobile, 18, Qt::black);
        Addresslab = submitStripLabel(QRectF(10, 25, W - 40, 40), BGView,
                                      QStringLiteral("%1 %2 %3").arg(address->provinceText(), address->areaText(), address->address),
                                      12, QColor(150, 150, 150));
        Addresslab->setNumberOfLines(2);
        auto *arrow = new Kit::ImageView(QRectF(W - 30, 15, 30, 30), BGView);
        arrow->setImageNamed(QStringLiteral("ico_arrowRight"));
    }
    // The transparent button is created last, so it lies above the icons and labels and takes a
    // click anywhere on the strip.
    auto *tap = new Kit::Button(QRectF(0, 0, W, 60), BGView);
    tap->setBackgroundColor(Qt::transparent);
    tap->addTarget(this, [this] { clickedStatusBar(); });
    // Qt keeps a child hidden when it is added to a parent that is already visible, so each new
    // one needs an explicit show().
    for (QWidget *child : BGView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
}

// With a chosen address this opens the list to pick from; without one it goes straight to the
// editor for a first address. Both pages are presented on the root view and may outlast this page,
// so their callbacks hold a QPointer and do nothing once it is gone.
void MySubmitOrderView::clickedStatusBar()
{
    HideKeyBoard();
    QPointer<MySubmitOrderView> self(this);
    if (chooseAddressInfo) {
        auto *picker = new SelectAddressView(Kit::Screen::bounds(), OrderType == 2);
        picker->selectRow = row;
        picker->setIsFromMine(false);
        picker->setIsFromSea(OrderType == 2);
        picker->callbackm = [self](const std::shared_ptr<AddressInfo> &address, int picked) {
            if (!self)
                return;
            // The picked row is kept so that the next picker opens with it selected. The address
            // itself is used directly, with no new request.
            self->row = picked;
            self->SetAddressView(address);
        };
        picker->callback = [self](const QVariant &addressId) {
            if (!self)
                return;
            // This callback brings just an id, so the addresses are loaded again to find the full
            // entry. A null id is stored as 0.
            self->backId = addressId.isNull() ? QVariant(0) : addressId;
            self->isAddress = false;
            self->LoadAddress();
        };
        picker->present(ShareMethod::getRootView());
        return;
    }
    auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 0 }, OrderType == 2);
    editor->isFromSeaView = OrderType == 2;
    editor->isFirstAddress = true;
    editor->isFromSubmitOrder = true;
    editor->isFromMine = false;
    editor->callback = [self](const QVariant &addressId) {
        if (!self)
            return;
        self->backId = addressId;
        self->LoadAddress();
    };
    editor->loadAndRefreshData();
    editor->present(ShareMethod::getRootView());
}

void MySubmitOrderView::GetAccountInfo()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) { takeAccountReply(data); };
    net->RequestData(12, { { QStringLiteral("orderAction"), QStringLiteral("get_order_account") },
                           { QStringLiteral("seller_id"), ReplyValue::longValue(Singleton::shareInstance()->sellerId()) },
                           { QStringLiteral("amount"), Amounts.orderTotal().toDouble() },
                           { QStringLiteral("product_list"), submitProductIds(DataSource) } });
}

// An empty reply changes nothing. A Code other than "0000" shows its message, if any, and leaves
// the amounts as they were. On success the amounts are updated just when Data is a non-empty map,
// but the page is redrawn either way.
void MySubmitOrderView::takeAccountReply(const QVariant &reply)
{
    const QVariantMap map = reply.toMap();
    if (map.isEmpty())
        return;
    if (map.value(QStringLiteral("Code")).toString() != u"0000") {
        const QString message = ReplyValue::text(map.value(QStringLiteral("Message")));
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    if (ReplyValue::isMap(data) && !data.toMap().isEmpty())
        Amounts.applyAccount(data.toMap());
    reload();
}

// The control's tag selects the amount to change, so a switch row must carry one of the three
// tags; another tag returns before the redraw.
void MySubmitOrderView::SwithAction(Kit::Switch *control)
{
    if (!control)
        return;
    const bool on = control->isOn();
    switch (control->tag()) {
    case BalanceSwitchTag:
        Amounts.setBalanceOn(on);
        break;
    case PocketSwitchTag:
        Amounts.setPocketMoneyOn(on);
        break;
    case StageSwitchTag:
        Amounts.setInstallmentsOn(on);
        // Turning installments on empties the ticket panel's stored selection. Turning them off
        // zeroes the plan inside the existing object, so everything that shares the StageModel
        // pointer sees the zeros too.
        if (on) {
            GoldSelectArr.clear();
        } else if (StageModel) {
            StageModel->stage_num = 0;
            StageModel->isSelected = 0;
            StageModel->money = 0;
            StageModel->charge = 0;
            StageModel->allmoney = 0;
            StageModel->amount = 0;
            StageModel->allcharge = 0;
        }
        break;
    default:
        return;
    }
    QPointer<MySubmitOrderView> self(this);
    // The switch is one of the rows: redraw once its signal is over.
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->reload();
    }, Qt::QueuedConnection);
}

void MySubmitOrderView::openCoupons()
{
    HideKeyBoard();
    if (Amounts.installmentsOn())
        return;
    auto *picker = new YHJViewController(Kit::Screen::bounds(), true, Amounts.roomForCoupon().toDouble(),
                                         submitProductIds(DataSource));
    picker->setCouponID(Amounts.couponId());
    QPointer<MySubmitOrderView> self(this);
    picker->SelectCoupon = [self](int couponId, double amount) {
        if (self)
            self->takeCoupon(couponId, amount);
    };
    picker->present(ShareMethod::getRootView());
}

void MySubmitOrderView::takeCoupon(int couponId, double amount)
{
    // An amount that cannot be turned into Money counts as zero, while the coupon id is still
    // passed on.
    Amounts.chooseCoupon(couponId, Money::fromDouble(amount).value_or(Money()));
    reload();
}

void MySubmitOrderView::openGoldTickets()
{
    HideKeyBoard();
    if (!Amounts.goldTicketRowActive())
        return;
    GoldenBuyGoodsView::presentFor(
        this, Amounts.goldTickets(), &GoldSelectArr,
        [this](const QList<MySubmitOrderAmounts::GoldTicket> &tickets,
               const QVariantList &selection) { takeGoldTickets(tickets, selection); });
}

void MySubmitOrderView::takeGoldTickets(const QList<MySubmitOrderAmounts::GoldTicket> &tickets, const QVariantList &selection)
{
    GoldSelectArr = selection;
    // The old tickets are removed first, so the new list is applied to amounts that hold no
    // tickets.
    Amounts.setGoldTickets({});
    Amounts.setGoldTickets(tickets);
    reload();
}

void MySubmitOrderView::openStages()
{
    HideKeyBoard();
    auto *page = new MySubmitOrderStageView(Kit::Screen::bounds(), StageModel, Amounts.installmentBase().toDouble());
    QPointer<MySubmitOrderView> self(this);
    page->setBackBlock([self](const std::shared_ptr<GoodsStageModel> &plan) {
        if (self)
            self->takeStagePlan(plan);
    });
    page->present(ShareMethod::getRootView());
}

void MySubmitOrderView::takeStagePlan(const std::shared_ptr<GoodsStageModel> &plan)
{
    StageModel = plan;
    // Read before setPlan so that the state before and after it can be compared. For example, with
    // installments off, a plan of 6 stages is set first; if they are still off afterwards, the
    // stages and charge go back to zero and just the noCanStage flag stays. StageModel keeps the
    // chosen plan in both cases.
    const bool wasOn = Amounts.installmentsOn();
    if (plan)
        Amounts.setPlan(plan->stageNumber(), MySubmitOrderAmounts::readAmount(plan->allcharge), plan->noCanStage());
    else
        Amounts.setPlan(0, Money(), false);
    // The chooser's result counts only while installments are on.
    if (!wasOn && !Amounts.installmentsOn())
        Amounts.setPlan(0, Money(), plan && plan->noCanStage());
    reload();
}

void MySubmitOrderView::openGoods(int group)
{
    // The goods page opens for a shop with at least two lines; a bad index, a null shop or a
    // single line does nothing.
    if (group < 0 || group >= DataSource.size() || !DataSource.at(group))
        return;
    const auto &lines = DataSource.at(group)->ProductCartInfo;
    if (lines.size() <= 1)
        return;
    auto *page = new MySubmitOrderGoddsView(Kit::Screen::bounds(), lines);
    page->present(ShareMethod::getRootView());
}

// The order of the checks matters: a running request blocks everything, an order already made is
// opened again, and only then are the address and the amounts checked. A second press therefore
// cannot create a second order.
void MySubmitOrderView::Sumbmit()
{
    if (m_submitting.isRunning())
        return;
    HideKeyBoard();
    // This comes before the address and amount checks because later changes on the page no longer
    // affect an order that exists.
    if (m_created) {
        openFollowing();
        return;
    }
    if (!chooseAddressInfo) {
        Kit::Toast::show(QStringLiteral("请选择收货地址"));
        return;
    }
    const QString refusal = Amounts.submitRefusal();
    if (!refusal.isEmpty()) {
        Kit::Toast::show(refusal);
        return;
    }
    const QVariant seller = Singleton::shareInstance()->sellerId();
    const QVariantMap params = MySubmitOrderRequest::parameters(Amounts, *chooseAddressInfo, seller, StageModel);
    const QVariantList cartIds = MySubmitOrderRequest::cartLineIds(DataSource);
    // The cart ids and these two flags are fixed before sending. The rows could change while the
    // request runs, and the reply must be handled by what was sent.
    const bool paid = Amounts.amountToPay().isZero();
    const bool installments = Amounts.installmentsOn();
    m_submitting.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done, cartIds, paid, installments](const QVariant &data, bool, bool) {
            // Called ahead of the early returns, so an empty or refused reply also ends the
            // running action and "确认" works again.
            done();
            const QVariantMap reply = data.toMap();
            if (reply.isEmpty())
                return;
            // Success is judged here by the Message text, unlike takeAccountReply, which goes by
            // Code.
            if (reply.value(QStringLiteral("Message")).toString() != u"成功") {
                const QString message = ReplyValue::text(reply.value(QStringLiteral("Message")));
                if (!message.isEmpty())
                    Kit::Toast::show(message);
                return;
            }
            // Both flags must be set before orderCreated, which opens the next page from them
            // straight away.
            m_createdPaid = paid;
            m_createdInstallments = installments;
            orderCreated(reply.value(QStringLiteral("Data")).toMap(), cartIds);
        };
        net->RequestData(4, params);
    });
}

void MySubmitOrderView::orderCreated(const QVariantMap &data, const QVariantList &cartIds)
{
    // The order exists now: "确认" only opens what follows from here on.
    m_created = true;
    m_createdData = data;
    // The next page opens without waiting for the cart. The ordered lines are then removed by a
    // separate request with no loading display, skipped when there are no cart ids.
    openFollowing();
    if (cartIds.isEmpty())
        return;
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->RequestData(9, { { QStringLiteral("id"), cartIds },
                          { QStringLiteral("orderAction"), QStringLiteral("delcart_info") },
                          { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}

// Works from the stored reply and flags alone, so each press of "确认" after the order leads to the
// same kind of page.
void MySubmitOrderView::openFollowing()
{
    const QString orderNo = ReplyValue::text(m_createdData.value(QStringLiteral("orderNo")));
    const QString payOrderId = ReplyValue::text(m_createdData.value(QStringLiteral("pay_orderId")));
    const QString orderId = ReplyValue::text(m_createdData.value(QStringLiteral("orderId")));
    if (orderNo.isEmpty()) {
        // A success without the order's numbers: nothing to open, and no second order.
        Kit::Toast::show(QStringLiteral("成功"));
        return;
    }
    // Paid is tested first: an order with installments on but an amount to pay of 0 goes to the
    // result page, not to the installment page. With neither flag set, the cashier opens.
    if (m_createdPaid) {
        auto *result = new PayDetailView(Kit::Screen::bounds(), 1);
        result->setOrderNo(orderNo);
        result->setPayType(2);
        result->setPayState(9000);
        result->loadAndRefreshData();
        result->present(ShareMethod::getRootView());
    } else if (m_createdInstallments) {
        auto *page = new FenQiPayWebVeiw(Kit::Screen::bounds(), payOrderId, orderNo);
        page->present(ShareMethod::getRootView());
    } else {
        auto *cashier = new SubmitOrderView(Kit::Screen::bounds(), 1, payOrderId, orderNo, 0);
        cashier->setOrder_ID(orderId);
        cashier->setPrepay_id(payOrderId);
        cashier->setOrderNo(orderNo);
        cashier->present(ShareMethod::getRootView());
    }
}
