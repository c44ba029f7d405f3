/*
 * Shows one order as a scrolling stack of titled text blocks. The constructor builds the title
 * bar, takes the goods lines from the order it is given and sends the detail request; the first
 * usable reply fills OrderMine and orderLogisticsInfo, and InitFrame then builds the blocks from
 * top to bottom. The goods table and the order time come from the given order, the other blocks
 * from the reply. Until that reply the page has just its title bar, and the note and tracking
 * handlers return without effect.
 */
#include "Orders/OrderDetailView.h"

#include "Cart/Models/AreaInfo.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Network/X_Net.h"
#include "Orders/OrderActions.h"
#include "Orders/OrderRemarkView.h"
#include "Orders/OrderStateTable.h"
#include "Orders/OrderTrackView.h"

#include <QPointer>
#include <QUrl>

namespace {

QString orderMessageYuan(double amount)
{
    return QStringLiteral("￥") + OrderStateTable::yuan(amount);
}

// One goods row: a 30-point picture centred in 100 points of height ((100 - 30) / 2 = 35) with the
// text beside it. The label's height has to agree with heightForRowAtIndexPath.
class OrderMessageGoodsCell : public Kit::TableViewCell
{
public:
    OrderMessageGoodsCell(Kit::TableViewCellStyle style, const QString &identifier)
        : Kit::TableViewCell(style, identifier)
    {
        setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        image = new Kit::ImageView(QRectF(5, 35, 30, 30), contentView());
        image->show();
        label
            = new Kit::Label(QRectF(45, 0, Kit::Screen::bounds().width() - 50, 100), contentView());
        label->setFont(Kit::systemFont(12));
        label->setNumberOfLines(0);
        label->show();
    }
    Kit::ImageView *image = nullptr;
    Kit::Label *label = nullptr;
};

} // namespace

// A null order is replaced by an empty one, so the rest of the class can use orderInfo without
// testing it.
OrderDetailView::OrderDetailView(const QRectF &frame, const std::shared_ptr<OrderInfo> &info)
    : ShareView(frame, qint64(1))
    , orderInfo(info ? info : std::make_shared<OrderInfo>())
{
    const double W = frame.width();
    setBackgroundColor(QColor(240, 240, 240));
    actions = new OrderActions(this);
    setTitleName(QStringLiteral("订单详情"));
    backButton = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    backButton->show();
    kefuButton = new Kit::Button(QRectF(W - 40, 5, 25, 25), topImageView);
    kefuButton->setBackgroundImage(QStringLiteral("order_manager_title_customer"));
    kefuButton->addTarget(this, [this] { GoKeFu(); });
    kefuButton->show();
    // Lines are stored as shared pointers inside QVariant; cellForRowAtIndexPath has to unwrap
    // exactly the same type.
    for (const auto &line : orderInfo->goodsInfos)
        dataArray.append(QVariant::fromValue(line));
    getData();
}

// The order number alone selects the record. The request is owned by the page, whose pointer its
// completion captures.
void OrderDetailView::getData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        OrderListMineList orders;
        if (reply.metaType() == QMetaType::fromType<OrderListMineList>())
            orders = reply.value<OrderListMineList>();
        // A page that already has its record ignores further replies: InitFrame adds widgets
        // without removing earlier ones, so a second run would stack a second set over the first.
        if (orders.isEmpty() || !orders.first() || OrderMine)
            return;
        OrderMine = orders.first();
        // Has to be set before InitFrame, which reads the carrier and parcel number through this
        // pointer.
        orderLogisticsInfo
            = std::make_shared<OrderLogisticsInfo>(OrderStateTable::logisticsFor(*OrderMine));
        InitFrame();
    };
    net->RequestData(1,
                     { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                       { QStringLiteral("state"), QString() },
                       { QStringLiteral("order_no"), orderInfo->order_no },
                       { QStringLiteral("dataFrom"), 0 },
                       { QStringLiteral("dataLength"), 0 } });
}

QString OrderDetailView::GetOrderStats(const OrderListMine &o)
{
    return OrderStateTable::messageStateText(o);
}

QString OrderDetailView::GetPayInfo(const PayInfoList &payInfo)
{
    return OrderStateTable::deductionLines(payInfo);
}

