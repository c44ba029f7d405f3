/*
 * Shows one order as a receipt: state and address, optional invoice and parcel blocks, foldable
 * goods rows, the amounts, and a fixed footer with up to three buttons. A usable reply replaces
 * OrderMine and makes build() recreate the content from scratch; the cancelOrder and completeOrde
 * notifications start the same load again. The create functions pass a running y from one to the
 * next, each returning where the following block begins. Footer and tap handlers work on the
 * stored record and leave payment, cancelling, tracking and the like to OrderActions.
 */
#include "Orders/OrderDetailViewV2.h"

#include "Cart/Models/AreaInfo.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/EditionLogo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/Money.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailDashedLine.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/JsonRecordMapper.h"
#include "Network/X_Net.h"
#include "Orders/OrderActions.h"
#include "Orders/OrderDetailAmounts.h"
#include "Orders/OrderStateTable.h"
#include "Platform/AnalyticsClient.h"

#include <QJsonValue>
#include <QPointer>
#include <QUrl>

#include <cmath>

namespace {

const QColor orderDetailGrey(240, 240, 240);
const QColor orderDetailRowGrey(247, 247, 247);
const QColor orderDetailLine(221, 221, 221);
const QColor orderDetailDash(223, 223, 223);
const QColor orderDetailSecondary(166, 166, 166);

// Callers give the horizontal alignment alone; vertical centring is added here. The show() is
// needed because a child added to a parent already on screen stays hidden otherwise.
Kit::Label *orderDetailLabel(const QRectF &frame, QWidget *parent, const QString &text,
                             double size = 13, const QColor &color = Qt::black,
                             Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment | Qt::AlignVCenter);
    label->setText(text);
    label->show();
    return label;
}

Kit::View *orderDetailSolidLine(double y, double width, QWidget *parent)
{
    auto *line = new Kit::View(QRectF(0, y, width, 1), parent);
    line->setBackgroundColor(orderDetailLine);
    line->show();
    return line;
}

// The line is constructed without a parent. Setting the parent hides a widget in Qt, so show() has
// to come after it.
void orderDetailDashedLine(double y, double width, QWidget *parent)
{
    auto *line = new GoodsDetailDashedLine(QRectF(0, y, width, 1), orderDetailDash);
    line->setParent(parent);
    line->show();
}

// Measured with 1000 points of room so that ordinary texts stay on one line, and rounded up so
// that a label of this width does not cut its last character.
double orderDetailTextWidth(const QString &text, double size)
{
    return std::ceil(Kit::Label::textSize(text, Kit::systemFont(size), QSizeF(1000, 40)).width());
}

// A value that cannot be read counts as zero, so the rows that ask for a positive amount leave it
// out.
Money orderDetailMoney(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

// A caption at the left and a value right-aligned at the row's right end.
void orderDetailAmountRow(QWidget *parent, double y, double width, const QString &caption,
                          const QString &value)
{
    // At a width of 340 the caption begins at 10 and the value ends at 330, the same margin on
    // both sides.
    orderDetailLabel(QRectF(10, y, width / 2, 20), parent, caption);
    orderDetailLabel(QRectF(width / 2, y, width / 2 - 10, 20), parent, value, 13, Qt::black,
                     Qt::AlignRight);
}

} // namespace

// Loads by order number. The type is kept for the cashier, which needs it when the order is paid
// from here.
OrderDetailViewV2::OrderDetailViewV2(const QRectF &frame, qint64 showType, const QString &number,
                                     const QVariant &type)
    : ShareView(frame, showType)
    , orderNo(number)
    , Type(type)
{
    actions = new OrderActions(this);
    setTitleName(QStringLiteral("订单详情"));
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    backButton->show();
    setBackgroundColor(orderDetailGrey);
    // OrderActions posts these names without saying which order changed, so the page reloads on
    // either one. The spelling has to match the posted text exactly, "completeOrde" included.
    auto &center = Kit::NotificationCenter::defaultCenter();
    for (const QString &name : { QStringLiteral("cancelOrder"), QStringLiteral("completeOrde") })
        center.addObserver(this, name, [this](const Kit::Notification &) { getData(); });
    getData();
}

QString OrderDetailViewV2::receiptLogoName()
{
    return editionLogo(QStringLiteral("ico_tvm"));
}

