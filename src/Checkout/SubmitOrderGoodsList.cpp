/*
 * Runs the order form for a list of goods, from the address down to the submit button. All money
 * lives in `amounts`: switches, typed fields, the coupon and the replies for account and freight
 * change it there, and the labels are then rewritten from it. relayout places the rows from the
 * on/off flags, and refreshToPay writes the total, so a change of state needs its flag and amount
 * set before those two run. Taps reach BtnClicked by tag. submitOrder turns the state into one
 * request, and orderCreated opens either the result page or the cashier.
 */
#include "Checkout/SubmitOrderGoodsList.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/SelectAddressView.h"
#include "Cart/ShoppingCartInfo.h"
#include "Cart/ShoppingCartRules.h"
#include "Cart/YHJViewController.h"
#include "Checkout/AmountFieldFilter.h"
#include "Checkout/Models/SubOrderInfo.h"
#include "Checkout/OrderFormParts.h"
#include "Checkout/PayDetailView.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Singleton.h"
#include "Kit/AttributedText.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RecordMapper.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Switch.h"
#include "Kit/Toast.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"

#include <QRandomGenerator>
#include <QUrl>

namespace {

const QColor goodsListGrey = OrderFormParts::grey();
const QColor goodsListRed(255, 61, 0);
// The placeholders stand in the inputs as ordinary text. Code that reads or edits an input has to
// compare with these exact strings to know that the buyer has not written anything yet.
const QString goodsListNotePlaceholder = QStringLiteral("给买家留言");
const QString goodsListTitlePlaceholder = QStringLiteral("个人/单位名称");

} // namespace

SubmitOrderView::SubmitOrderView(const QRectF &frame, const QList<SubProductInfo> &lines, int distributionMode,
                                 bool IsfromJF)
    : ShareView(frame, 1)
    , CashierDesk(this)
    , Type(0)
{
    setTitleName(QStringLiteral("提交订单"));
    setIsBackBtn(true);
    // Created after the title bar is set up, because the goods list measures the page's top bar
    // and frame while it builds. The page is its QObject parent and deletes it.
    goodsList = new SubmitOrderGoodsList(this, lines, distributionMode, IsfromJF);
}

SubmitOrderView::SubmitOrderView(const QRectF &frame, int type)
    : SubmitOrderView(frame, type, QString(), QString(), 0)
{
}

// False means the tap was not for the goods list, or that this page has none, so the caller can
// handle the tag itself.
bool SubmitOrderView::goodsListButton(Kit::Button *button)
{
    return goodsList && button && goodsList->BtnClicked(button->tag());
}

SubmitOrderGoodsList::SubmitOrderGoodsList(SubmitOrderView *page, const QList<SubProductInfo> &goodsList,
                                           int mode, bool IsfromJF)
    : QObject(page)
    , amounts(goodsList, IsfromJF)
    , distributionMode(mode)
    , m_page(page)
{
    // `amounts` is already filled by the initializer list, and build depends on that: the rows
    // read the lines and the kind of purchase from it. The observers follow once the views they
    // refresh exist.
    build(goodsList);
    // An address saved from the personal centre is chosen here too.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("GetAddressInfo"),
                                                         [this](const Kit::Notification &note) {
                                                             GetAddressInfo(note.userInfo.value(QStringLiteral("Data")));
                                                         });
    // Reloads with the current backId, so an address chosen earlier is looked for again.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("SubmitOrderViewLoad"),
                                                         [this](const Kit::Notification &) { loadAndRefreshData(); });
}

