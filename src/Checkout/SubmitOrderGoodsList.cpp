#include "Checkout/SubmitOrderGoodsList.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/SelectAddressView.h"
#include "Cart/ShoppingCartInfo.h"
#include "Cart/ShoppingCartRules.h"
#include "Cart/YHJViewController.h"
#include "Checkout/AmountFieldFilter.h"
#include "Checkout/Models/SubOrderInfo.h"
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

const QColor goodsListGrey(116, 116, 116);
const QColor goodsListRed(255, 61, 0);
const QString goodsListNotePlaceholder = QStringLiteral("给买家留言");
const QString goodsListTitlePlaceholder = QStringLiteral("个人/单位名称");

Kit::Label *goodsListLabel(const QRectF &frame, QWidget *parent, const QString &text, double size,
                           const QColor &color = goodsListGrey)
{
    auto *label = new Kit::Label(frame, parent);
    label->setText(text);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    return label;
}

Kit::View *goodsListRow(double height, int tag, QWidget *parent)
{
    auto *row = new Kit::View(QRectF(0, 0, Kit::Screen::width(), height), parent);
    row->setBackgroundColor(Qt::white);
    row->setTag(tag);
    return row;
}

Kit::Switch *goodsListSwitch(int tag, QWidget *parent)
{
    auto *sw = new Kit::Switch(QRectF(Kit::Screen::width() - 60, 5, 50, 20), parent);
    sw->setTag(tag);
    return sw;
}

void goodsListPlace(QWidget *view, double y)
{
    auto *v = qobject_cast<Kit::View *>(view);
    if (v)
        v->setFrame(QRectF(v->frame().x(), y, v->frame().width(), v->frame().height()));
}

void goodsListResize(Kit::View *view, double height)
{
    view->setFrame(QRectF(view->frame().x(), view->frame().y(), view->frame().width(), height));
}

// "-12.30元" of a deduction.
QString goodsListMinus(Money amount)
{
    return QStringLiteral("-%1元").arg(amount.toString());
}

} // namespace

SubmitOrderView::SubmitOrderView(const QRectF &frame, const QList<SubProductInfo> &lines, int distributionMode,
                                 bool IsfromJF)
    : ShareView(frame, 1)
    , Type(0)
{
    setTitleName(QStringLiteral("提交订单"));
    setIsBackBtn(true);
    goodsList = new SubmitOrderGoodsList(this, lines, distributionMode, IsfromJF);
}

SubmitOrderView::SubmitOrderView(const QRectF &frame, int type)
    : SubmitOrderView(frame, type, QString(), QString(), 0)
{
}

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
    build(goodsList);
    // An address saved from the personal centre is chosen here too.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("GetAddressInfo"),
                                                         [this](const Kit::Notification &note) {
                                                             GetAddressInfo(note.userInfo.value(QStringLiteral("Data")));
                                                         });
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("SubmitOrderViewLoad"),
                                                         [this](const Kit::Notification &) { loadAndRefreshData(); });
}

void SubmitOrderGoodsList::build(const QList<SubProductInfo> &goodsList)
{
    const double w = Kit::Screen::width();
    const double top = m_page->topImageView->frame().bottom();
    mScrollView = new Kit::ScrollView(QRectF(0, top, w, m_page->frame().height() - top), m_page);
    mScrollView->setBackgroundColor(QColor(240, 240, 240));
    mScrollView->setShowsVerticalScrollIndicator(false);

    goodsListLabel(QRectF(10, 5, 100, 20), mScrollView, QStringLiteral("收件人信息"), 15);
    addressView = goodsListRow(140, 10700, mScrollView);
    goodsListPlace(addressView, 30);
    loadAndRefreshData();

    goodsListLabel(QRectF(10, addressView->frame().bottom() + 5, w - 20, 20), mScrollView, QStringLiteral("商品信息"), 15);
    double y = buildGoodsRows(addressView->frame().bottom() + 30);
    Q_UNUSED(goodsList);
    if (distributionMode == 1)
        buildInvoice(y);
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
    InitCoupon();
}