// Used for the first load and for reloads. A reply without an order leaves the content on screen
// as it is.
void OrderDetailViewV2::getData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        OrderListMineList orders;
        if (reply.metaType() == QMetaType::fromType<OrderListMineList>())
            orders = reply.value<OrderListMineList>();
        // Counts replies of any outcome, not just those that rebuild the page.
        ++loadCount;
        if (orders.isEmpty() || !orders.first())
            return;
        // The record and its logistics are both replaced before build(), so the new widgets and
        // the tap handlers work from the same order.
        OrderMine = orders.first();
        orderLogisticsInfo
            = std::make_shared<OrderLogisticsInfo>(OrderStateTable::logisticsFor(*OrderMine));
        build();
    };
    net->RequestData(1,
                     { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                       { QStringLiteral("state"), QString() },
                       { QStringLiteral("order_no"), orderNo },
                       { QStringLiteral("dataFrom"), 0 },
                       { QStringLiteral("dataLength"), 0 } });
}

// Order matters: the scroll view comes first because the blocks become its children, and the
// content height is known once the second view has returned its end.
void OrderDetailViewV2::build()
{
    // A reload replaces the content: nothing of the former record stays underneath.
    delete mainScrollView;
    delete footerView;
    // Deleting the scroll view deletes the blocks inside it, so the members that pointed to them
    // stay stale until the steps below assign them again.
    mainScrollView = nullptr;
    footerView = nullptr;
    // Cleared by hand because createExpressageUI leaves it untouched for an order without a
    // carrier code.
    expressageView = nullptr;
    // The goods block is rebuilt folded, so the flag has to agree or the first tap would go the
    // wrong way.
    is_open = false;
    createMainScrollView();
    double y = createFirstView();
    y = createSecondView(y);
    mainScrollView->setContentSize(QSizeF(mainScrollView->frame().width(), y));
    createFooterView();
}

// The height is chosen to end 70 points above the page's bottom. The footer takes the lowest 60,
// which leaves a gap of 10 between them.
void OrderDetailViewV2::createMainScrollView()
{
    const double W = frame().width();
    const double top = topImageView->frame().bottom() + 5;
    mainScrollView
        = new Kit::ScrollView(QRectF(10, top, W - 20, frame().height() - 70 - top), this);
    mainScrollView->setBackgroundColor(Qt::white);
    mainScrollView->setBorderWidth(1);
    mainScrollView->setBorderColor(orderDetailLine);
    mainScrollView->setBounces(false);
    mainScrollView->setShowsVerticalScrollIndicator(false);
    mainScrollView->show();
}