// Creates the blocks from top to bottom, then lets relayout place those that can move. relayout
// uses the deduction and summary views without null checks, so both builders must have run before
// it; only the invoice views may be missing.
void SubmitOrderGoodsList::build(const QList<SubProductInfo> &goodsList)
{
    const double w = Kit::Screen::width();
    const double top = m_page->topImageView->frame().bottom();
    mScrollView = new Kit::ScrollView(QRectF(0, top, w, m_page->frame().height() - top), m_page);
    mScrollView->setBackgroundColor(QColor(240, 240, 240));
    mScrollView->setShowsVerticalScrollIndicator(false);

    OrderFormParts::label(QRectF(10, 5, 100, 20), mScrollView, QStringLiteral("收件人信息"), 15);
    addressView = OrderFormParts::row(140, 10700, mScrollView);
    OrderFormParts::place(addressView, 30);
    loadAndRefreshData();

    OrderFormParts::label(QRectF(10, addressView->frame().bottom() + 5, w - 20, 20), mScrollView, QStringLiteral("商品信息"), 15);
    double y = buildGoodsRows(addressView->frame().bottom() + 30);
    Q_UNUSED(goodsList);
    // The delivery row and the invoice exist for mode 1 alone. relayout, getInvoice and
    // submitOrder therefore test the invoice pointers before using them.
    if (distributionMode == 1)
        buildInvoice(y);
    // Everything above this line stays where it is; relayout starts from here each time. In mode 1
    // it is the bottom of the delivery row, otherwise the end of the goods rows.
    m_rowsTop = y;
    buildDeductionRows();
    buildSummary();
    relayout();

    if (distributionMode == 1) {
        auto *net = new X_Net(this);
        net->completion = [this](const QVariant &data, bool, bool) { showInvoiceTypes(data); };
        net->RequestData(16, { { QStringLiteral("orderAction"), QStringLiteral("search_invoice") },
                               { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
    }
    auto *freight = new X_Net(this);
    freight->completion = [this](const QVariant &data, bool, bool) { showFreight(data); };
    freight->RequestData(17, { { QStringLiteral("orderAction"), QStringLiteral("search_logistics") },
                               { QStringLiteral("id"), 1 } });
    // Asked for last, since its replies write into the deduction rows built above.
    InitCoupon();
}

double SubmitOrderGoodsList::buildGoodsRows(double y)
{
    // Each row starts 5 below the one before. Without lines y comes back unchanged, so the next
    // block moves up to the start of the goods section.
    for (int i = 0; i < amounts.lines.size(); ++i)
        y = OrderFormParts::goodsRow(amounts.lines.at(i), i, y, amounts.IsFromScoreMall, mScrollView)->frame().bottom() + 5;
    return y;
}

void SubmitOrderGoodsList::buildInvoice(double &y)
{
    auto *delivery = OrderFormParts::deliveryRow(y, mScrollView, m_page, [this](Kit::Button *button) { m_page->BtnClicked(button); });
    // y moves past the delivery row only. The invoice switch and panel are left out of it because
    // relayout places them, and the panel takes up room only while the switch is on.
    y = delivery->frame().bottom();

    fpSwitchView = OrderFormParts::row(40, 4503, mScrollView);
    OrderFormParts::label(QRectF(10, 10, 110, 20), fpSwitchView, QStringLiteral("开具发票"), 13);
    fpSwitch = OrderFormParts::rowSwitch(15003, fpSwitchView);
    connect(fpSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { fpSwitchChanged(on); });

    const OrderFormParts::InvoicePanel panel = OrderFormParts::invoicePanel(mScrollView, goodsListTitlePlaceholder, this);
    fpView = panel.view;
    fpTextField = panel.titleField;
    fpContentLabel = panel.contentLabel;
}

void SubmitOrderGoodsList::buildDeductionRows()
{
    // The rows are built from three facts about the goods that `amounts` supplies. The returned
    // pointers are kept because the switches, the account reply and relayout change these views
    // later.
    const OrderFormParts::DeductionRows rows = OrderFormParts::deductionRows(
        mScrollView, { amounts.HasSpecilGoods(), amounts.IsFromScoreMall, amounts.isAllDough() }, this, m_page,
        [this](Kit::Button *button) { m_page->BtnClicked(button); });
    yhView = rows.yhView;
    yhqLabel = rows.yhqLabel;
    yhqButton = rows.yhqButton;
    yeView = rows.yeView;
    yeLabel = rows.yeLabel;
    yeSwitch = rows.yeSwitch;
    yeUnavailable = rows.yeUnavailable;
    yeTextField = rows.yeTextField;
    doughTitleView = rows.doughTitleView;
    doughLabel = rows.doughLabel;
    doughSwitch = rows.doughSwitch;
    doughView = rows.doughView;
    doughTextField = rows.doughTextField;
    tipdoughLabel = rows.tipdoughLabel;
    goldenView = rows.goldenView;
    goldCountLabel = rows.goldCountLabel;
    goldenLabel = rows.goldenLabel;
    connect(yeSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { yeSwitchChanged(on); });
    // Without account amounts there is no balance to switch on, so the switch starts hidden.
    // showAccount decides again once the balance is known.
    yeSwitch->setHidden(amounts.isAllDough() || amounts.BuyType() == 1 || !amounts.hb);
    connect(doughSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { doughSwitchChanged(on); });
}

void SubmitOrderGoodsList::buildSummary()
{
    const double w = Kit::Screen::width();
    zfxxLabel = OrderFormParts::label(QRectF(10, 0, w, 20), mScrollView, QStringLiteral("支付信息"), 15);
    zfView = OrderFormParts::row(105, 4504, mScrollView);
    // Creates a title and a value label at y 0 and hands both back through the reference
    // parameters; the real heights come from relayout.
    const auto pair = [this, w](const QString &title, const QString &value, Kit::Label *&t, Kit::Label *&z) {
        t = OrderFormParts::label(QRectF(10, 0, 100, 20), zfView, title, 13);
        z = OrderFormParts::label(QRectF(115, 0, w - 125, 20), zfView, value, 13, Qt::red);
        z->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // These two titles are not kept in members. relayout finds them again by their text, so the
    // strings here and there have to stay identical.
    Kit::Label *goodsTitle = nullptr;
    Kit::Label *freightTitle = nullptr;
    pair(QStringLiteral("商品总价:"), amounts.summoneyText(), goodsTitle, summoneyLabel);
    summoneyLabel->setNumberOfLines(0);
    pair(QStringLiteral("运费:"), QStringLiteral("免运费"), freightTitle, zyfLabel);
    pair(QStringLiteral("优惠券:"), QStringLiteral("0.00"), tyhLabel, zyhLabel);
    pair(QStringLiteral("金票:"), QStringLiteral("0.00"), tGoldenLabel, zGoldenLabel);
    pair(QStringLiteral("红包:"), QStringLiteral("0.00"), thbLabel, zhbLabel);
    pair(QStringLiteral("余额:"), QStringLiteral("0.00"), tyeLabel, zyeLabel);
    pair(QStringLiteral("私房钱:"), QStringLiteral("0.00"), tdoughLabel, zdoughLabel);
    zsjzfLabel = OrderFormParts::label(QRectF(10, 0, w - 155, 40), mScrollView, QStringLiteral("实付:0.00元"), 15);
    zsjzfLabel->setNumberOfLines(0);
    submitButton = new Kit::Button(QRectF(w - 110, 0, 100, 40), mScrollView);
    submitButton->setTag(1405);
    submitButton->setTitle(QStringLiteral("提交订单"));
    submitButton->setTitleColor(Qt::white);
    submitButton->setBackgroundColor(goodsListRed);
    submitButton->addTarget(m_page, [this] { m_page->BtnClicked(submitButton); });
}

// Places every movable block anew from the flags alone, without touching any amount, so it can be
// called as often as needed. Each block takes its position from the bottom of the one above, which
// makes the order of the calls matter.
void SubmitOrderGoodsList::relayout()
{
    const double w = Kit::Screen::width();
    double y = m_rowsTop;
    if (fpSwitchView) {
        OrderFormParts::place(fpSwitchView, y + 10);
        y = fpSwitchView->frame().bottom();
        fpView->setHidden(!IsFpOn);
        if (IsFpOn) {
            OrderFormParts::place(fpView, y);
            y = fpView->frame().bottom();
        }
    }
    OrderFormParts::place(yhView, y + 10);
    OrderFormParts::place(yeView, yhView->frame().bottom() + 10);
    // The height has to be set before the next row reads this row's bottom. With the row at 300,
    // the pocket-money title lands at 350 while the balance is off (300 + 40 + 10) and at 380
    // while it is on.
    OrderFormParts::resize(yeView, IsYe ? 70 : 40);
    yeTextField->setFrame(QRectF(10, 40, w - 20, IsYe ? 25 : 0));
    yeTextField->setHidden(!IsYe);
    OrderFormParts::place(doughTitleView, yeView->frame().bottom() + 10);
    y = doughTitleView->frame().bottom();
    // A closed panel is hidden and skipped in the running y, so the rows below close up.
    doughView->setHidden(!IsDong);
    if (IsDong) {
        OrderFormParts::place(doughView, y);
        y = doughView->frame().bottom();
    }
    OrderFormParts::place(goldenView, y + 10);
    OrderFormParts::place(zfxxLabel, goldenView->frame().bottom() + 10);
    OrderFormParts::place(zfView, zfxxLabel->frame().bottom() + 5);

    // The summary's lines: goods, freight, then the deductions in use; the gold tickets keep
    // their place.
    const QList<std::tuple<Kit::Label *, Kit::Label *, bool, bool>> lines {
        { nullptr, summoneyLabel, true, true },
        { nullptr, zyfLabel, true, true },
        { tyhLabel, zyhLabel, m_couponShown, m_couponShown },
        { tGoldenLabel, zGoldenLabel, true, false },
        { thbLabel, zhbLabel, IsHBOn, IsHBOn },
        { tyeLabel, zyeLabel, IsYe, IsYe },
        { tdoughLabel, zdoughLabel, IsDong, IsDong },
    };
    // With all deductions off, goods stand at 10, freight at 30 and the hidden gold-ticket line at
    // 50, which ends at 70 and makes the block 85 high. For the score mall the goods line is 35
    // high, so freight starts at 45 and the block becomes 100.
    double lineY = 10;
    int lineIndex = 0;
    for (const auto &[title, value, placed, shown] : lines) {
        const bool first = lineIndex++ == 0;
        const double height = first && amounts.IsFromScoreMall ? 35 : 20;
        if (title) {
            // A deduction not in use is hidden without advancing lineY, so the lines after it move
            // up.
            if (!placed) {
                title->setHidden(true);
                value->setHidden(true);
                continue;
            }
            // The gold-ticket line is listed as placed but not shown: it becomes visible through
            // the `used` property that goldenMoneyUser sets. Until then its 20 pixels stay empty.
            title->setHidden(!shown && !(value == zGoldenLabel && zGoldenLabel->property("used").toBool()));
            value->setHidden(title->isHidden());
            OrderFormParts::place(title, lineY);
        }
        OrderFormParts::place(value, lineY);
        OrderFormParts::resize(value, height);
        // Both fixed titles are placed during the first pass, where the height of the goods line
        // is known: freight goes one goods line lower, matching where the next pass puts its
        // value.
        if (first) {
            // The goods line's title is the first label of the block.
            for (QWidget *child : zfView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                auto *label = qobject_cast<Kit::Label *>(child);
                if (label && label->text() == u"商品总价:")
                    OrderFormParts::place(label, lineY);
                if (label && label->text() == u"运费:")
                    OrderFormParts::place(label, lineY + height);
            }
        }
        lineY += height;
    }
    OrderFormParts::resize(zfView, lineY + 15);
    OrderFormParts::place(zsjzfLabel, zfView->frame().bottom() + 5);
    // The button stands beside the two-line total, both measured from the bottom of the summary.
    // Its own bottom then sets the scroll height, so it has to be placed last.
    OrderFormParts::place(submitButton, zfView->frame().bottom() + 25);
    mScrollView->setContentSize(QSizeF(w, submitButton->frame().bottom() + 30));
}

void SubmitOrderGoodsList::refreshToPay()
{
    zsjzfLabel->setText(amounts.RealPayMoney());
}

// ---- Address ----

void SubmitOrderGoodsList::loadAndRefreshData()
{
    // Loads the buyer's addresses and shows one of them. An empty list clears the chosen address,
    // so that submitOrder does not use one from an earlier reply.
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const AddressInfoList list = data.value<AddressInfoList>();
        if (list.isEmpty()) {
            chooseAddressInfo.reset();
            isAddress = false;
            showNoAddress();
            return;
        }
        // Tells clickedStatusBar that there are addresses to pick from.
        isAddress = true;
        std::shared_ptr<AddressInfo> chosen;
        for (const auto &address : list) {
            if (!address)
                continue;
            // backId 100000 asks for the address flagged as default, another value for the address
            // with that id. With ids 7 and 9 and backId 9 the second is taken; with backId 12
            // nothing matches and the first entry of the list is shown.
            const bool match = backId == 100000 ? ReplyValue::intValue(address->address_default) == 1
                                                : ReplyValue::intValue(address->address_id) == backId;
            if (match) {
                chosen = address;
                break;
            }
        }
        refreshAddress(chosen ? chosen : list.first());
    };
    net->RequestData(21, { { QStringLiteral("addressAction"), QStringLiteral("getuser_address") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}


void SubmitOrderGoodsList::showNoAddress()
{
    // The label and note pointers are dropped because the block without an address has no such
    // views. Other methods take a null lyTextView to mean that there is no note to read or to stop
    // editing.
    lyTextView = nullptr;
    accept_NameLabel = mobileLabel = addressLabel = nullptr;
    OrderFormParts::noAddressBlock(addressView, this, [this] { clickedStatusBar(); });
}

// Rebuilds the address row for another address. A null address changes nothing and keeps the one
// on show.
void SubmitOrderGoodsList::refreshAddress(const std::shared_ptr<AddressInfo> &address)
{
    if (!address)
        return;
    const double w = Kit::Screen::width();
    chooseAddressInfo = address;
    // The note is read before the row is cleared, so what the buyer typed survives a change of
    // address.
    const QString note = lyTextView ? lyTextView->text() : QString();
    OrderFormParts::clear(addressView);
    // The button covers the whole row and is created first, so it lies beneath everything else.
    // The labels get their interaction switched off further down to let taps through to it, while
    // the arrow and the note field still take their own.
    auto *tap = new Kit::Button(addressView->bounds(), addressView);
    tap->addTarget(this, [this] { clickedStatusBar(); });
    auto *arrow = new Kit::Button(QRectF(w - 30, 55, 15, 30), addressView);
    arrow->setTag(10701);
    arrow->setImage(QStringLiteral("xx_go_h"));
    arrow->addTarget(m_page, [this, arrow] { m_page->BtnClicked(arrow); });
    accept_NameLabel = OrderFormParts::label(QRectF(20, 10, 100, 20), addressView, address->accept_name, 13);
    mobileLabel = OrderFormParts::label(QRectF(accept_NameLabel->frame().right(), 10, 100, 20), addressView, address->mobile, 13);
    mobileLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShareMethod::AddLineWithFrame(QRectF(20, mobileLabel->frame().bottom(), w - 60, 1), addressView);
    addressLabel = OrderFormParts::label(QRectF(20, mobileLabel->frame().bottom() + 5, w - 60, 20), addressView,
                                  address->oneLineAddress(), 13);
    ShareMethod::AddLineWithFrame(QRectF(20, addressLabel->frame().bottom(), w - 60, 1), addressView);
    lyTextView = new Kit::TextView(QRectF(20, addressLabel->frame().bottom() + 5, w - 60, 70), addressView);
    lyTextView->setFont(Kit::systemFont(13));
    lyTextView->setBorderWidth(1);
    lyTextView->setBorderColor(goodsListGrey);
    lyTextView->setCornerRadius(5);
    lyTextView->setTag(16003);
    lyTextView->setDelegate(this);
    // An empty note gets the placeholder back; a note that already is the placeholder is carried
    // over as it stands.
    lyTextView->setText(note.isEmpty() ? goodsListNotePlaceholder : note);
    for (Kit::Label *label : { accept_NameLabel, mobileLabel, addressLabel })
        label->setUserInteractionEnabled(false);
    // Qt keeps children added to an already visible widget hidden until they are shown, so the new
    // row would stay blank without this call.
    OrderFormParts::showChildren(addressView);
    mScrollView->setContentOffset(QPointF(0, 0));
}

// Opens the choice of address. A pick delivers the address itself and its row, so it can be shown
// at once; the second callback brings only an id and has to reload the list to find the address.
void SubmitOrderGoodsList::clickedStatusBar()
{
    if (lyTextView && lyTextView->isEditing())
        lyTextView->resignFirstResponder();
    OrderFormParts::chooseAddress(
        isAddress, row, false, this,
        [this](const std::shared_ptr<AddressInfo> &address, int picked) {
            row = picked;
            refreshAddress(address);
        },
        [this](const QVariant &addressId) { GetAddressInfo(addressId); });
}

void SubmitOrderGoodsList::GetAddressInfo(const QVariant &addressId)
{
    // The id is kept as well as used: later reloads through SubmitOrderViewLoad look for the same
    // address.
    backId = ReplyValue::intValue(addressId);
    loadAndRefreshData();
}

void SubmitOrderGoodsList::keyboardShow()
{
    // Scrolls the content up by 180 for the keyboard; keyboardHide takes the same amount off
    // again, so the two distances must stay equal.
    mScrollView->setContentOffset(mScrollView->contentOffset() + QPointF(0, 180));
}

void SubmitOrderGoodsList::keyboardHide()
{
    // The offset stops at 0 in case the page was scrolled in between: 230 goes back to 50, but 100
    // goes to 0 and not to -80.
    const QPointF offset = mScrollView->contentOffset() - QPointF(0, 180);
    mScrollView->setContentOffset(QPointF(offset.x(), qMax(0.0, offset.y())));
}

void SubmitOrderGoodsList::tapGesturedDetected()
{
    Kit::endEditing(mScrollView);
}

// ---- Deductions ----

void SubmitOrderGoodsList::InitCoupon()
{
    // The coupon count and the account amounts are separate requests that write to different rows,
    // so their replies may come in either order.
    auto *count = new X_Net(this);
    count->completion = [this](const QVariant &data, bool, bool) {
        if (!ShoppingCartRules::succeeded(data)) {
            Kit::Toast::show(ShoppingCartRules::failureText(data));
            return;
        }
        const QVariant n = data.toMap().value(QStringLiteral("Data"));
        // The count is compared and shown as text, so it does not matter whether the reply carries
        // it as a number or as a string.
        yhqLabel->setText(ReplyValue::text(n) == u"0" ? QStringLiteral("无优惠券可用")
                                                      : QStringLiteral("%1张优惠券可用").arg(ReplyValue::text(n)));
    };
    count->RequestData(124, { { QStringLiteral("ActivityAction"), QStringLiteral("get_order_coupons") },
                              { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                              { QStringLiteral("user_type"), 0 },
                              { QStringLiteral("amount"), amounts.getGoodsSumoney().toDouble() } });
    auto *account = new X_Net(this);
    // Without the account amounts nothing can be deducted: the rows keep their first texts.
    account->completion = [this](const QVariant &data, bool, bool) { showAccount(data); };
    account->RequestData(99, { { QStringLiteral("ActivityAction"), QStringLiteral("get_redall") },
                               { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("user_type"), 0 } });
}

// Takes over the account amounts and decides which deductions are offered. A reply without a
// usable entry keeps the account held before; if there is none, the balance counts as zero and its
// switch is hidden.
void SubmitOrderGoodsList::showAccount(const QVariant &data)
{
    const HBCountModelList list = data.value<HBCountModelList>();
    if (!list.isEmpty() && list.first())
        amounts.hb = GoodsListAmounts::accountOf(*list.first());
    const bool allDough = amounts.isAllDough();
    if (amounts.hb) {
        const GoodsListAmounts::Account &hb = *amounts.hb;
        // Pocket money has to be above zero to be offered; a negative amount is treated like none.
        if (!hb.CashDough.isNegative() && !hb.CashDough.isZero()) {
            doughLabel->setText(allDough ? QStringLiteral("余额%1元").arg(hb.new_balance.toString())
                                         : QStringLiteral("私房钱%1元,当前商品最高使用%2元")
                                               .arg(hb.CashDough.toString(), amounts.getMaxCashDough().toString()));
            doughSwitch->setHidden(false);
        } else {
            doughLabel->setText(QStringLiteral("无私房钱可用"));
            doughSwitch->setHidden(true);
        }
        if (hb.gold_count >= 1) {
            goldCountLabel->setText(QStringLiteral("可用金票%1张").arg(hb.gold_count));
            goldCountLabel->setTextColor(Qt::red);
        }
    }
    const Money balance = amounts.hb ? amounts.hb->new_balance : Money();
    yeLabel->setText(amounts.BuyType() == 1 ? QStringLiteral("余额暂不可用")
                                            : QStringLiteral("可用余额%1元").arg(balance.toString()));
    // The balance can be switched on only if it is above zero, the goods are not paid wholly in
    // pocket money, and the kind of purchase is not 1.
    yeSwitch->setHidden(allDough || balance.isZero() || balance.isNegative() || amounts.BuyType() == 1);
    // Goods paid wholly in pocket money leave no choice: the switch is turned on by code, then
    // hidden, and the field is locked. If setOn already signals the change, the direct call to
    // doughSwitchChanged returns at once, because IsDong is set by then.
    if (allDough) {
        if (!doughSwitch->isOn()) {
            doughSwitch->setOn(true);
            doughSwitchChanged(true);
        }
        doughSwitch->setHidden(true);
        doughTextField->setEnabled(false);
        doughTextField->setBorderColor(QColor(220, 220, 220));
    }
    // Comes after the rows above because it overrules them: the buyer may have pocket money while
    // these goods accept none of it.
    if (amounts.getMaxCashDough().isZero())
        doughSwitch->setHidden(true);
    refreshToPay();
}

void SubmitOrderGoodsList::showFreight(const QVariant &data)
{
    if (!ShoppingCartRules::succeeded(data)) {
        Kit::Toast::show(ShoppingCartRules::failureText(data));
        return;
    }
    const auto freight = Money::fromVariant(data.toMap().value(QStringLiteral("Data")));
    // Freight that is missing, unreadable, negative or zero leaves the amounts alone, and the line
    // keeps the free-freight text it was built with.
    if (!freight || freight->isNegative() || freight->isZero())
        return;
    // Stored before the steps below, which compute from it. For goods paid wholly in pocket money
    // the deduction is worked out again, and the freight can make the money insufficient and block
    // the submit button.
    amounts.yfMoney = *freight;
    zyfLabel->setText(QStringLiteral("￥%1").arg(freight->toString()));
    // The amount to pay follows the freight whenever it comes.
    if (IsDong && amounts.isAllDough())
        setSubmitBlocked(amounts.pocketSwitched(true));
    refreshToPay();
}

// Fills the invoice panel with one button for each type in the reply. A reply whose Data is not a
// list keeps the buttons already there.
void SubmitOrderGoodsList::showInvoiceTypes(const QVariant &data)
{
    if (!ShoppingCartRules::succeeded(data)) {
        Kit::Toast::show(ShoppingCartRules::failureText(data));
        return;
    }
    const QVariant types = data.toMap().value(QStringLiteral("Data"));
    if (types.typeId() != QMetaType::QVariantList)
        return;
    // The lists are emptied at once, while Qt deletes the old buttons later in its event loop.
    // getInvoiceType therefore stops seeing them immediately.
    for (Kit::Button *old : std::as_const(fpButtons))
        old->deleteLater();
    fpButtons.clear();
    InvinTypeDic.clear();
    for (const QVariant &entry : types.toList()) {
        const QVariantMap type = entry.toMap();
        const QString text = ReplyValue::text(type.value(QStringLiteral("context")));
        if (text.isEmpty())
            continue;
        // Each button is positioned from the previous one in fpButtons, so it must be appended
        // before the next is made. Entries without text are skipped earlier and leave no gap.
        auto *button = OrderFormParts::invoiceContentButton(fpView, fpContentLabel, fpButtons.isEmpty() ? nullptr : fpButtons.last(),
                                                            text, ReplyValue::intValue(type.value(QStringLiteral("id"))));
        button->addTarget(this, [this, button] { fpButtonClicked(button); });
        // Maps the type's text to the tag its button carries; getInvoiceType goes the other way,
        // from the chosen button's tag to the text.
        InvinTypeDic.insert(text, button->tag());
        fpButtons.append(button);
    }
}

void SubmitOrderGoodsList::fpButtonClicked(Kit::Button *button)
{
    OrderFormParts::markInvoiceContent(fpButtons, button);
}

void SubmitOrderGoodsList::yeSwitchChanged(bool on)
{
    // A repeated signal with the same value must not run the change again, as it would overwrite
    // an amount the buyer has typed since.
    if (on == IsYe)
        return;
    IsYe = on;
    amounts.balanceSwitched(on);
    // The texts are written only when switching on. When switching off, relayout hides the field
    // and the summary line, so their old texts are not seen.
    if (on) {
        yeTextField->setText(amounts.yeMoney.toString());
        zyeLabel->setText(OrderFormParts::minus(amounts.yeMoney));
    }
    relayout();
    refreshToPay();
}

void SubmitOrderGoodsList::doughSwitchChanged(bool on)
{
    if (on == IsDong)
        return;
    IsDong = on;
    // pocketSwitched both changes the amount and tells whether the order must be blocked.
    // Switching off passes through here too, so the button follows the state in both directions.
    setSubmitBlocked(amounts.pocketSwitched(on));
    if (on) {
        // The field gets its own amount from pocketFieldAmount, while the tip and the summary line
        // show doughMoney, the sum counted as a deduction.
        doughTextField->setText(amounts.pocketFieldAmount().toString());
        setDough(amounts.doughMoney);
        zdoughLabel->setText(OrderFormParts::minus(amounts.doughMoney));
    }
    relayout();
    refreshToPay();
}

void SubmitOrderGoodsList::hbSwitch(bool on)
{
    if (on == IsHBOn)
        return;
    IsHBOn = on;
    // hbMoney is read only after `amounts` has switched, so the line shows the new deduction.
    amounts.hbSwitch(on);
    zhbLabel->setText(OrderFormParts::minus(amounts.hbMoney));
    relayout();
    refreshToPay();
}

void SubmitOrderGoodsList::fpSwitchChanged(bool on)
{
    if (on == IsFpOn)
        return;
    // An invoice changes no amount, so the layout is updated and the total is left alone.
    IsFpOn = on;
    relayout();
}

void SubmitOrderGoodsList::setSubmitBlocked(bool blocked)
{
    // The flag is kept besides the disabled button because submitOrder is reached through a tag in
    // BtnClicked, and the flag stops it there as well.
    m_submitBlocked = blocked;
    submitButton->setTitle(blocked ? QStringLiteral("私房钱不足") : QStringLiteral("提交订单"));
    submitButton->setEnabled(!blocked);
}

void SubmitOrderGoodsList::setDough(Money amount)
{
    tipdoughLabel->setAttributedText(OrderFormParts::doughTip(amount));
}

void SubmitOrderGoodsList::goldenMoneyUser()
{
    // Recomputes the gold-ticket deduction from the tickets in modelMutArray. An empty list takes
    // the deduction back, which is how takeCoupon uses it.
    amounts.goldenMoneyUser(modelMutArray);
    refreshToPay();
    // Makes the summary line visible from the relayout below onward. It stays set when the total
    // returns to zero, so the line then shows a zero amount.
    zGoldenLabel->setProperty("used", true);
    zGoldenLabel->setText(OrderFormParts::minus(amounts.totalGoldenMoney));
    auto *arrow = goldenView->viewWithTag(99999);
    const bool used = amounts.totalGoldenMoney > Money();
    // The arrow gives way to the longer text about the tickets used, which also gets the smaller
    // font, and returns when none are used.
    if (arrow)
        arrow->setHidden(used);
    if (used) {
        goldenLabel->setText(QStringLiteral("已经使用%1(元)金票").arg(amounts.totalGoldenMoney.toString()));
        goldenLabel->setTextColor(Qt::red);
        goldenLabel->setFont(Kit::systemFont(10));
    } else {
        goldenLabel->setText(QStringLiteral("未使用"));
        goldenLabel->setTextColor(Qt::black);
        goldenLabel->setFont(Kit::systemFont(12));
    }
    relayout();
}

bool SubmitOrderGoodsList::getInvoice() const
{
    return fpSwitch && fpSwitch->isOn();
}

// Gives the text of the chosen type, or "无" when the invoice is off, no button is chosen, or the
// tag has no entry. submitOrder compares with exactly this text to ask for a type.
QString SubmitOrderGoodsList::getInvoiceType() const
{
    if (!getInvoice())
        return QStringLiteral("无");
    for (Kit::Button *b : fpButtons) {
        if (b->property("chosen").toBool())
            return InvinTypeDic.key(b->tag(), QStringLiteral("无"));
    }
    return QStringLiteral("无");
}

// ---- Text inputs ----

bool SubmitOrderGoodsList::textFieldShouldBeginEditing(Kit::TextField *)
{
    // The matching scroll back is in textFieldDidEndEditing.
    keyboardShow();
    return true;
}

bool SubmitOrderGoodsList::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int,
                                                         const QString &replacement)
{
    // Returning false tells the field to leave its text as it is, since it has been set here
    // already. Typing "A" over the placeholder gives "A" and not the placeholder with an "A" in
    // it; later changes are let through.
    if (textField == fpTextField) {
        // The first change replaces the placeholder text as a whole.
        if (fpTextField->text() == goodsListTitlePlaceholder) {
            fpTextField->setText(replacement);
            return false;
        }
        return true;
    }
    // The other fields hold amounts, so the filter judges the change by the present text, the
    // position and the new characters.
    return amountFieldAccepts(textField->text(), location, replacement);
}

// Takes a typed amount over when editing ends. Text that cannot be read as money counts as zero.
// The invoice title also ends here: it matches neither branch, so only the total is refreshed and
// the page scrolled back.
void SubmitOrderGoodsList::textFieldDidEndEditing(Kit::TextField *textField)
{
    const Money typed = Money::fromText(textField->text()).value_or(Money());
    if (textField == yeTextField) {
        // `amounts` decides how much is accepted. A toast means the typed value did not stand, so
        // the field is rewritten with the accepted amount; without one the text stays as typed.
        const auto t = amounts.balanceTyped(typed);
        if (!t.toast.isEmpty()) {
            Kit::Toast::show(t.toast);
            yeTextField->setText(t.amount.toString());
        }
        zyeLabel->setText(QStringLiteral("-¥%1").arg(t.amount.toString()));
    } else if (textField == doughTextField) {
        const auto t = amounts.pocketTyped(typed);
        if (!t.toast.isEmpty()) {
            Kit::Toast::show(t.toast);
            doughTextField->setText(t.amount.toString());
        }
        zdoughLabel->setText(QStringLiteral("-¥%1").arg(t.amount.toString()));
        setDough(amounts.doughMoney);
    }
    refreshToPay();
    keyboardHide();
}

bool SubmitOrderGoodsList::textViewShouldBeginEditing(Kit::TextView *textView)
{
    // The placeholder is not put back when editing ends, so a note left blank stays empty until
    // refreshAddress rebuilds the row. submitOrder treats the empty text and the placeholder
    // alike.
    if (textView->text() == goodsListNotePlaceholder)
        textView->setText(QString());
    return true;
}

void SubmitOrderGoodsList::textViewDidEndEditing(Kit::TextView *textView)
{
    textView->resignFirstResponder();
}

// ---- Coupon and submission ----

bool SubmitOrderGoodsList::BtnClicked(int tag)
{
    // True means the tap is dealt with. 4201 and 4202 are claimed without any action, so the
    // caller does not handle them either; unknown tags are passed back with false.
    switch (tag) {
    case 1405:
        // Editing is ended before the order is read, because a typed amount enters `amounts` in
        // textFieldDidEndEditing.
        tapGesturedDetected();
        submitOrder();
        return true;
    case 4203:
        openCoupons();
        return true;
    case 10701:
        clickedStatusBar();
        return true;
    case 4201:
    case 4202:
        return true;
    default:
        return false;
    }
}

void SubmitOrderGoodsList::openCoupons()
{
    if (lyTextView && lyTextView->isEditing())
        lyTextView->resignFirstResponder();
    // The lines' product ids, as the coupons of the order are asked for.
    QVariantList products;
    for (const SubProductInfo &line : std::as_const(amounts.lines))
        products.append(line.product_id);
    // The coupons are asked for against the goods total alone, without freight.
    auto *picker = new YHJViewController(Kit::Screen::bounds(), true, amounts.getGoodsSumoney().toDouble(), products);
    // Passes on the coupon taken before, so the picker knows the current choice; it has to be set
    // before the picker loads.
    picker->setCouponID(couponID);
    // The picker is presented on the root view and not on this page, so it may still be open when
    // the page is gone. The guarded pointer turns a late pick into nothing.
    QPointer<SubmitOrderGoodsList> self(this);
    picker->SelectCoupon = [self](int couponId, double amount) {
        if (self)
            self->takeCoupon(couponId, amount);
    };
    picker->loadAndRefreshData();
    picker->present(ShareMethod::getRootView());
}

void SubmitOrderGoodsList::takeCoupon(int couponId, double amount)
{
    couponID = couponId;
    amounts.yhMoney = Money::fromDouble(amount).value_or(Money());
    yhqButton->setTitle(QStringLiteral("已抵用¥%1>").arg(amounts.yhMoney.toString()));
    // The new coupon is already counted at this point. If the deductions exceed goods plus
    // freight, the gold tickets are given up and the buyer has to choose them again: 100 + 10
    // against 120 clears them, while 110 against 110 keeps them.
    if (amounts.getGoodsSumoney() + amounts.yfMoney < amounts.deductions()) {
        modelMutArray.clear();
        goldenMoneyUser();
    }
    zyhLabel->setText(OrderFormParts::minus(amounts.yhMoney));
    // Set before relayout, which gives the coupon line its place in the summary by this flag.
    m_couponShown = true;
    relayout();
    refreshToPay();
}

// Checks the state, fills the order record, then the deductions and the goods, and sends them in
// one request. Each early return happens before anything is sent, so the buyer can correct the
// form and submit again.
void SubmitOrderGoodsList::submitOrder()
{
    if (m_submitBlocked)
        return;
    if (amounts.isPayGreate()) {
        Kit::Toast::show(QStringLiteral("无法提交订单,实际支付金额大于货款总额"));
        return;
    }
    const QVariant seller = Singleton::shareInstance()->sellerId();
    SubOrderInfo order;
    order.user_id = seller;
    if (chooseAddressInfo) {
        order.accept_name = chooseAddressInfo->accept_name;
        order.postcode = chooseAddressInfo->zip;
        order.province = ReplyValue::text(chooseAddressInfo->province);
        order.city = ReplyValue::text(chooseAddressInfo->city);
        order.area = ReplyValue::text(chooseAddressInfo->area);
        order.address = chooseAddressInfo->address;
        order.mobile = chooseAddressInfo->mobile;
    }
    order.pay_type = 1;
    const QString note = lyTextView ? lyTextView->text() : QString();
    // The placeholder is text in the field, not a note, and must not be sent as one.
    order.postscript = note == goodsListNotePlaceholder ? QString() : note;
    const Money toPay = amounts.getSumoney();
    // payable_amount takes the goods total, while real_amount and order_amount both take toPay,
    // what is left after the form's adjustments. It is read once so that the two agree.
    order.payable_amount = amounts.getGoodsSumoney().toDouble();
    order.real_amount = toPay.toDouble();
    // The freight shown, not a fixed amount.
    order.payable_freight = amounts.yfMoney.toDouble();
    order.real_freight = amounts.yfMoney.toDouble();
    order.order_amount = toPay.toDouble();
    order.invoice = getInvoice() ? 1 : 0;
    order.invoice_title = QString();
    order.invoice_type = getInvoiceType();
    order.distribution = 1;
    order.takeself = 1;
    order.zseller_id = ReplyValue::intValue(seller);
    order.usertype = 0;
    // Sent as text, although the mode is held as a number.
    order.vendor_id = QString::number(distributionMode);
    order.integral_type = amounts.BuyType();
    // The pocket money the order uses, also when the lines take nothing else.
    order.virtual_amount = amounts.doughMoney.toDouble();
    if (order.invoice == 1) {
        const QString title = fpTextField ? fpTextField->text() : QString();
        // An untouched title leaves invoice_title empty, and a title of spaces is trimmed to
        // empty, so both end at the same message below.
        if (title != goodsListTitlePlaceholder)
            order.invoice_title = title.trimmed();
        if (order.invoice_title.isEmpty()) {
            Kit::Toast::show(QStringLiteral("请填写发票抬头"));
            return;
        }
        if (getInvoiceType() == u"无") {
            Kit::Toast::show(QStringLiteral("请选择发票类型"));
            return;
        }
    }
    // Holds an entry only for a balance, coupon or pocket money in use, so a missing key means the
    // deduction was not taken. An order without these three sends an empty map.
    QVariantMap pay;
    if (amounts.yeMoney > Money())
        pay.insert(QStringLiteral("new_balance"), amounts.yeMoney.toString());
    if (couponID > 0)
        pay.insert(QStringLiteral("coupon_id"), QString::number(couponID));
    if (amounts.doughMoney > Money())
        pay.insert(QStringLiteral("virtual_amount"), amounts.doughMoney.toString());
    QVariantList goods;
    QVariantList cartIds;
    for (const SubProductInfo &line : std::as_const(amounts.lines)) {
        // Ids, prices and quantities all go out as text. For prices this is Money's own text, so
        // they do not pass through a floating-point number as the order's amounts do.
        goods.append(QVariantMap { { QStringLiteral("product_id"), QString::number(line.product_id) },
                                   { QStringLiteral("goods_id"), QString::number(line.goods_id) },
                                   { QStringLiteral("goods_price"), line.goods_price.toString() },
                                   { QStringLiteral("real_price"), line.real_price.toString() },
                                   { QStringLiteral("goods_nums"), QString::number(line.goods_nums) } });
        // Only lines taken from the cart carry a cart id, so the list stays empty for goods bought
        // directly.
        if (!line.gouWuCheId.isEmpty())
            cartIds.append(line.gouWuCheId);
    }
    QPointer<SubmitOrderGoodsList> self(this);
    auto *net = new X_Net(this);
    // cartIds is captured by value and still describes the submitted lines when the reply comes.
    // On failure the message is shown and the form stays as it was.
    net->completion = [self, cartIds](const QVariant &data, bool, bool) {
        if (!self)
            return;
        if (!ShoppingCartRules::succeeded(data)) {
            Kit::Toast::show(ShoppingCartRules::failureText(data));
            return;
        }
        self->orderCreated(data.toMap().value(QStringLiteral("Data")).toMap(), cartIds);
    };
    net->RequestData(4, { { QStringLiteral("order"), Kit::recordToMap(order, Kit::UnsetFields::LeftOut) },
                          { QStringLiteral("goods"), goods },
                          { QStringLiteral("pay"), pay } });
}

// Opens the next page for an order the server has accepted, then clears the cart if the goods came
// from there.
void SubmitOrderGoodsList::orderCreated(const QVariantMap &data, const QVariantList &cartIds)
{
    const QString orderNo = ReplyValue::text(data.value(QStringLiteral("orderNo")));
    const QString payOrderId = ReplyValue::text(data.value(QStringLiteral("pay_orderId")));
    const QString orderId = ReplyValue::text(data.value(QStringLiteral("orderId")));
    // With nothing left to pay there is no use for the cashier, so the result page opens directly.
    if (amounts.getSumoney().isZero()) {
        auto *result = new PayDetailView(Kit::Screen::bounds(), 1);
        result->setType(m_page->phoneType);
        result->setOrderNo(orderNo);
        // 2/9000 is a pair that counts as reported paid. The result page therefore shows the
        // processing text and asks repeatedly until the server confirms, instead of showing a
        // failure. The setters must come before loadAndRefreshData, which reads them.
        result->setPayType(2);
        result->setPayState(9000);
        result->loadAndRefreshData();
        result->present(ShareMethod::getRootView());
    } else {
        // A new page of the same class, built through the constructor that takes order numbers
        // instead of goods lines. This page records the order number as well.
        auto *cashier = new SubmitOrderView(Kit::Screen::bounds(), 1, payOrderId, orderNo, 0);
        cashier->setOrder_ID(orderId);
        cashier->setPrepay_id(payOrderId);
        cashier->setOrderNo(orderNo);
        m_page->setOrderNo(orderNo);
        cashier->present(ShareMethod::getRootView());
    }
    // The ids serve only to tell that the order came from the cart; deleteAllData is not given
    // them. It runs once the order exists, before it is paid.
    if (!cartIds.isEmpty() && !ShoppingCartInfo::deleteAllData())
        Kit::Toast::show(QStringLiteral("购物车清空失败"));
}

// ---- Helpers nothing calls ----

void SubmitOrderGoodsList::deleteAddress(const QVariant &addressId)
{
    // The reply only produces a message. The address on show and the chosen one are not changed by
    // it.
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &data, bool, bool) {
        Kit::Toast::show(ShoppingCartRules::succeeded(data) ? QStringLiteral("删除成功") : ShoppingCartRules::failureText(data));
    };
    net->RequestData(19, { { QStringLiteral("addressAction"), QStringLiteral("deluser_address") },
                           { QStringLiteral("id"), addressId },
                           { QStringLiteral("userid"), Singleton::shareInstance()->sellerId() } });
}

void SubmitOrderGoodsList::updateAddress()
{
    // A sample address of the seeded seller.
    const QVariantMap sample { { QStringLiteral("address_id"), 150001 },
                               { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("accept_name"), QStringLiteral("张三") },
                               { QStringLiteral("mobile"), QStringLiteral("13800001001") },
                               { QStringLiteral("province"), 440000 },
                               { QStringLiteral("city"), 440300 },
                               { QStringLiteral("area"), 440305 },
                               { QStringLiteral("address"), QStringLiteral("科技园路1号") },
                               { QStringLiteral("zip"), QStringLiteral("518000") } };
    auto *net = new X_Net(this);
    net->completion = [](const QVariant &data, bool, bool) {
        Kit::Toast::show(ShoppingCartRules::succeeded(data) ? QStringLiteral("调用接口成功") : ShoppingCartRules::failureText(data));
    };
    net->RequestData(20, { { QStringLiteral("addressAction"), QStringLiteral("updateuser_address") },
                           { QStringLiteral("Address"), sample } });
}

QString SubmitOrderGoodsList::generateTradeNO()
{
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The shared generator: one seeded by the clock gave two calls in one millisecond the same number.
    QString out;
    // bounded(36) gives 0 to 35, exactly the positions in the alphabet, so a change to the
    // alphabet needs the same change here. The 15 characters are random and not checked against
    // earlier numbers.
    for (int i = 0; i < 15; ++i)
        out.append(alphabet.at(int(QRandomGenerator::global()->bounded(36))));
    return out;
}

void SubmitOrderGoodsList::BtnAction()
{
    auto *cashier = new SubmitOrderView(m_page->bounds(), 1);
    m_page->addSubview(cashier);
    // Shown explicitly, because Qt keeps a child added to a visible parent hidden until then.
    cashier->show();
}