// Static and free of widgets, so InitFrame and the note editor's callback produce the same text.
// The deduction lines follow the paid amount directly because they bring their own leading line
// breaks; with none, no blank line appears.
QString OrderDetailView::orderText(const OrderListMine &o, const QString &createTime)
{
    // Freight that is zero, or that cannot be read as Money, reads "免运费".
    const Money freight = Money::fromDouble(o.payable_freight).value_or(Money());
    const QString freightText
        = freight.isZero() ? QStringLiteral("免运费") : orderMessageYuan(o.payable_freight);
    // Passing the texts in a single arg call matters: they are put in together, so a "%1" typed
    // into the note is not taken for a marker.
    return QStringLiteral("订单状态：%1 \n商品总额：%2 \n实付总额：%3%4\n运       费：%5\n"
                          "营       收：%6\n订单编号：%7\n下单时间：%8\n订单备注：%9")
        .arg(GetOrderStats(o), orderMessageYuan(o.payable_amount), orderMessageYuan(o.order_amount),
             GetPayInfo(o.payInfo), freightText, orderMessageYuan(o.zorder_profits), o.order_no,
             ShareMethod::stringFromInterval(createTime), o.note);
}

// Needs OrderMine and orderLogisticsInfo. The variable y is the running top edge: the title and
// panel helpers place a block there and move y to 5 points below it, so blocks appear in the order
// of the calls.
void OrderDetailView::InitFrame()
{
    const double W = frame().width();
    const double H = frame().height();
    const OrderListMine &o = *OrderMine;
    scrollView = new Kit::ScrollView(QRectF(0, topImageView->frame().bottom(), W, H), this);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    double y = 5;
    // Starting at y = 5 with the default height of 20, the title ends at 25 and the next block
    // begins at 30.
    auto title = [&](const QString &text, double height = 20) {
        auto *label = new Kit::Label(QRectF(10, y, W - 90, height), scrollView);
        label->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 15));
        label->setTextColor(Qt::black);
        label->setText(text);
        label->show();
        blockTitles.append(label);
        y = label->frame().bottom() + 5;
    };
    // labelFrame is relative to the new panel, not to the scroll view. labelOut hands the label
    // back where a caller has to change its text or place something beside it.
    auto panel = [&](double height, const QRectF &labelFrame, const QString &text,
                     Kit::Label **labelOut = nullptr) {
        auto *control = new Kit::Control(QRectF(0, y, W, height), scrollView);
        control->setBackgroundColor(Qt::white);
        auto *label = new Kit::Label(labelFrame, control);
        label->setFont(Kit::systemFont(12));
        label->setTextColor(Qt::black);
        label->setNumberOfLines(0);
        label->setText(text);
        label->show();
        control->show();
        blockTexts.append(label);
        if (labelOut)
            *labelOut = label;
        y = control->frame().bottom() + 5;
        return control;
    };
    // The arrow is a button of its own on top of the panel. Its tag leads BtnClick to the same
    // handler as the panel, so a tap on either has the same effect.
    auto arrow = [&](QWidget *parent, const QRectF &frame, int tag, bool red) {
        auto *button = new Kit::Button(frame, parent);
        button->setImage(QStringLiteral("xx_go"));
        if (red)
            button->setBackgroundColor(Qt::red);
        button->setTag(tag);
        button->addTarget(this, [this, button] { BtnClick(button); });
        button->show();
    };

    // Room grows by 20 points for each payment part. With two parts the panel is 165 high, its
    // label 155, and the arrow sits at 140.
    const int n = int(o.payInfo.size());
    title(QStringLiteral("订单信息"));
    orderPanel = panel(20 * n + 125, QRectF(10, 5, W - 90, 20 * n + 115),
                       orderText(o, orderInfo->create_time), &label2);
    // The panel and its label are kept as members because the note can change after the page is
    // built.
    orderPanel->addTarget(this, [this] { tapOrderRemark(); });
    arrow(orderPanel, QRectF(W - 20, 20 * n + 100, 15, 15), 250, false);

    // Without a paper invoice neither title nor panel is made and y stays put, so the receiver
    // block moves up without a gap.
    if (o.invoice == 1) {
        title(QStringLiteral("发票"));
        panel(70, QRectF(10, 5, W - 20, 70),
              QStringLiteral("发票类型：纸质发票 \n发票抬头：%1\n发票内容：%2")
                  .arg(o.invoice_title, o.zinvoice_type));
    }
    title(QStringLiteral("收货信息"));
    panel(70, QRectF(10, 5, W - 20, 70),
          QStringLiteral("收  货  人：%1\n联系电话：%2\n收货地址：%3")
              .arg(o.accept_name, o.mobile.isEmpty() ? QStringLiteral("无") : o.mobile,
                   AreaTable::regionLine(o.province, o.city, o.area) + o.address));
    title(QStringLiteral("买家信息"));
    panel(60, QRectF(10, 5, W - 90, 50),
          QStringLiteral("买家昵称：%1\n联系电话：%2\n买家留言：%3")
              .arg(o.true_name, o.telephone, o.postscript));

    title(QStringLiteral("商品信息"), 25);
    // The table gets its full height, 100 for each row plus 20 (three lines give 320), so the
    // outer scroll view does the scrolling.
    goodMessageTV = new Kit::TableView(QRectF(0, y, W, 100 * dataArray.size() + 20),
                                       Kit::TableViewStyle::Plain, scrollView);
    goodMessageTV->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    goodMessageTV->setShowsVerticalScrollIndicator(false);
    // The cell class has to be registered before reloadData, under the same identifier that
    // cellForRowAtIndexPath asks for.
    goodMessageTV->registerClass<OrderMessageGoodsCell>(QStringLiteral("goodMessage"));
    goodMessageTV->setDataSource(this);
    goodMessageTV->setDelegate(this);
    goodMessageTV->reloadData();
    goodMessageTV->show();
    y = goodMessageTV->frame().bottom() + 5;

    title(QStringLiteral("物流信息"));
    // Filled by the panel call through labelOut. The label ends at 5 + 50 = 55, which puts the
    // arrow at 35, beside the last text line.
    Kit::Label *logistics = nullptr;
    logisticsPanel
        = panel(60, QRectF(10, 5, W - 90, 50),
                QStringLiteral("物流公司：%1\n物流单号：%2\n订单跟踪")
                    .arg(orderLogisticsInfo->freight_name, orderLogisticsInfo->delivery_code),
                &logistics);
    logisticsPanel->addTarget(this, [this] { tapOrderTrack(); });
    arrow(logisticsPanel, QRectF(W - 20, logistics->frame().bottom() - 20, 15, 15), 251, true);
    // The scroll view starts below the title bar but is as tall as the page, so its lower end lies
    // beyond the page; the extra 80 points help to scroll the last block into sight.
    scrollView->setContentSize(QSizeF(W, logisticsPanel->frame().bottom() + 80));
    scrollView->show();
}