// Lays out the top of the receipt with y as running position, then passes it through the invoice,
// parcel and goods blocks and returns the end of the last.
double OrderDetailViewV2::createFirstView()
{
    const OrderListMine &order = *OrderMine;
    const double W = frame().width();
    const double cw = W - 20;
    QWidget *content = mainScrollView;

    const QString logo = receiptLogoName();
    // An empty logo name leaves out the picture, while "RECEIPT" keeps its place.
    if (!logo.isEmpty()) {
        auto *logoView = new Kit::ImageView(QRectF(10, 10, 21, 21), content);
        logoView->setImageNamed(logo);
        logoView->show();
    }
    orderDetailLabel(QRectF(41, 10, 100, 20), content, QStringLiteral("RECEIPT"));
    if (order.zusertype == 1)
        orderDetailLabel(QRectF(W - 80, 10, 60, 20), content, QStringLiteral("小店订单"));
    orderDetailSolidLine(42, cw, content);

    // State picture, state text and footer buttons all come from detailState, so they cannot
    // disagree about the order.
    const OrderStateTable::DetailState look = OrderStateTable::detailState(order);
    // The picture is a strip fourteen times as wide as high. For cw = 280 it is 20 high, covers 53
    // to 73, and y goes on at 83.
    const double pictureHeight = cw / 14;
    stateImageView = new Kit::ImageView(QRectF(0, 43 + 10, cw, pictureHeight), content);
    statePictureName = look.picture;
    if (!look.picture.isEmpty())
        stateImageView->setImageNamed(look.picture);
    stateImageView->show();
    double y = 43 + pictureHeight + 20;
    orderDetailDashedLine(y, cw, content);
    orderDetailSolidLine(y + 10, cw, content);
    // Steps over the 10 points down to the solid line, the line itself and 10 more below it.
    y += 21;

    orderNoLabel = orderDetailLabel(QRectF(10, y, cw - 110, 20), content,
                                    QStringLiteral("订单号：%1").arg(order.order_no));
    orderStateLabel = orderDetailLabel(QRectF(W - 100, y, 70, 20), content, look.text, 13,
                                       Qt::black, Qt::AlignRight);
    y += 30;
    orderDetailDashedLine(y, cw, content);
    y += 10;
    orderDateLabel = orderDetailLabel(
        QRectF(10, y, cw - 20, 20), content,
        QStringLiteral("下单日期：%1").arg(ShareMethod::stringFromInterval(order.create_time)));
    y += 30;
    orderDetailLabel(QRectF(10, y, 65, 20), content, QStringLiteral("收货地址："));
    const QString address = AreaTable::regionLine(order.province, order.city, order.area) + order.address;
    // Measured with the font and width of the label below; a change to one has to be made to both.
    // The minimum of 20 keeps an ordinary row height for a short or empty address.
    const double addressHeight = std::max(
        20.0,
        std::ceil(
            Kit::Label::textSize(address, Kit::systemFont(13), QSizeF(W - 105, 1000)).height()));
    auto *addressLabel = orderDetailLabel(QRectF(75, y, W - 105, addressHeight), content, address);
    addressLabel->setNumberOfLines(0);
    y += addressHeight + 10;
    orderDetailLabel(QRectF(10, y, cw - 20, 20), content,
                     QStringLiteral("收货人：%1 %2").arg(order.accept_name, order.mobile));
    y += 20;
    // Trimming serves the test: a blank message or a bare "无" gets no row, and any other is shown
    // untrimmed.
    const QString message = order.postscript.trimmed();
    if (!message.isEmpty() && message != u"无") {
        y += 10;
        orderDetailLabel(QRectF(10, y, 65, 20), content, QStringLiteral("买家留言："));
        orderDetailLabel(QRectF(75, y, W - 105, 20), content, order.postscript)->setTag(5001);
        y += 20;
    }
    y += 10;
    orderDetailDashedLine(y, cw, content);
    // An absent block returns its top unchanged, so the goods block closes up without a gap.
    y = createInvoiceUI(y);
    y = createExpressageUI(y);
    return createGoodsInformationUI(y);
}

// Returns top unchanged unless a paper invoice was asked for. Otherwise it takes 101 points: 1
// below the dashed line above and 100 for the block.
double OrderDetailViewV2::createInvoiceUI(double top)
{
    const OrderListMine &order = *OrderMine;
    if (order.invoice != 1)
        return top;
    const double W = frame().width();
    QWidget *content = mainScrollView;
    auto *block = new Kit::View(QRectF(0, top + 1, W - 20, 100), content);
    block->setTag(5100);
    block->show();
    orderDetailLabel(QRectF(10, 10, 200, 20), block, QStringLiteral("发票类型：纸质发票"));
    orderDetailLabel(QRectF(10, 35, 70, 20), block, QStringLiteral("发票抬头："));
    auto *title = orderDetailLabel(QRectF(80, 35, W - 120, 30), block, order.invoice_title);
    title->setNumberOfLines(2);
    // A title can fill two lines and reach down to 65, so the content line starts at 70; without a
    // title it moves up to 60.
    const double contentTop = order.invoice_title.isEmpty() ? 60 : 70;
    const QString kind
        = order.zinvoice_type.trimmed().isEmpty() ? QStringLiteral("无") : order.zinvoice_type;
    orderDetailLabel(QRectF(10, contentTop, W - 40, 20), block,
                     QStringLiteral("发票内容：%1").arg(kind))
        ->setTag(5101);
    orderDetailDashedLine(99, W - 20, block);
    return top + 101;
}