double SubmitOrderGoodsList::buildGoodsRows(double y)
{
    const double w = Kit::Screen::width();
    for (int i = 0; i < amounts.lines.size(); ++i) {
        const SubProductInfo &line = amounts.lines.at(i);
        auto *goodsRow = goodsListRow(i == 0 ? 90 : 70, 10702 + i, mScrollView);
        goodsListPlace(goodsRow, y);
        auto *image = new Kit::ImageView(QRectF(5, 5, 60, 60), goodsRow);
        if (line.imgURL.isEmpty())
            image->setImageNamed(QStringLiteral("xx_defult"));
        else
            image->setImageWithURL(QUrl(line.imgURL), QStringLiteral("xx_defult"));
        goodsListLabel(QRectF(70, 10, w / 2, 20), goodsRow, line.productName, 13, Qt::black);
        auto *price = goodsListLabel(QRectF(w - 110, 10, 100, 60), goodsRow,
                                     GoodsListAmounts::priceText(line, amounts.IsFromScoreMall), 11);
        price->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
        price->setNumberOfLines(0);
        price->setObjectName(QStringLiteral("price"));
        double markRight = 0;
        if (line.IsSpecialPrice || line.isCX) {
            auto *mark = ShareMethod::GetSpecialPricelabel(line.IsSpecialPrice ? QStringLiteral("特价") : QStringLiteral("促销"));
            goodsRow->addSubview(mark);
            mark->setFrame(QRectF(70, 40, mark->frame().width(), mark->frame().height()));
            markRight = mark->frame().right();
        }
        if (line.IsAllCashDough || line.IsCashDough) {
            auto *mark = ShareMethod::GetSpecialPricelabel(QStringLiteral("私"));
            goodsRow->addSubview(mark);
            mark->setFrame(QRectF(markRight > 0 ? markRight + 5 : 75, 40, mark->frame().width(), mark->frame().height()));
        }
        goodsListLabel(QRectF(65, markRight > 0 ? 60 : 50, w - 100, 20), goodsRow, line.spec, 11);
        auto *count = goodsListLabel(QRectF(w - 110, 55, 100, 20), goodsRow, QStringLiteral("X %1").arg(line.goods_nums), 11);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        y = goodsRow->frame().bottom() + 5;
    }
    return y;
}

void SubmitOrderGoodsList::buildInvoice(double &y)
{
    const double w = Kit::Screen::width();
    goodsListLabel(QRectF(10, y, 110, 20), mScrollView, QStringLiteral("配送方式"), 15);
    auto *delivery = goodsListRow(50, 10703, mScrollView);
    goodsListPlace(delivery, y + 25);
    const QList<QPair<QString, int>> modes { { QStringLiteral("快递"), 4201 }, { QStringLiteral("自提"), 4202 } };
    for (int i = 0; i < modes.size(); ++i) {
        auto *button = new Kit::Button(QRectF(i == 0 ? 20 : w / 2 + 5, 5, (w - 50) / 2, 40), delivery);
        const QColor color = i == 0 ? Qt::red : goodsListGrey;
        button->setTitle(modes.at(i).first);
        button->setTitleColor(color);
        button->setBorderColor(color);
        button->setBorderWidth(1);
        button->setCornerRadius(5);
        button->setTag(modes.at(i).second);
        button->addTarget(m_page, [this, button] { m_page->BtnClicked(button); });
    }
    y = delivery->frame().bottom();

    fpSwitchView = goodsListRow(40, 4503, mScrollView);
    goodsListLabel(QRectF(10, 10, 110, 20), fpSwitchView, QStringLiteral("开具发票"), 13);
    fpSwitch = goodsListSwitch(15003, fpSwitchView);
    connect(fpSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { fpSwitchChanged(on); });

    fpView = goodsListRow(140, 10704, mScrollView);
    fpView->setHidden(true);
    goodsListLabel(QRectF(0, 0, 80, 20), fpView, QStringLiteral("发票类型:"), 13)->setTextAlignment(Qt::AlignCenter);
    auto *paper = new Kit::Button(QRectF(85, 0, 70, 30), fpView);
    paper->setTitle(QStringLiteral("纸质发票"));
    paper->setTitleColor(Qt::red);
    paper->setBorderColor(Qt::red);
    paper->setBorderWidth(1);
    goodsListLabel(QRectF(0, 35, 80, 30), fpView, QStringLiteral("发票抬头:"), 13)->setTextAlignment(Qt::AlignCenter);
    fpTextField = new Kit::TextField(QRectF(85, 35, w - 105, 30), fpView);
    fpTextField->setTag(16004);
    fpTextField->setTextColor(goodsListGrey);
    fpTextField->setFont(Kit::systemFont(13));
    fpTextField->setBorderWidth(1);
    fpTextField->setBorderColor(goodsListGrey);
    fpTextField->setCornerRadius(5);
    fpTextField->setText(goodsListTitlePlaceholder);
    fpTextField->setDelegate(this);
    fpContentLabel = goodsListLabel(QRectF(10, 70, w, 20), fpView, QStringLiteral("发票内容:"), 13);
}

