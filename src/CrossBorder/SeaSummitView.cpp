#include "CrossBorder/SeaSummitView.h"

#include "Checkout/GoodsListAmounts.h"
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

const QColor summitGrey(116, 116, 116);
const QColor summitSubmitRed(255, 61, 0);

Kit::Label *summitLabel(const QRectF &frame, QWidget *parent, const QString &text, double size,
                     const QColor &color = summitGrey)
{
    auto *label = new Kit::Label(frame, parent);
    label->setText(text);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    return label;
}

Kit::View *summitRow(double height, int tag, QWidget *parent)
{
    auto *row = new Kit::View(QRectF(0, 0, Kit::Screen::width(), height), parent);
    row->setBackgroundColor(Qt::white);
    row->setTag(tag);
    return row;
}

Kit::Switch *summitSwitch(int tag, QWidget *parent)
{
    auto *sw = new Kit::Switch(QRectF(Kit::Screen::width() - 60, 5, 50, 20), parent);
    sw->setTag(tag);
    return sw;
}

void summitPlace(QWidget *view, double y)
{
    if (auto *v = qobject_cast<Kit::View *>(view))
        v->setFrame(QRectF(v->frame().x(), y, v->frame().width(), v->frame().height()));
}

void summitResize(Kit::View *view, double height)
{
    view->setFrame(QRectF(view->frame().x(), view->frame().y(), view->frame().width(), height));
}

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

    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("GetAddressInfo"),
                                                         [this](const Kit::Notification &note) {
                                                             GetAddressInfo(note.userInfo.value(QStringLiteral("Data")));
                                                         });
    if (type == 1) {
        loadPayChannels();
        return;
    }
    if (type != 0)
        return;

    amounts = std::make_unique<SeaSummitAmounts>(listProductInfo, BuyType, IsFromScoreMall);
    summitLabel(QRectF(10, 5, 100, 20), mScrollView, QStringLiteral("收件人信息"), 15);
    addressView = summitRow(140, 10700, mScrollView);
    summitPlace(addressView, 30);
    loadAndRefreshData();

    summitLabel(QRectF(10, addressView->frame().bottom() + 5, w - 20, 20), mScrollView, QStringLiteral("商品信息"), 15);
    double y = buildGoodsRows(addressView->frame().bottom() + 30);
    if (distributionMode == 1) {
        buildInvoice(y);
        auto *net = new X_Net(this);
        net->completion = [this](const QVariant &data, bool, bool) { showInvoiceContents(data); };
        net->RequestData(16, { { QStringLiteral("orderAction"), QStringLiteral("search_invoice") },
                               { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
        y += 25 + 50;
    }
    m_rowsTop = y;
    buildDeductionRows();
    buildSummary();
    relayout();
    refreshToPay();

    auto *postage = new X_Net(this);
    postage->completion = [this](const QVariant &data, bool, bool) { showPostage(data); };
    postage->RequestData(17, { { QStringLiteral("orderAction"), QStringLiteral("search_logistics") },
                               { QStringLiteral("id"), 1 } });
    InitCoupon();
}

double SeaSummitView::buildGoodsRows(double y)
{
    const double w = Kit::Screen::width();
    for (int i = 0; i < listProductInfo.size(); ++i) {
        const SubProductInfo &line = listProductInfo.at(i);
        auto *goodsRow = summitRow(i == 0 ? 90 : 70, 10702 + i, mScrollView);
        summitPlace(goodsRow, y);
        auto *image = new Kit::ImageView(QRectF(5, 5, 60, 60), goodsRow);
        if (line.imgURL.isEmpty())
            image->setImageNamed(QStringLiteral("xx_defult"));
        else
            image->setImageWithURL(QUrl(line.imgURL), QStringLiteral("xx_defult"));
        summitLabel(QRectF(70, 10, w / 2, 20), goodsRow, line.productName, 13, Qt::black);
        auto *price = summitLabel(QRectF(w - 110, 10, 100, 40), goodsRow,
                               GoodsListAmounts::priceText(line, IsFromScoreMall), 11);
        price->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
        price->setNumberOfLines(0);
        price->setObjectName(QStringLiteral("price"));
        double markRight = 0;
        if (line.IsSpecialPrice || line.isCX) {
            auto *mark = ShareMethod::GetSpecialPricelabel(line.IsSpecialPrice ? QStringLiteral("特价") : QStringLiteral("促销"));
            goodsRow->addSubview(mark);
            mark->setFrame(QRectF(70, 35, mark->frame().width(), mark->frame().height()));
            markRight = mark->frame().right();
        }
        if (line.IsAllCashDough || line.IsCashDough) {
            auto *mark = ShareMethod::GetSpecialPricelabel(QStringLiteral("私"));
            goodsRow->addSubview(mark);
            mark->setFrame(QRectF(markRight > 0 ? markRight + 5 : 70, 35, mark->frame().width(), mark->frame().height()));
        }
        summitLabel(QRectF(70, markRight > 0 ? 55 : 45, w - 190, 20), goodsRow, line.spec, 11);
        auto *count = summitLabel(QRectF(w - 110, 50, 100, 20), goodsRow, QStringLiteral("X %1").arg(line.goods_nums), 11);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        y = goodsRow->frame().bottom() + 5;
    }
    return y;
}

void SeaSummitView::buildInvoice(double y)
{
    const double w = Kit::Screen::width();
    summitLabel(QRectF(10, y, 110, 20), mScrollView, QStringLiteral("配送方式"), 15);
    auto *delivery = summitRow(50, 10703, mScrollView);
    summitPlace(delivery, y + 25);
    const QList<QPair<QString, int>> modes { { QStringLiteral("快递"), 4201 }, { QStringLiteral("自提"), 4202 } };
    for (int i = 0; i < modes.size(); ++i) {
        auto *button = new Kit::Button(QRectF(i == 0 ? 20 : w / 2 + 5, 5, (w - 50) / 2, 40), delivery);
        const QColor color = i == 0 ? QColor(Qt::red) : summitGrey;
        button->setTitle(modes.at(i).first);
        button->setTitleColor(color);
        button->setBorderColor(color);
        button->setBorderWidth(1);
        button->setCornerRadius(5);
        button->setTag(modes.at(i).second);
        button->addTarget(this, [this, button] { BtnClicked(button); });
    }

    fpSwitchView = summitRow(40, 4503, mScrollView);
    summitLabel(QRectF(10, 10, 110, 20), fpSwitchView, QStringLiteral("开具发票"), 13);
    fpSwitch = summitSwitch(15003, fpSwitchView);
    connect(fpSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { fpSwitchChanged(on); });

    fpView = summitRow(140, 10704, mScrollView);
    fpView->setHidden(true);
    summitLabel(QRectF(10, 5, 70, 30), fpView, QStringLiteral("发票类型:"), 13);
    auto *paper = new Kit::Button(QRectF(85, 5, 70, 30), fpView);
    paper->setTitle(QStringLiteral("纸质发票"));
    paper->titleLabel()->setFont(Kit::systemFont(13));
    paper->setTitleColor(Qt::red);
    paper->setBorderColor(Qt::red);
    paper->setBorderWidth(1);
    summitLabel(QRectF(10, 40, 70, 30), fpView, QStringLiteral("发票抬头:"), 13);
    fpTextField = new Kit::TextField(QRectF(85, 40, w - 105, 30), fpView);
    fpTextField->setTag(16004);
    fpTextField->setTextColor(summitGrey);
    fpTextField->setFont(Kit::systemFont(13));
    fpTextField->setBorderWidth(1);
    fpTextField->setBorderColor(summitGrey);
    fpTextField->setCornerRadius(5);
    // The preset is the title the submit check compares with, so it is never sent as a title.
    fpTextField->setText(SeaSummitRequest::invoiceTitlePlaceholder());
    fpTextField->setDelegate(this);
    fpContentLabel = summitLabel(QRectF(10, 75, 70, 20), fpView, QStringLiteral("发票内容:"), 13);
}

void SeaSummitView::buildDeductionRows()
{
    const double w = Kit::Screen::width();
    yhView = summitRow(40, 4503, mScrollView);
    summitLabel(QRectF(10, 10, 50, 20), yhView, QStringLiteral("优惠劵"), 13);
    yhqLabel = summitLabel(QRectF(65, 10, 125, 20), yhView, QStringLiteral("可用红包金额0.00元"), 11, Qt::red);
    yhqButton = new Kit::Button(QRectF(200, 0, w - 210, 40), yhView);
    yhqButton->setTag(4203);
    yhqButton->setTitle(QStringLiteral("未使用>"));
    yhqButton->setTitleColor(summitGrey);
    yhqButton->titleLabel()->setFont(Kit::systemFont(11));
    yhqButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    yhqButton->addTarget(this, [this] { BtnClicked(yhqButton); });
    // A later rule's title replaces an earlier one's.
    const auto disableCoupon = [this](const QString &text) {
        yhqButton->setTitle(text);
        yhqButton->setEnabled(false);
    };
    if (amounts->hasSpecialGoods()) {
        yhqLabel->setHidden(true);
        disableCoupon(QStringLiteral("特价/促销商品暂不可使用>"));
    }
    if (IsFromScoreMall)
        disableCoupon(QStringLiteral("积分商品暂不可使用>"));
    if (amounts->isAllDough())
        disableCoupon(QStringLiteral("不可用"));

    yeView = summitRow(40, 4503, mScrollView);
    summitLabel(QRectF(10, 10, 50, 20), yeView, QStringLiteral("余额"), 13);
    yeLabel = summitLabel(QRectF(65, 10, 200, 20), yeView, QStringLiteral("可用余额0.00元"), 11, Qt::red);
    if (amounts->isAllDough()) {
        auto *none = summitLabel(QRectF(w - 60, 10, 50, 20), yeView, QStringLiteral("不可用"), 11);
        none->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        yeSwitch = summitSwitch(15002, yeView);
        yeSwitch->setHidden(BuyType == 1);
        connect(yeSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { yeSwitchChanged(on); });
    }
    yeTextField = new Kit::TextField(QRectF(10, 40, w - 20, 0), yeView);
    yeTextField->setTag(16002);
    yeTextField->setKeyboardType(Kit::KeyboardType::DecimalPad);
    yeTextField->setBorderWidth(1);
    yeTextField->setBorderColor(Qt::red);
    yeTextField->setCornerRadius(5);
    yeTextField->setDelegate(this);
    yeTextField->setHidden(true);

    doughTitleView = summitRow(40, 4503, mScrollView);
    summitLabel(QRectF(10, 10, 50, 20), doughTitleView, QStringLiteral("私房钱"), 13);
    doughLabel = summitLabel(QRectF(65, 10, w - 130, 20), doughTitleView, QStringLiteral("可用私房钱0.00元"), 11, Qt::red);
    doughSwitch = summitSwitch(15004, doughTitleView);
    connect(doughSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { doughSwitchChanged(on); });

    doughView = summitRow(50, 4505, mScrollView);
    doughView->setHidden(true);
    summitLabel(QRectF(20, 0, 25, 20), doughView, QStringLiteral("使用"), 11);
    doughTextField = new Kit::TextField(QRectF(45, 0, 70, 20), doughView);
    doughTextField->setTag(16005);
    doughTextField->setKeyboardType(Kit::KeyboardType::DecimalPad);
    doughTextField->setBorderWidth(1);
    doughTextField->setBorderColor(Qt::black);
    doughTextField->setDelegate(this);
    tipdoughLabel = summitLabel(QRectF(120, 0, w - 130, 20), doughView, QString(), 11);
    auto *note = summitLabel(QRectF(20, 22, w - 30, 26), doughView,
                          amounts->isAllDough()
                              ? QStringLiteral("*私房钱专题页面商品直接使用当前账户全额私房钱购买，不支持找赎，不支持使用优惠券、积分、红包、余额等其他方式支付。")
                              : QStringLiteral("*优先使用\"未兑换私房钱\""),
                          11, Qt::red);
    note->setNumberOfLines(0);

    goldenView = summitRow(40, 4503, mScrollView);
    summitLabel(QRectF(10, 10, 50, 20), goldenView, QStringLiteral("金票"), 13);
    goldCountLabel = summitLabel(QRectF(65, 10, 100, 20), goldenView, QStringLiteral("可用金票0张"), 11, Qt::black);
    goldenLabel = summitLabel(QRectF(170, 10, w - 200, 20), goldenView, QStringLiteral("未使用"), 12, Qt::black);
    goldenLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *arrow = new Kit::ImageView(QRectF(w - 30, 10, 20, 20), goldenView);
    arrow->setImageNamed(QStringLiteral("ico-arrow_more"));
    arrow->setTag(99999);
}

void SeaSummitView::buildSummary()
{
    const double w = Kit::Screen::width();
    zfxxLabel = summitLabel(QRectF(10, 0, w, 20), mScrollView, QStringLiteral("支付信息"), 15);
    zfView = summitRow(135, 4504, mScrollView);
    const auto pair = [this, w](const QString &title, const QString &value, Kit::Label **t, Kit::Label *&z) {
        auto *caption = summitLabel(QRectF(10, 0, 100, 20), zfView, title, 13);
        if (t)
            *t = caption;
        z = summitLabel(QRectF(115, 0, w - 125, 20), zfView, value, 13, Qt::red);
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
    zsjzfLabel = summitLabel(QRectF(10, 0, w - 125, 40), mScrollView, QStringLiteral("实付:%1元").arg(Money().toString()), 15);
    zsjzfLabel->setNumberOfLines(0);
    submitButton = new Kit::Button(QRectF(w - 110, 0, 100, 40), mScrollView);
    submitButton->setTag(1405);
    submitButton->setTitle(QStringLiteral("提交订单"));
    submitButton->setTitleColor(Qt::white);
    submitButton->titleLabel()->setFont(Kit::systemFont(15));
    submitButton->setBackgroundColor(summitSubmitRed);
    submitButton->addTarget(this, [this] { BtnClicked(submitButton); });
}

void SeaSummitView::relayout()
{
    const double w = Kit::Screen::width();
    double y = m_rowsTop;
    if (fpSwitchView) {
        summitPlace(fpSwitchView, y + 10);
        y = fpSwitchView->frame().bottom();
        // The panel opens under the switch row and moves everything under it by its height.
        fpView->setHidden(!IsFpOn);
        summitPlace(fpView, y);
        if (IsFpOn)
            y = fpView->frame().bottom();
    }
    summitPlace(yhView, y + 10);
    summitPlace(yeView, yhView->frame().bottom() + 10);
    summitResize(yeView, IsYe ? 70 : 40);
    yeTextField->setFrame(QRectF(10, 40, w - 20, IsYe ? 25 : 0));
    yeTextField->setHidden(!IsYe);
    summitPlace(doughTitleView, yeView->frame().bottom() + 10);
    y = doughTitleView->frame().bottom();
    doughView->setHidden(!IsDong);
    if (IsDong) {
        summitPlace(doughView, y);
        y = doughView->frame().bottom();
    }
    summitPlace(goldenView, y + 10);
    summitPlace(zfxxLabel, goldenView->frame().bottom() + 10);
    summitPlace(zfView, zfxxLabel->frame().bottom() + 5);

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
        if (!shown)
            continue;
        const double height = value == summoneyLabel && IsFromScoreMall ? 35 : 20;
        summitPlace(value, lineY);
        summitResize(value, height);
        if (caption)
            summitPlace(caption, lineY);
        lineY += height + 5;
    }
    summitResize(zfView, std::max(135.0, lineY + 10));
    summitPlace(zsjzfLabel, zfView->frame().bottom() + 5);
    summitPlace(submitButton, zfView->frame().bottom() + 10);
    mScrollView->setContentSize(QSizeF(w, submitButton->frame().bottom() + 30));
}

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
    mScrollView->setContentOffset(QPointF(offset.x(), qMax(0.0, offset.y())));
}

void SeaSummitView::tapGesturedDetected()
{
    Kit::endEditing(mScrollView);
}