// The carrier code decides whether the block exists. A blank company name or parcel number does
// not hide it but reads "无".
double OrderDetailViewV2::createExpressageUI(double top)
{
    const OrderListMine &order = *OrderMine;
    if (order.freight_code.trimmed().isEmpty())
        return top;
    const double W = frame().width();
    const double cw = W - 20;
    QWidget *content = mainScrollView;
    auto *block = new Kit::Control(QRectF(0, top + 1, cw, 100), content);
    block->setTag(5200);
    const QString name
        = order.freight_name.trimmed().isEmpty() ? QStringLiteral("无") : order.freight_name;
    const QString number
        = order.delivery_code.trimmed().isEmpty() ? QStringLiteral("无") : order.delivery_code;
    orderDetailLabel(QRectF(10, 10, cw - 60, 20), block, QStringLiteral("物流公司：%1").arg(name));
    orderDetailLabel(QRectF(10, 35, cw - 60, 20), block,
                     QStringLiteral("物流单号：%1").arg(number));
    orderDetailLabel(QRectF(10, 60, 60, 20), block, QStringLiteral("物流信息"));
    // The carrier as a user knows it; its code only where the order names no carrier.
    const QString carrier = order.freight_name.trimmed().isEmpty() ? order.freight_code : order.freight_name;
    // On a narrow page the subtraction would go below zero, so the width stops at 0; cw = 300
    // leaves 180.
    orderDetailLabel(QRectF(70, 60, std::max(0.0, cw - 60 - 30 - 30), 20), block, carrier, 13,
                     orderDetailSecondary);
    auto *arrow = new Kit::ImageView(QRectF(W - 40, 45, 10, 10), block);
    arrow->setImageNamed(QStringLiteral("table_arrow"));
    arrow->show();
    orderDetailDashedLine(90, cw, block);
    orderDetailSolidLine(99, cw, block);
    // The whole block is the tap target; the arrow picture has no handler of its own.
    block->addTarget(this, [this] { expressageTapAction(); });
    block->show();
    expressageView = block;
    return top + 101;
}

// Builds a row for each line present but gives the block the height of three at most; the rest are
// clipped until tapAction unfolds them. The bar for that is made from four lines on.
double OrderDetailViewV2::createGoodsInformationUI(double top)
{
    const OrderListMine &order = *OrderMine;
    const double W = frame().width();
    const double cw = W - 20;
    QWidget *content = mainScrollView;
    goodsBlock = new Kit::View(QRectF(0, top + 1, cw, 41), content);
    goodsBlock->setTag(7000);
    // Folding rests on this clipping: rows below the block's height exist but are cut off, and
    // unfolding just makes the frames taller.
    goodsBlock->setClipsToBounds(true);
    // An order without a vendor yields an empty map here, and then logo and name are left out
    // while the heading keeps its height.
    const QVariantMap vendor = order.vendor.value(0).toMap();
    if (!vendor.isEmpty()) {
        auto *logo = new Kit::ImageView(QRectF(10, 10, 21, 21), goodsBlock);
        logo->setImageWithURL(QUrl(vendor.value(QStringLiteral("logo")).toString()));
        logo->show();
        const QString name = vendor.value(QStringLiteral("name")).toString();
        orderDetailLabel(QRectF(41, 10, orderDetailTextWidth(name, 13), 20), goodsBlock, name);
    }
    orderDetailSolidLine(40, cw, goodsBlock);
    goodsRowsTop = 41;
    goodsInformationView = new Kit::View(QRectF(0, goodsRowsTop, cw, 0), goodsBlock);
    goodsInformationView->setClipsToBounds(true);
    goodsInformationView->show();
    // A null line is skipped but keeps its index, so row places and tap indexes still match the
    // order's list.
    for (int i = 0; i < order.goodsInfos.size(); ++i)
        if (order.goodsInfos.at(i))
            goodsInformation(*order.goodsInfos.at(i), goodsInformationView, i);
    goodsBlock->show();

    // Reset on each build because the bar is optional; tapAction takes a null bar to mean that
    // there is nothing to unfold.
    goodsAllButtonView = nullptr;
    goodsAllLabel = nullptr;
    goodsAllImageView = nullptr;
    if (order.goodsInfos.size() > 3) {
        auto *bar = new Kit::Control(QRectF(0, 0, cw, 42), content);
        bar->setBackgroundColor(orderDetailRowGrey);
        // Five lines read "还有2件", since three are already visible.
        const QString more = QStringLiteral("还有%1件").arg(order.goodsInfos.size() - 3);
        goodsAllLabel
            = orderDetailLabel(QRectF(10, 10, W / 2, 20), bar, more, 13, Qt::black, Qt::AlignRight);
        goodsAllLabel->setTag(11000);
        goodsAllImageView = new Kit::ImageView(QRectF(10 + W / 2 + 10, 10, 20, 20), bar);
        goodsAllImageView->setImageNamed(QStringLiteral("ico_detailAll_down"));
        goodsAllImageView->show();
        bar->addTarget(this, [this] { tapAction(); });
        bar->show();
        goodsAllButtonView = bar;
    }
    goodsBottomLine = new Kit::View(QRectF(0, 0, cw, 1), content);
    goodsBottomLine->setBackgroundColor(orderDetailLine);
    goodsBottomLine->setTag(6000);
    goodsBottomLine->show();
    // The amounts block comes next; its place is set by placeFoldedBlocks once it exists.
    double rows = std::min<qsizetype>(order.goodsInfos.size(), 3) * 95.0;
    // With five lines, 3 rows of 95 make 285, and the 41 points of heading bring the block to 326.
    goodsInformationView->setFrame(QRectF(0, goodsRowsTop, cw, rows));
    goodsBlock->setFrame(QRectF(0, top + 1, cw, goodsRowsTop + rows));
    double bottom = goodsBlock->frame().bottom();
    if (goodsAllButtonView) {
        // The bar covers the last 8 points of the goods block and lies on top because it was
        // created later. placeFoldedBlocks repeats the 8 and the 42, so these numbers have to
        // change together.
        goodsAllButtonView->setFrame(QRectF(0, bottom - 8, cw, 42));
        bottom = goodsAllButtonView->frame().bottom();
    }
    goodsBottomLine->setFrame(QRectF(0, bottom, cw, 1));
    return bottom + 1;
}

