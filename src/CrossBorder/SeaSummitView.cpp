/*
 * Lays out the order confirmation page and keeps its rows in step with the order's state. The
 * constructors settle the page kind and its data, then run build(): kind 0 gets the full form,
 * kind 1 stops after the pay channels, and other kinds keep the bare scroll page. Most rows get
 * their final places from relayout(), which stacks them from m_rowsTop by the flags for invoice,
 * balance, pocket money and coupon, while refreshToPay() writes the amount to pay. The figures
 * live in one SeaSummitAmounts, which build() creates for kind 0 alone; postage and invoice
 * contents arrive later through network replies.
 */
#include "CrossBorder/SeaSummitView.h"

#include "Checkout/OrderFormParts.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Switch.h"
#include "Network/X_Net.h"

#include <QUrl>

namespace {

const QColor summitSubmitRed(255, 61, 0);

} // namespace

SeaSummitView::SeaSummitView(const QRectF &frame, const QList<SubProductInfo> &goodsList, int mode, bool IsfromJF)
    : ShareView(frame, 1)
    , CashierDesk(this)
    , type(0)
    , listProductInfo(goodsList)
    , distributionMode(mode)
    , IsFromScoreMall(IsfromJF)
{
    // Each line's points kind overwrites the one before: the last line's stays.
    for (const SubProductInfo &line : goodsList)
        BuyType = line.integral_type.toInt();
    // Runs last because it hands listProductInfo, BuyType and IsFromScoreMall to the amounts.
    // Lines of kinds 1 and then 3 arrive there as BuyType 3.
    build();
}

SeaSummitView::SeaSummitView(const QRectF &frame, const QList<SubProductInfo> &goodsList, int mode)
    : SeaSummitView(frame, goodsList, mode, false)
{
}

SeaSummitView::SeaSummitView(const QRectF &frame, int Type)
    : ShareView(frame, 1)
    , CashierDesk(this)
    , type(Type)
{
    build();
}

SeaSummitView::SeaSummitView(const QRectF &frame, int Type, const QString &payOrder, const QString &orderNO)
    : ShareView(frame, 1)
    , CashierDesk(this)
    , type(Type)
{
    // Both are set before build(), because kind 1 calls loadPayChannels() from inside it.
    payOrderId = payOrder;
    orderNo = orderNO;
    build();
}

SeaSummitView::~SeaSummitView() = default;