void SubmitOrderGoodsList::buildDeductionRows()
{
    const double w = Kit::Screen::width();
    yhView = goodsListRow(40, 4503, mScrollView);
    goodsListLabel(QRectF(10, 10, 50, 20), yhView, QStringLiteral("优惠劵"), 13)->setTextAlignment(Qt::AlignCenter);
    yhqLabel = goodsListLabel(QRectF(65, 10, 125, 20), yhView, QStringLiteral("可用红包金额0.00元"), 11, Qt::red);
    yhqButton = new Kit::Button(QRectF(200, 0, w - 210, 40), yhView);
    yhqButton->setTag(4203);
    yhqButton->setTitle(QStringLiteral("未使用>"));
    yhqButton->setTitleColor(goodsListGrey);
    yhqButton->titleLabel()->setFont(Kit::systemFont(11));
    yhqButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    yhqButton->addTarget(m_page, [this] { m_page->BtnClicked(yhqButton); });
    const auto disableCoupon = [this](const QString &text) {
        yhqButton->setTitle(text);
        yhqButton->setEnabled(false);
    };
    if (amounts.HasSpecilGoods()) {
        yhqLabel->setHidden(true);
        disableCoupon(QStringLiteral("特价/促销商品暂不可使用>"));
    }
    if (amounts.IsFromScoreMall)
        disableCoupon(QStringLiteral("积分商品暂不可使用>"));
    if (amounts.isAllDough())
        disableCoupon(QStringLiteral("不可用"));

    yeView = goodsListRow(40, 4503, mScrollView);
    goodsListLabel(QRectF(10, 10, 50, 20), yeView, QStringLiteral("余额"), 13)->setTextAlignment(Qt::AlignCenter);
    yeLabel = goodsListLabel(QRectF(65, 10, 145, 20), yeView, QStringLiteral("可用余额0.00元"), 11, Qt::red);
    yeSwitch = goodsListSwitch(15002, yeView);
    connect(yeSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { yeSwitchChanged(on); });
    yeSwitch->setHidden(amounts.isAllDough() || amounts.BuyType() == 1 || !amounts.hb);
    if (amounts.isAllDough()) {
        yeUnavailable = goodsListLabel(QRectF(w - 50, 10, 40, 20), yeView, QStringLiteral("不可用"), 13);
        yeUnavailable->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    yeTextField = new Kit::TextField(QRectF(10, 40, w - 20, 0), yeView);
    yeTextField->setTag(16002);
    yeTextField->setKeyboardType(Kit::KeyboardType::DecimalPad);
    yeTextField->setBorderWidth(1);
    yeTextField->setBorderColor(Qt::red);
    yeTextField->setCornerRadius(5);
    yeTextField->setDelegate(this);
    yeTextField->setHidden(true);

    doughTitleView = goodsListRow(40, 4503, mScrollView);
    goodsListLabel(QRectF(10, 10, 50, 20), doughTitleView, QStringLiteral("私房钱"), 13)->setTextAlignment(Qt::AlignCenter);
    doughLabel = goodsListLabel(QRectF(65, 10, w - 125, 20), doughTitleView, QStringLiteral("可用私房钱0.00元"), 11, Qt::red);
    doughSwitch = goodsListSwitch(15004, doughTitleView);
    connect(doughSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { doughSwitchChanged(on); });

    doughView = goodsListRow(50, 4505, mScrollView);
    doughView->setHidden(true);
    goodsListLabel(QRectF(20, 0, 25, 20), doughView, QStringLiteral("使用"), 11);
    doughTextField = new Kit::TextField(QRectF(45, 0, 70, 20), doughView);
    doughTextField->setTag(16005);
    doughTextField->setKeyboardType(Kit::KeyboardType::DecimalPad);
    doughTextField->setBorderWidth(1);
    doughTextField->setBorderColor(Qt::black);
    doughTextField->setDelegate(this);
    tipdoughLabel = goodsListLabel(QRectF(115, 0, w - 125, 20), doughView, QString(), 11);
    auto *note = goodsListLabel(QRectF(20, 22, w - 30, 26), doughView,
                                amounts.isAllDough()
                                    ? QStringLiteral("*私房钱专题页面商品直接使用当前账户全额私房钱购买，不支持找赎，不支持使用优惠券、积分、红包、余额等其他方式支付。")
                                    : QStringLiteral("*优先使用\"未兑换私房钱\""),
                                11, Qt::red);
    note->setNumberOfLines(0);

    goldenView = goodsListRow(40, 4503, mScrollView);
    goodsListLabel(QRectF(20, 10, 50, 20), goldenView, QStringLiteral("金票"), 13);
    goldCountLabel = goodsListLabel(QRectF(30, 10, 100, 20), goldenView, QStringLiteral("可用金票0张"), 11);
    goldCountLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    goldenLabel = goodsListLabel(QRectF(200, 10, w - 230, 20), goldenView, QStringLiteral("未使用"), 12, Qt::black);
    goldenLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *arrow = new Kit::ImageView(QRectF(w - 30, 10, 20, 20), goldenView);
    arrow->setImageNamed(QStringLiteral("ico-arrow_more"));
    arrow->setTag(99999);
}

void SubmitOrderGoodsList::buildSummary()
{
    const double w = Kit::Screen::width();
    zfxxLabel = goodsListLabel(QRectF(10, 0, w, 20), mScrollView, QStringLiteral("支付信息"), 15);
    zfView = goodsListRow(105, 4504, mScrollView);
    const auto pair = [this, w](const QString &title, const QString &value, Kit::Label *&t, Kit::Label *&z) {
        t = goodsListLabel(QRectF(10, 0, 100, 20), zfView, title, 13);
        z = goodsListLabel(QRectF(115, 0, w - 125, 20), zfView, value, 13, Qt::red);
        z->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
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
    zsjzfLabel = goodsListLabel(QRectF(10, 0, w - 155, 40), mScrollView, QStringLiteral("实付:0.00元"), 15);
    zsjzfLabel->setNumberOfLines(0);
    submitButton = new Kit::Button(QRectF(w - 110, 0, 100, 40), mScrollView);
    submitButton->setTag(1405);
    submitButton->setTitle(QStringLiteral("提交订单"));
    submitButton->setTitleColor(Qt::white);
    submitButton->setBackgroundColor(goodsListRed);
    submitButton->addTarget(m_page, [this] { m_page->BtnClicked(submitButton); });
}

void SubmitOrderGoodsList::relayout()
{
    const double w = Kit::Screen::width();
    double y = m_rowsTop;
    if (fpSwitchView) {
        goodsListPlace(fpSwitchView, y + 10);
        y = fpSwitchView->frame().bottom();
        fpView->setHidden(!IsFpOn);
        if (IsFpOn) {
            goodsListPlace(fpView, y);
            y = fpView->frame().bottom();
        }
    }
    goodsListPlace(yhView, y + 10);
    goodsListPlace(yeView, yhView->frame().bottom() + 10);
    goodsListResize(yeView, IsYe ? 70 : 40);
    yeTextField->setFrame(QRectF(10, 40, w - 20, IsYe ? 25 : 0));
    yeTextField->setHidden(!IsYe);
    goodsListPlace(doughTitleView, yeView->frame().bottom() + 10);
    y = doughTitleView->frame().bottom();
    doughView->setHidden(!IsDong);
    if (IsDong) {
        goodsListPlace(doughView, y);
        y = doughView->frame().bottom();
    }
    goodsListPlace(goldenView, y + 10);
    goodsListPlace(zfxxLabel, goldenView->frame().bottom() + 10);
    goodsListPlace(zfView, zfxxLabel->frame().bottom() + 5);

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
    double lineY = 10;
    int lineIndex = 0;
    for (const auto &[title, value, placed, shown] : lines) {
        const bool first = lineIndex++ == 0;
        const double height = first && amounts.IsFromScoreMall ? 35 : 20;
        if (title) {
            if (!placed) {
                title->setHidden(true);
                value->setHidden(true);
                continue;
            }
            title->setHidden(!shown && !(value == zGoldenLabel && zGoldenLabel->property("used").toBool()));
            value->setHidden(title->isHidden());
            goodsListPlace(title, lineY);
        }
        goodsListPlace(value, lineY);
        goodsListResize(value, height);
        if (first) {
            // The goods line's title is the first label of the block.
            for (QWidget *child : zfView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                auto *label = qobject_cast<Kit::Label *>(child);
                if (label && label->text() == u"商品总价:")
                    goodsListPlace(label, lineY);
                if (label && label->text() == u"运费:")
                    goodsListPlace(label, lineY + height);
            }
        }
        lineY += height;
    }
    goodsListResize(zfView, lineY + 15);
    goodsListPlace(zsjzfLabel, zfView->frame().bottom() + 5);
    goodsListPlace(submitButton, zfView->frame().bottom() + 25);
    mScrollView->setContentSize(QSizeF(w, submitButton->frame().bottom() + 30));
}

void SubmitOrderGoodsList::refreshToPay()
{
    zsjzfLabel->setText(amounts.RealPayMoney());
}

// ---- Address ----

void SubmitOrderGoodsList::loadAndRefreshData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const AddressInfoList list = data.value<AddressInfoList>();
        if (list.isEmpty()) {
            chooseAddressInfo.reset();
            isAddress = false;
            showNoAddress();
            return;
        }
        isAddress = true;
        std::shared_ptr<AddressInfo> chosen;
        for (const auto &address : list) {
            if (!address)
                continue;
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

namespace {

void goodsListClear(Kit::View *block)
{
    for (QWidget *child : block->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

} // namespace

void SubmitOrderGoodsList::showNoAddress()
{
    const double w = Kit::Screen::width();
    const QString note = lyTextView ? lyTextView->text() : QString();
    goodsListClear(addressView);
    lyTextView = nullptr;
    accept_NameLabel = mobileLabel = addressLabel = nullptr;
    auto *tap = new Kit::Button(addressView->bounds(), addressView);
    tap->addTarget(this, [this] { clickedStatusBar(); });
    auto *image = new Kit::ImageView(QRectF((w - 100) / 2, 10, 100, 100), addressView);
    image->setImageNamed(QStringLiteral("xx_nolist"));
    auto *label = goodsListLabel(QRectF(10, image->frame().bottom() + 5, w - 20, 20), addressView,
                                 QStringLiteral("您暂时没有地址，新增？？？"), 14);
    label->setTextAlignment(Qt::AlignCenter);
    label->setUserInteractionEnabled(false);
    image->setUserInteractionEnabled(false);
    Q_UNUSED(note);
    for (QWidget *child : addressView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
}

void SubmitOrderGoodsList::refreshAddress(const std::shared_ptr<AddressInfo> &address)
{
    if (!address)
        return;
    const double w = Kit::Screen::width();
    chooseAddressInfo = address;
    const QString note = lyTextView ? lyTextView->text() : QString();
    goodsListClear(addressView);
    auto *tap = new Kit::Button(addressView->bounds(), addressView);
    tap->addTarget(this, [this] { clickedStatusBar(); });
    auto *arrow = new Kit::Button(QRectF(w - 30, 55, 15, 30), addressView);
    arrow->setTag(10701);
    arrow->setImage(QStringLiteral("xx_go_h"));
    arrow->addTarget(m_page, [this, arrow] { m_page->BtnClicked(arrow); });
    accept_NameLabel = goodsListLabel(QRectF(20, 10, 100, 20), addressView, address->accept_name, 13);
    mobileLabel = goodsListLabel(QRectF(accept_NameLabel->frame().right(), 10, 100, 20), addressView, address->mobile, 13);
    mobileLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShareMethod::AddLineWithFrame(QRectF(20, mobileLabel->frame().bottom(), w - 60, 1), addressView);
    addressLabel = goodsListLabel(QRectF(20, mobileLabel->frame().bottom() + 5, w - 60, 20), addressView,
                                  address->province_name + address->city_name + address->area_name + address->address, 13);
    ShareMethod::AddLineWithFrame(QRectF(20, addressLabel->frame().bottom(), w - 60, 1), addressView);
    lyTextView = new Kit::TextView(QRectF(20, addressLabel->frame().bottom() + 5, w - 60, 70), addressView);
    lyTextView->setFont(Kit::systemFont(13));
    lyTextView->setBorderWidth(1);
    lyTextView->setBorderColor(goodsListGrey);
    lyTextView->setCornerRadius(5);
    lyTextView->setTag(16003);
    lyTextView->setDelegate(this);
    lyTextView->setText(note.isEmpty() ? goodsListNotePlaceholder : note);
    for (Kit::Label *label : { accept_NameLabel, mobileLabel, addressLabel })
        label->setUserInteractionEnabled(false);
    for (QWidget *child : addressView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
    mScrollView->setContentOffset(QPointF(0, 0));
}

void SubmitOrderGoodsList::clickedStatusBar()
{
    if (lyTextView && lyTextView->isEditing())
        lyTextView->resignFirstResponder();
    QPointer<SubmitOrderGoodsList> self(this);
    if (isAddress) {
        auto *picker = new SelectAddressView(Kit::Screen::bounds(), false);
        picker->selectRow = row;
        picker->setIsFromMine(false);
        picker->setIsFromSea(false);
        picker->callbackm = [self](const std::shared_ptr<AddressInfo> &address, int picked) {
            if (!self)
                return;
            self->row = picked;
            self->refreshAddress(address);
        };
        picker->callback = [self](const QVariant &addressId) {
            if (self)
                self->GetAddressInfo(addressId);
        };
        picker->present(ShareMethod::getRootView());
        return;
    }
    auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 0 }, false);
    editor->isFirstAddress = true;
    editor->isFromSubmitOrder = true;
    editor->isFromMine = false;
    editor->isFromSeaView = false;
    editor->callback = [self](const QVariant &addressId) {
        if (self)
            self->GetAddressInfo(addressId);
    };
    editor->loadAndRefreshData();
    editor->present(ShareMethod::getRootView());
}

void SubmitOrderGoodsList::GetAddressInfo(const QVariant &addressId)
{
    backId = ReplyValue::intValue(addressId);
    loadAndRefreshData();
}

void SubmitOrderGoodsList::keyboardShow()
{
    mScrollView->setContentOffset(mScrollView->contentOffset() + QPointF(0, 180));
}

void SubmitOrderGoodsList::keyboardHide()
{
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
    auto *count = new X_Net(this);
    count->completion = [this](const QVariant &data, bool, bool) {
        if (!ShoppingCartRules::succeeded(data)) {
            Kit::Toast::show(ShoppingCartRules::failureText(data));
            return;
        }
        const QVariant n = data.toMap().value(QStringLiteral("Data"));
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

void SubmitOrderGoodsList::showAccount(const QVariant &data)
{
    const HBCountModelList list = data.value<HBCountModelList>();
    if (!list.isEmpty() && list.first())
        amounts.hb = GoodsListAmounts::accountOf(*list.first());
    const bool allDough = amounts.isAllDough();
    if (amounts.hb) {
        const GoodsListAmounts::Account &hb = *amounts.hb;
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
    yeSwitch->setHidden(allDough || balance.isZero() || balance.isNegative() || amounts.BuyType() == 1);
    if (allDough) {
        if (!doughSwitch->isOn()) {
            doughSwitch->setOn(true);
            doughSwitchChanged(true);
        }
        doughSwitch->setHidden(true);
        doughTextField->setEnabled(false);
        doughTextField->setBorderColor(QColor(220, 220, 220));
    }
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
    if (!freight || freight->isNegative() || freight->isZero())
        return;
    amounts.yfMoney = *freight;
    zyfLabel->setText(QStringLiteral("￥%1").arg(freight->toString()));
    // The amount to pay follows the freight whenever it comes.
    if (IsDong && amounts.isAllDough())
        setSubmitBlocked(amounts.pocketSwitched(true));
    refreshToPay();
}

void SubmitOrderGoodsList::showInvoiceTypes(const QVariant &data)
{
    if (!ShoppingCartRules::succeeded(data)) {
        Kit::Toast::show(ShoppingCartRules::failureText(data));
        return;
    }
    const QVariant types = data.toMap().value(QStringLiteral("Data"));
    if (types.typeId() != QMetaType::QVariantList)
        return;
    for (Kit::Button *old : std::as_const(fpButtons))
        old->deleteLater();
    fpButtons.clear();
    InvinTypeDic.clear();
    const double top = fpContentLabel->frame().bottom();
    double x = 10;
    for (const QVariant &entry : types.toList()) {
        const QVariantMap type = entry.toMap();
        const QString text = ReplyValue::text(type.value(QStringLiteral("context")));
        if (text.isEmpty())
            continue;
        const bool first = fpButtons.isEmpty();
        auto *button = new Kit::Button(QRectF(x, first ? top + 5 : top + 5, first ? 70 : 80, 30), fpView);
        button->setTitle(text);
        button->setTag(ReplyValue::intValue(type.value(QStringLiteral("id"))));
        button->titleLabel()->setFont(Kit::systemFont(11));
        button->setBorderWidth(1);
        const QColor color = first ? QColor(Qt::red) : goodsListGrey;
        button->setTitleColor(color);
        button->setBorderColor(color);
        button->setProperty("chosen", first);
        button->addTarget(this, [this, button] { fpButtonClicked(button); });
        button->setHidden(false);
        InvinTypeDic.insert(text, button->tag());
        fpButtons.append(button);
        x = button->frame().right() + 5;
    }
}

void SubmitOrderGoodsList::fpButtonClicked(Kit::Button *button)
{
    for (Kit::Button *b : std::as_const(fpButtons)) {
        b->setTitleColor(goodsListGrey);
        b->setBorderColor(goodsListGrey);
        b->setProperty("chosen", false);
    }
    button->setTitleColor(Qt::red);
    button->setBorderColor(Qt::red);
    button->setProperty("chosen", true);
}

void SubmitOrderGoodsList::yeSwitchChanged(bool on)
{
    if (on == IsYe)
        return;
    IsYe = on;
    amounts.balanceSwitched(on);
    if (on) {
        yeTextField->setText(amounts.yeMoney.toString());
        zyeLabel->setText(goodsListMinus(amounts.yeMoney));
    }
    relayout();
    refreshToPay();
}

void SubmitOrderGoodsList::doughSwitchChanged(bool on)
{
    if (on == IsDong)
        return;
    IsDong = on;
    setSubmitBlocked(amounts.pocketSwitched(on));
    if (on) {
        doughTextField->setText(amounts.pocketFieldAmount().toString());
        setDough(amounts.doughMoney);
        zdoughLabel->setText(goodsListMinus(amounts.doughMoney));
    }
    relayout();
    refreshToPay();
}

void SubmitOrderGoodsList::hbSwitch(bool on)
{
    if (on == IsHBOn)
        return;
    IsHBOn = on;
    amounts.hbSwitch(on);
    zhbLabel->setText(goodsListMinus(amounts.hbMoney));
    relayout();
    refreshToPay();
}

void SubmitOrderGoodsList::fpSwitchChanged(bool on)
{
    if (on == IsFpOn)
        return;
    IsFpOn = on;
    relayout();
}

void SubmitOrderGoodsList::setSubmitBlocked(bool blocked)
{
    m_submitBlocked = blocked;
    submitButton->setTitle(blocked ? QStringLiteral("私房钱不足") : QStringLiteral("提交订单"));
    submitButton->setEnabled(!blocked);
}

void SubmitOrderGoodsList::setDough(Money amount)
{
    const QString number = amount.toString();
    Kit::AttributedText text;
    text.append(QStringLiteral("元私房钱，使用"), std::nullopt, goodsListGrey);
    text.append(number, std::nullopt, Qt::red);
    text.append(QStringLiteral("元"), std::nullopt, goodsListGrey);
    tipdoughLabel->setAttributedText(text);
}

void SubmitOrderGoodsList::goldenMoneyUser()
{
    amounts.goldenMoneyUser(modelMutArray);
    refreshToPay();
    zGoldenLabel->setProperty("used", true);
    zGoldenLabel->setText(goodsListMinus(amounts.totalGoldenMoney));
    auto *arrow = goldenView->viewWithTag(99999);
    const bool used = amounts.totalGoldenMoney > Money();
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
    keyboardShow();
    return true;
}

bool SubmitOrderGoodsList::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int,
                                                         const QString &replacement)
{
    if (textField == fpTextField) {
        // The first change replaces the placeholder text as a whole.
        if (fpTextField->text() == goodsListTitlePlaceholder) {
            fpTextField->setText(replacement);
            return false;
        }
        return true;
    }
    return amountFieldAccepts(textField->text(), location, replacement);
}

void SubmitOrderGoodsList::textFieldDidEndEditing(Kit::TextField *textField)
{
    const Money typed = Money::fromText(textField->text()).value_or(Money());
    if (textField == yeTextField) {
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
    switch (tag) {
    case 1405:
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
    auto *picker = new YHJViewController(Kit::Screen::bounds(), true, amounts.getGoodsSumoney().toDouble(), products);
    picker->setCouponID(couponID);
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
    if (amounts.getGoodsSumoney() + amounts.yfMoney < amounts.deductions()) {
        modelMutArray.clear();
        goldenMoneyUser();
    }
    zyhLabel->setText(goodsListMinus(amounts.yhMoney));
    m_couponShown = true;
    relayout();
    refreshToPay();
}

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
    order.postscript = note == goodsListNotePlaceholder ? QString() : note;
    const Money toPay = amounts.getSumoney();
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
    order.vendor_id = QString::number(distributionMode);
    order.integral_type = amounts.BuyType();
    // The pocket money the order uses, also when the lines take nothing else.
    order.virtual_amount = amounts.doughMoney.toDouble();
    if (order.invoice == 1) {
        const QString title = fpTextField ? fpTextField->text() : QString();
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
        goods.append(QVariantMap { { QStringLiteral("product_id"), QString::number(line.product_id) },
                                   { QStringLiteral("goods_id"), QString::number(line.goods_id) },
                                   { QStringLiteral("goods_price"), line.goods_price.toString() },
                                   { QStringLiteral("real_price"), line.real_price.toString() },
                                   { QStringLiteral("goods_nums"), QString::number(line.goods_nums) } });
        if (!line.gouWuCheId.isEmpty())
            cartIds.append(line.gouWuCheId);
    }
    QPointer<SubmitOrderGoodsList> self(this);
    auto *net = new X_Net(this);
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

void SubmitOrderGoodsList::orderCreated(const QVariantMap &data, const QVariantList &cartIds)
{
    const QString orderNo = ReplyValue::text(data.value(QStringLiteral("orderNo")));
    const QString payOrderId = ReplyValue::text(data.value(QStringLiteral("pay_orderId")));
    const QString orderId = ReplyValue::text(data.value(QStringLiteral("orderId")));
    if (amounts.getSumoney().isZero()) {
        auto *result = new PayDetailView(Kit::Screen::bounds(), 1);
        result->setType(m_page->phoneType);
        result->setOrderNo(orderNo);
        result->setPayType(2);
        result->setPayState(9000);
        result->loadAndRefreshData();
        result->present(ShareMethod::getRootView());
    } else {
        auto *cashier = new SubmitOrderView(Kit::Screen::bounds(), 1, payOrderId, orderNo, 0);
        cashier->setOrder_ID(orderId);
        cashier->setPrepay_id(payOrderId);
        cashier->setOrderNo(orderNo);
        m_page->setOrderNo(orderNo);
        cashier->present(ShareMethod::getRootView());
    }
    if (!cartIds.isEmpty() && !ShoppingCartInfo::deleteAllData())
        Kit::Toast::show(QStringLiteral("购物车清空失败"));
}

// ---- Helpers nothing calls ----

void SubmitOrderGoodsList::deleteAddress(const QVariant &addressId)
{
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
    for (int i = 0; i < 15; ++i)
        out.append(alphabet.at(int(QRandomGenerator::global()->bounded(36))));
    return out;
}

void SubmitOrderGoodsList::BtnAction()
{
    auto *cashier = new SubmitOrderView(m_page->bounds(), 1);
    m_page->addSubview(cashier);
    cashier->show();
}