// Rows are placed by index, 95 points apart, in the parent's own coordinates;
// createGoodsInformationUI and placeFoldedBlocks count on the same 95.
void OrderDetailViewV2::goodsInformation(const OrderSInfo &line, Kit::View *superView, int index)
{
    const double W = frame().width();
    const double cw = W - 20;
    auto *row = new Kit::Control(QRectF(0, index * 95, cw, 95), superView);
    row->setBackgroundColor(orderDetailRowGrey);
    auto *image = new Kit::ImageView(QRectF(10, 10, 75, 75), row);
    image->setImageWithURL(QUrl(line.img), QStringLiteral("image_BountyMissions_none"));
    image->show();
    auto *name = orderDetailLabel(QRectF(95, 10, W - 180, 40), row, line.name);
    name->setNumberOfLines(2);
    // The whole order is needed for one line's price, because points are recorded on the order's
    // payments and not on the line.
    const OrderDetailAmounts::LinePrice price = OrderDetailAmounts::linePrice(*OrderMine, line);
    orderDetailLabel(QRectF(W - 100, 10, 70, 20), row, price.price, 13, Qt::black, Qt::AlignRight);
    if (!price.points.isEmpty())
        orderDetailLabel(QRectF(W - 100, 30, 70, 20), row, price.points, 13, Qt::black, Qt::AlignRight);
    auto *spec = orderDetailLabel(QRectF(95, 50, W - 180, 40), row, line.getSpec(), 13,
                                  orderDetailSecondary);
    spec->setNumberOfLines(2);
    orderDetailLabel(QRectF(W - 100, 60, 70, 20), row, QStringLiteral("x%1").arg(line.goods_nums),
                     13, orderDetailSecondary, Qt::AlignRight);
    auto *bottom = new Kit::View(QRectF(0, 94, cw, 1), row);
    bottom->setBackgroundColor(orderDetailLine);
    bottom->show();
    row->setTag(10000 + index);
    // The index is captured, not the line, so the tap handler looks it up and checks it against
    // the record held at that moment.
    row->addTarget(this, [this, index] { goodDetailTapAction(index); });
    row->show();
}