void SeaSummitView::build()
{
    setTitleName(QStringLiteral("提交订单"));
    if (type == 0) {
        setIsBackBtn(true);
    } else if (type == 1) {
        auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
        backButton->setImage(QStringLiteral("ic_menu_back"));
        backButton->addTarget(this, [this] { ViewBack(); });
    }
    const double w = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    mScrollView = new Kit::ScrollView(QRectF(0, top, w, frame().height() - top), this);
    mScrollView->setBackgroundColor(QColor(240, 240, 240));
    mScrollView->setShowsVerticalScrollIndicator(false);

    // Registered before the kinds part ways, so each kind of page listens for this notification.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("GetAddressInfo"),
                                                         [this](const Kit::Notification &note) {
                                                             GetAddressInfo(note.userInfo.value(QStringLiteral("Data")));
                                                         });
    // The order rows and the amounts are not created for this kind, which is why RealPayMoney()
    // tests for amounts.
    if (type == 1) {
        loadPayChannels();
        return;
    }
    if (type != 0)
        return;

    // Needed before the rows below are built: buildDeductionRows() and buildSummary() read their
    // flags and texts from it.
    amounts = std::make_unique<SeaSummitAmounts>(listProductInfo, BuyType, IsFromScoreMall);
    OrderFormParts::label(QRectF(10, 5, 100, 20), mScrollView, QStringLiteral("收件人信息"), 15);
    addressView = OrderFormParts::row(140, 10700, mScrollView);
    OrderFormParts::place(addressView, 30);
    loadAndRefreshData();

    OrderFormParts::label(QRectF(10, addressView->frame().bottom() + 5, w - 20, 20), mScrollView, QStringLiteral("商品信息"), 15);
    double y = buildGoodsRows(addressView->frame().bottom() + 30);
    // In other modes no invoice rows are built, and relayout() tells that by fpSwitchView being
    // null.
    if (distributionMode == 1) {
        buildInvoice(y);
        auto *net = new X_Net(this);
        // The handler is in place before the request starts, so a reply cannot come without one.
        net->completion = [this](const QVariant &data, bool, bool) { showInvoiceContents(data); };
        net->RequestData(16, { { QStringLiteral("orderAction"), QStringLiteral("search_invoice") },
                               { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
        y += 25 + 50;
    }
    // The order matters: relayout() starts from m_rowsTop and moves rows that must exist by then,
    // and refreshToPay() writes into a label that buildSummary() creates.
    m_rowsTop = y;
    buildDeductionRows();
    buildSummary();
    relayout();
    refreshToPay();

    auto *postage = new X_Net(this);
    // Until this reply comes, the postage row reads the free-postage text set in buildSummary().
    postage->completion = [this](const QVariant &data, bool, bool) { showPostage(data); };
    postage->RequestData(17, { { QStringLiteral("orderAction"), QStringLiteral("search_logistics") },
                               { QStringLiteral("id"), 1 } });
    InitCoupon();
}

// Returns the y where the next block may start, 5 under the last row; an empty list gives y back
// unchanged.
double SeaSummitView::buildGoodsRows(double y)
{
    for (int i = 0; i < listProductInfo.size(); ++i)
        y = OrderFormParts::goodsRow(listProductInfo.at(i), i, y, IsFromScoreMall, mScrollView)->frame().bottom() + 5;
    return y;
}

// The switch row and the panel get their places later in relayout(); just the delivery row uses y.
void SeaSummitView::buildInvoice(double y)
{
    OrderFormParts::deliveryRow(y, mScrollView, this, [this](Kit::Button *button) { BtnClicked(button); });

    fpSwitchView = OrderFormParts::row(40, 4503, mScrollView);
    OrderFormParts::label(QRectF(10, 10, 110, 20), fpSwitchView, QStringLiteral("开具发票"), 13);
    fpSwitch = OrderFormParts::rowSwitch(15003, fpSwitchView);
    connect(fpSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { fpSwitchChanged(on); });

    // The preset is the title the submit check compares with, so it is never sent as a title.
    const OrderFormParts::InvoicePanel panel
        = OrderFormParts::invoicePanel(mScrollView, SeaSummitRequest::invoiceTitlePlaceholder(), this);
    fpView = panel.view;
    fpTextField = panel.titleField;
    fpContentLabel = panel.contentLabel;
}

void SeaSummitView::buildDeductionRows()
{
    // The shared form parts build the rows; their widgets are kept as members because relayout()
    // moves and resizes them afterwards.
    const OrderFormParts::DeductionRows rows = OrderFormParts::deductionRows(
        mScrollView, { amounts->hasSpecialGoods(), IsFromScoreMall, amounts->isAllDough() }, this, this,
        [this](Kit::Button *button) { BtnClicked(button); });
    yhView = rows.yhView;
    yhqLabel = rows.yhqLabel;
    yhqButton = rows.yhqButton;
    yeView = rows.yeView;
    yeLabel = rows.yeLabel;
    yeSwitch = rows.yeSwitch;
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
    // Until the account comes the balance switch shows, except for points-only orders.
    if (BuyType == 1)
        yeSwitch->setHidden(true);
    connect(yeSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { yeSwitchChanged(on); });
    connect(doughSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { doughSwitchChanged(on); });
}

void SeaSummitView::buildSummary()
{
    const double w = Kit::Screen::width();
    zfxxLabel = OrderFormParts::label(QRectF(10, 0, w, 20), mScrollView, QStringLiteral("支付信息"), 15);
    zfView = OrderFormParts::row(135, 4504, mScrollView);
    // Makes one caption and value line. z is a reference to the member, so the new label lands
    // there; t may be null when the caption needs no member. The caption is also stored on the
    // value label, which lets relayout() hide and move the two together.
    const auto pair = [this, w](const QString &title, const QString &value, Kit::Label **t, Kit::Label *&z) {
        auto *caption = OrderFormParts::label(QRectF(10, 0, 100, 20), zfView, title, 13);
        if (t)
            *t = caption;
        z = OrderFormParts::label(QRectF(115, 0, w - 125, 20), zfView, value, 13, Qt::red);
        z->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        z->setProperty("caption", QVariant::fromValue<QObject *>(caption));
    };
    pair(QStringLiteral("商品总价:"), amounts->goodsAmountText(), nullptr, summoneyLabel);
    summoneyLabel->setNumberOfLines(0);
    pair(QStringLiteral("运费:"), QStringLiteral("免运费"), nullptr, zyfLabel);
    pair(QStringLiteral("税费:"), amounts->taxText(), nullptr, zsfLabel);
    pair(QStringLiteral("优惠券:"), QStringLiteral("0.00"), &tyhLabel, zyhLabel);
    pair(QStringLiteral("金票:"), QStringLiteral("0.00"), &tGoldenLabel, zGoldenLabel);
    pair(QStringLiteral("余额:"), QStringLiteral("0.00"), &tyeLabel, zyeLabel);
    pair(QStringLiteral("私房钱:"), QStringLiteral("0.00"), &tdoughLabel, zdoughLabel);
    zsjzfLabel = OrderFormParts::label(QRectF(10, 0, w - 125, 40), mScrollView, QStringLiteral("实付:%1元").arg(Money().toString()), 15);
    zsjzfLabel->setNumberOfLines(0);
    submitButton = new Kit::Button(QRectF(w - 110, 0, 100, 40), mScrollView);
    submitButton->setTag(1405);
    submitButton->setTitle(QStringLiteral("提交订单"));
    submitButton->setTitleColor(Qt::white);
    submitButton->titleLabel()->setFont(Kit::systemFont(15));
    submitButton->setBackgroundColor(summitSubmitRed);
    submitButton->addTarget(this, [this] { BtnClicked(submitButton); });
}

// Recomputes the places from m_rowsTop rather than shifting rows, so it can run again after a flag
// changes without drift. Rows are placed from the bottom of the one above, so a resize has to come
// before the next row is placed.
void SeaSummitView::relayout()
{
    const double w = Kit::Screen::width();
    double y = m_rowsTop;
    if (fpSwitchView) {
        OrderFormParts::place(fpSwitchView, y + 10);
        y = fpSwitchView->frame().bottom();
        // The panel opens under the switch row and moves everything under it by its height.
        fpView->setHidden(!IsFpOn);
        OrderFormParts::place(fpView, y);
        // A closed panel takes no room: y stays at the switch row's bottom.
        if (IsFpOn)
            y = fpView->frame().bottom();
    }
    OrderFormParts::place(yhView, y + 10);
    OrderFormParts::place(yeView, yhView->frame().bottom() + 10);
    // The extra 30 make room for the amount field, which starts at 40 and is 25 high.
    OrderFormParts::resize(yeView, IsYe ? 70 : 40);
    yeTextField->setFrame(QRectF(10, 40, w - 20, IsYe ? 25 : 0));
    yeTextField->setHidden(!IsYe);
    OrderFormParts::place(doughTitleView, yeView->frame().bottom() + 10);
    y = doughTitleView->frame().bottom();
    doughView->setHidden(!IsDong);
    if (IsDong) {
        OrderFormParts::place(doughView, y);
        y = doughView->frame().bottom();
    }
    OrderFormParts::place(goldenView, y + 10);
    OrderFormParts::place(zfxxLabel, goldenView->frame().bottom() + 10);
    OrderFormParts::place(zfView, zfxxLabel->frame().bottom() + 5);

    // Goods, postage and tax always; then the deductions in use.
    const bool goldShown = zGoldenLabel->property("used").toBool();
    const QList<QPair<Kit::Label *, bool>> lines {
        { summoneyLabel, true }, { zyfLabel, true },  { zsfLabel, true },  { zyhLabel, m_couponShown },
        { zGoldenLabel, goldShown }, { zyeLabel, IsYe }, { zdoughLabel, IsDong },
    };
    double lineY = 10;
    for (const auto &[value, shown] : lines) {
        auto *caption = qobject_cast<Kit::Label *>(value->property("caption").value<QObject *>());
        value->setHidden(!shown);
        if (caption)
            caption->setHidden(!shown);
        // A hidden line adds no height, so the shown ones close up.
        if (!shown)
            continue;
        // A points order can print money and points on two lines, hence the taller row.
        const double height = value == summoneyLabel && IsFromScoreMall ? 35 : 20;
        OrderFormParts::place(value, lineY);
        OrderFormParts::resize(value, height);
        if (caption)
            OrderFormParts::place(caption, lineY);
        lineY += height + 5;
    }
    // Three lines of 20 end at 10 + 3 × 25 = 85, so the box stays at 135; five end at 135 and make
    // it 145.
    OrderFormParts::resize(zfView, std::max(135.0, lineY + 10));
    OrderFormParts::place(zsjzfLabel, zfView->frame().bottom() + 5);
    OrderFormParts::place(submitButton, zfView->frame().bottom() + 10);
    mScrollView->setContentSize(QSizeF(w, submitButton->frame().bottom() + 30));
}

// The amounts do not report changes, so this has to run after a change to them for the label to
// follow.
void SeaSummitView::refreshToPay()
{
    zsjzfLabel->setText(RealPayMoney());
}

QString SeaSummitView::RealPayMoney() const
{
    return amounts ? amounts->realPayText() : QString();
}

void SeaSummitView::keyboardShow()
{
    mScrollView->setContentOffset(mScrollView->contentOffset() + QPointF(0, 180));
}

void SeaSummitView::keyboardHide()
{
    const QPointF offset = mScrollView->contentOffset() - QPointF(0, 180);
    // Undoes the shift of keyboardShow() but stops at the top: an offset scrolled to 120 in the
    // meantime would go to -60 and becomes 0.
    mScrollView->setContentOffset(QPointF(offset.x(), qMax(0.0, offset.y())));
}

void SeaSummitView::tapGesturedDetected()
{
    Kit::endEditing(mScrollView);
}