// 250 and 251 are the tags InitFrame gives to the order and logistics arrows; a button with
// another tag is ignored.
void OrderDetailView::BtnClick(Kit::Button *sender)
{
    if (sender->tag() == 251)
        tapOrderTrack();
    else if (sender->tag() == 250)
        tapOrderRemark();
}

// Opens the note editor with the current note. The new text is written into OrderMine first and
// the whole block text is then rebuilt from it, so a later visit to the editor starts from the
// changed note.
void OrderDetailView::tapOrderRemark()
{
    if (!OrderMine)
        return;
    auto *editor = new OrderRemarkView(Kit::Screen::bounds(), QStringLiteral("订单备注"));
    editor->setOrder_No(orderInfo->order_no);
    editor->setRemark(OrderMine->note);
    // The editor holds the callback, so it captures a guarded pointer: if the page has been
    // destroyed by then, the callback returns without touching it.
    QPointer<OrderDetailView> self(this);
    editor->callback = [self](const QVariant &text) {
        if (!self || !self->OrderMine)
            return;
        self->OrderMine->note = text.toString();
        self->label2->setText(orderText(*self->OrderMine, self->orderInfo->create_time));
    };
    editor->present(this);
}

// Logistics data exists once the reply has come; before that the tap is ignored.
void OrderDetailView::tapOrderTrack()
{
    if (orderLogisticsInfo)
        actions->showLogistics(*orderLogisticsInfo);
}

void OrderDetailView::GoKeFu()
{
    actions->customerService(OrderActions::GuestGate::LoginFirst);
}

void OrderDetailView::ViewBack()
{
    back();
}

// The section is ignored because the table shows one flat list.
int OrderDetailView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataArray.size());
}

// The cast relies on OrderMessageGoodsCell being the class registered under "goodMessage";
// registering another one there would break it.
Kit::TableViewCell *OrderDetailView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                           const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<OrderMessageGoodsCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("goodMessage"), indexPath));
    // A row outside the array or a null line both give a null pointer, and the cell is returned
    // without being filled.
    const auto line = dataArray.value(indexPath.row).value<std::shared_ptr<OrderSInfo>>();
    if (!line)
        return cell;
    cell->image->setImageWithURL(QUrl(line->img), QStringLiteral("ic_launcherback"));
    // The total is multiplied as Money rather than as a double: 2.50 times 3 reads 7.50.
    const Money price = Money::fromDouble(line->real_price).value_or(Money());
    cell->label->setText(QStringLiteral("商品：%1\n%2\n售价：%3\n数量：%4\n总价：%5")
                             .arg(line->name, line->getSpec(), orderMessageYuan(line->real_price),
                                  QString::number(line->goods_nums),
                                  QStringLiteral("￥") + (price * line->goods_nums).toString()));
    return cell;
}

// InitFrame sizes the table with the same 100, so the two have to change together.
double OrderDetailView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 100;
}