// The block starts with height 0 and gets its frame at the end, when the number of rows is known.
// Returns the end of the content, which build() uses as the scroll height.
double OrderDetailViewV2::createSecondView(double top)
{
    const OrderListMine &order = *OrderMine;
    const double W = frame().width();
    const double cw = W - 20;
    amountsBlock = new Kit::View(QRectF(0, top, cw, 0), mainScrollView);
    amountsBlock->setBackgroundColor(Qt::white);
    amountsBlock->setTag(8000);
    double y = 10;
    // Goods and freight, then one 30-pt slot for each further row (tax, deductions, points,
    // installment fee); the rows add up to the paid amount below them.
    const QList<OrderDetailAmounts::Row> rows = OrderDetailAmounts::rows(order);
    double above = y;
    int slots = 0;
    // Relies on rows() listing goods and freight first, since freight sets the base for the slots.
    // Goods stand at 10 and freight at 35, so above becomes 55 and further rows fall at 60, 90 and
    // so on.
    for (const OrderDetailAmounts::Row &row : rows) {
        if (row.kind == OrderDetailAmounts::Kind::Goods) {
            orderDetailAmountRow(amountsBlock, y, cw, row.caption, row.value);
        } else if (row.kind == OrderDetailAmounts::Kind::Freight) {
            orderDetailAmountRow(amountsBlock, y + 25, cw, row.caption, row.value);
            above = y + 25 + 20;
        } else if (row.kind == OrderDetailAmounts::Kind::StagesFee) {
            orderDetailAmountRow(amountsBlock, above + 5 + 30 * slots, cw, row.caption, row.value);
            ++slots;
        } else {
            const double slot = above + 5 + 30 * slots;
            orderDetailLabel(QRectF(10, slot, W / 2 - 30, 20), amountsBlock, row.caption);
            orderDetailLabel(QRectF(W / 2 - 20, slot, cw - (W / 2 - 20) - 10, 20), amountsBlock, row.value, 13,
                             Qt::black, Qt::AlignRight);
            ++slots;
        }
    }
    // With two extra rows above grows from 55 to 115, which puts the paid amount at 140.
    above += 30 * slots;
    const QString method = OrderDetailAmounts::method(order);
    orderDetailDashedLine(above + 10, cw, amountsBlock);
    const double paidTop = above + 15 + 10;
    const QString paid = QStringLiteral("¥") + OrderStateTable::yuan(order.order_amount);
    // The amount's width is measured first because its caption stands directly to the left: the
    // amount ends 10 points short of the right edge and the caption takes the 55 before it.
    const double paidWidth = orderDetailTextWidth(paid, 17);
    auto *paidLabel = orderDetailLabel(QRectF(W - 30 - paidWidth, paidTop, paidWidth, 30),
                                       amountsBlock, paid, 17, Qt::red);
    paidLabel->setTag(8001);
    orderDetailLabel(QRectF(paidLabel->frame().left() - 55, paidTop, 55, 30), amountsBlock,
                     QStringLiteral("实付款："));
    paymentMethodLabel = nullptr;
    // A null text means that no payment part names a method; the member then stays null and no
    // empty caption appears.
    if (!method.isNull()) {
        paymentMethodLabel = orderDetailLabel(QRectF(10, paidTop + 5, 140, 20), amountsBlock,
                                              QStringLiteral("付款方式：%1").arg(method));
    }
    y = paidTop + 30;
    orderDetailSolidLine(y, cw, amountsBlock);
    y += 1;
    // Profit, like the cashback below, gets a row and its 30 points of height just when it is
    // above zero.
    if (Money::fromDouble(order.zorder_profits).value_or(Money()) > Money()) {
        orderDetailAmountRow(amountsBlock, y + 5, cw, QStringLiteral("营收："),
                             QStringLiteral("+ ¥") + OrderStateTable::yuan(order.zorder_profits));
        y += 30;
    }
    if (orderDetailMoney(order.cashback_amount) > Money()) {
        orderDetailAmountRow(amountsBlock, y + 5, cw, QStringLiteral("返现："),
                             QStringLiteral("+ ¥") + OrderStateTable::yuan(order.cashback_amount));
        y += 30;
    }
    y += 10;
    amountsBlock->setFrame(QRectF(0, top, cw, y));
    amountsBlock->show();
    return top + y;
}

// Lays out the goods rows for the current is_open and moves what lies below them. The fold bar has
// to exist, which tapAction checks before it calls. Five lines take 475 points open and 285
// folded.
void OrderDetailViewV2::placeFoldedBlocks(bool animated)
{
    const double cw = frame().width() - 20;
    const qsizetype lines = OrderMine ? OrderMine->goodsInfos.size() : 0;
    const double rows = (is_open ? lines : std::min<qsizetype>(lines, 3)) * 95.0;
    goodsInformationView->setFrame(QRectF(0, goodsRowsTop, cw, rows));
    const QRectF block = goodsBlock->frame();
    goodsBlock->setFrame(QRectF(block.x(), block.y(), cw, goodsRowsTop + rows));
    const double barTop = goodsBlock->frame().bottom() - 8;
    // Folded, the closing line takes one point under the bar; open, it is hidden and the amounts
    // move up by that point.
    const double amountsTop = is_open ? barTop + 42 : barTop + 42 + 1;
    goodsBottomLine->setHidden(is_open);
    const double height = amountsBlock->frame().height();
    // The numbers are captured by value, so the closure does not depend on this function's locals
    // when the animation runs it.
    auto moves = [this, cw, barTop, amountsTop, height] {
        goodsAllButtonView->setFrame(QRectF(0, barTop, cw, 42));
        goodsBottomLine->setFrame(QRectF(0, barTop + 42, cw, 1));
        amountsBlock->setFrame(QRectF(0, amountsTop, cw, height));
    };
    if (animated)
        Kit::animate(0.5, moves);
    else
        moves();
    // The scroll height takes its final value at once and does not wait for the animation.
    mainScrollView->setContentSize(QSizeF(cw, amountsTop + height));
}

// Flips the flag first, because the texts and placeFoldedBlocks both read the new state.
void OrderDetailViewV2::tapAction()
{
    if (!OrderMine || !goodsAllButtonView)
        return;
    is_open = !is_open;
    if (is_open) {
        goodsAllLabel->setText(QStringLiteral("全部"));
        goodsAllImageView->setImageNamed(QStringLiteral("ico_detailAll_up"));
    } else {
        goodsAllLabel->setText(QStringLiteral("还有%1件").arg(OrderMine->goodsInfos.size() - 3));
        goodsAllImageView->setImageNamed(QStringLiteral("ico_detailAll_down"));
    }
    placeFoldedBlocks(true);
}

// Button titles come from detailState and are read back in runFooterAction, so a title is both
// what the user sees and what selects the action.
void OrderDetailViewV2::createFooterView()
{
    const double W = frame().width();
    const double H = frame().height();
    footerView = new Kit::View(QRectF(0, H - 60, W, 60), this);
    footerView->setBackgroundColor(Qt::white);
    // Border and title share a colour at first; the two state buttons then get the border colour
    // their state asks for.
    auto makeButton = [this](const QRectF &frame, const QString &title, const QColor &color) {
        auto *button = new Kit::Button(frame, footerView);
        button->setTitle(title);
        button->titleLabel()->setFont(Kit::systemFont(13));
        button->setTitleColor(color);
        button->setBorderWidth(1);
        button->setBorderColor(color);
        button->setCornerRadius(5);
        button->show();
        return button;
    };
    kefuButton = makeButton(QRectF(10, 10, 80, 35), QStringLiteral("联系客服"), Qt::black);
    kefuButton->addTarget(this, [this] { GoKeFu(); });
    const OrderStateTable::DetailState look = OrderStateTable::detailState(*OrderMine);
    payButton = makeButton(QRectF(W - 100, 10, 90, 35), look.main.title, look.main.titleColor);
    payButton->setBorderColor(look.main.borderColor);
    payButton->addTarget(this, [this] { payButtonAction(); });
    cancelButton
        = makeButton(QRectF(W - 200, 10, 80, 35), look.second.title, look.second.titleColor);
    cancelButton->setBorderColor(look.second.borderColor);
    // The second button is created even when the state does not use it, and is then hidden, so
    // cancelButton points to a widget after each build.
    cancelButton->setHidden(look.second.hidden);
    cancelButton->addTarget(this, [this] { cancelButtonAction(); });
    footerView->show();
}

void OrderDetailViewV2::payButtonAction()
{
    runFooterAction(payButton);
}

void OrderDetailViewV2::cancelButtonAction()
{
    runFooterAction(cancelButton);
}

// Maps the current title to an action, as the list pages do. Pay goes to the cashier whatever the
// order, with the type the page was opened with, and not through the installment check of
// payFromList.
void OrderDetailViewV2::runFooterAction(Kit::Button *button)
{
    if (!OrderMine || !button)
        return;
    switch (OrderStateTable::actionForTitle(button->currentTitle())) {
    case OrderStateTable::Action::Pay:
        actions->openCashier(OrderMine->zpay_orderid, OrderMine->order_no,
                             OrderStateTable::cashierOrderType(Type));
        break;
    case OrderStateTable::Action::Cancel:
        actions->askCancel(OrderMine->zpay_orderid);
        break;
    case OrderStateTable::Action::ConfirmReceipt:
        actions->confirmReceipt(OrderMine->zpay_orderid);
        break;
    case OrderStateTable::Action::Logistics:
        expressageTapAction();
        break;
    case OrderStateTable::Action::BuyAgain:
        buyAgainAction();
        break;
    case OrderStateTable::Action::None:
        break;
    }
}

// Passes false because OrderActions::openDetail shows top-up orders on another page, so the lines
// here go to the cart.
void OrderDetailViewV2::buyAgainAction()
{
    if (OrderMine)
        actions->buyAgain(OrderMine->goodsInfos, false);
}

// Shared by the parcel block and the footer's logistics button; without logistics data it does
// nothing.
void OrderDetailViewV2::expressageTapAction()
{
    if (orderLogisticsInfo)
        actions->showLogistics(*orderLogisticsInfo);
}

// An order line does not say which page shows its goods, so the server is asked for the goods'
// model and type: type 0 opens the goods page, type 1 the points page, and any other opens
// nothing.
void OrderDetailViewV2::goodDetailTapAction(int index)
{
    if (!OrderMine || index < 0 || index >= OrderMine->goodsInfos.size()
        || !OrderMine->goodsInfos.at(index))
        return;
    // Copied out now because a reload can replace OrderMine before the reply comes.
    const int goodsId = OrderMine->goodsInfos.at(index)->goods_id;
    QPointer<OrderDetailViewV2> self(this);
    auto *net = new X_Net(this);
    net->completion = [self, goodsId](const QVariant &reply, bool, bool) {
        const QVariant dataValue = reply.toMap().value(QStringLiteral("Data"));
        if (!self)
            return;
        if (dataValue.typeId() != QMetaType::QVariantMap) {
            // A refusal says why; a transport failure was told by the service client.
            const QString message = reply.toMap().value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        const QVariantMap data = dataValue.toMap();
        const QJsonValue model = QJsonValue::fromVariant(data.value(QStringLiteral("good_model")));
        const QVariant type = data.value(QStringLiteral("good_type"));
        // Has to come before toInt, which turns a missing type into 0 and would pass it off as
        // ordinary goods.
        if (ShareMethod::isEmpty(type))
            return;
        const int goodType = type.toInt();
        if (goodType == 0) {
            auto info = JsonRecordMapper::map<PMInfo>(model);
            // A model that does not map to a record ends here, before the analytics events, so
            // these are sent just when the page opens.
            if (!info)
                return;
            const QVariantMap attributes { { QStringLiteral("good_id"),
                                             QString::number(goodsId) } };
            Platform::AnalyticsClient::first().event(QStringLiteral("GoodsDetail-PickShopping"),
                                                     attributes);
            Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-PickShopping"),
                                                      attributes, QStringLiteral("PickShopping"));
            ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), info);
            return;
        }
        if (goodType != 1)
            return;
        auto info = JsonRecordMapper::map<ScrollGoodsModel>(model);
        if (!info)
            return;
        ShareMethodGoods::openPointsGoodsPage(info, self);
    };
    net->RequestData(26,
                     { { QStringLiteral("goodAction"), QStringLiteral("get_good_showmodel") },
                       { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                       { QStringLiteral("good_id"), goodsId } });
}

void OrderDetailViewV2::GoKeFu()
{
    actions->customerService(OrderActions::GuestGate::LoginFirst);
}

// Names the base class on purpose: back() is overridden below to call this method, and an
// unqualified call would never end.
void OrderDetailViewV2::ViewBack()
{
    ShareView::back();
}

// Sends a general back request through ViewBack, so it and the title bar's button leave the page
// by the same path.
void OrderDetailViewV2::back()
{
    ViewBack();
}
