/*
 * Builds a fixed page of labels and three buttons, then fills it from two independent requests for
 * the same order number. The setters have to run before loadAndRefreshData, because the order
 * number and the channel's pair decide what is asked and whether it is asked repeatedly. The full
 * order passes through showOrder, which sets OrderMine, the texts and the button layout. The
 * summary is kept in orderInfo, which the detail button needs before it can open a page. The back
 * button clears the whole buying path from the root view.
 */
#include "Checkout/PayDetailView.h"

#include "Cart/Models/AreaInfo.h"
#include "Checkout/PayDetailRules.h"
#include "Common/Money.h"
#include "Common/PaidCheck.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Network/X_Net.h"
#include "Orders/OrderDetailViewV2.h"
#include "PhoneTopUp/OrderDetailPhoneViewV2.h"

namespace {

Kit::Label *payDetailLabel(const QRectF &frame, QWidget *parent, double size, const QColor &color,
                           const QString &text = QString())
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setText(text);
    return label;
}

} // namespace

PayDetailView::PayDetailView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double w = Kit::Screen::width();
    setTitleName(QStringLiteral("支付详情"));
    // Posted on construction, before any outcome is known, so it goes out for failed and cancelled
    // payments too.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));

    // The page's content scrolls below the top bar: on a short screen the buttons run past its
    // bottom edge.
    const double top = topImageView->frame().bottom();
    MainScrollView = new Kit::ScrollView(QRectF(0, top, frame.width(), frame.height() - top), this);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    scrollContent = new Kit::View(QRectF(0, 0, frame.width(), frame.height() - top));
    scrollContent->setBackgroundColor(Qt::transparent);
    MainScrollView->addSubview(scrollContent);
    ztImageView = new Kit::ImageView(QRectF((w - 40) / 2, 15, 40, 40), scrollContent);
    label1 = payDetailLabel(QRectF((w - 130) / 2, ztImageView->frame().bottom(), 130, 30), scrollContent, 20,
                            Qt::black);
    label1->setTextAlignment(Qt::AlignCenter);

    auto *box = new Kit::View(QRectF(0, label1->frame().bottom() + 5, w, 200), scrollContent);
    box->setBackgroundColor(Qt::white);
    const QColor grey(116, 116, 116);
    label7 = payDetailLabel(QRectF(10, 0, w, 20), box, 15, grey, QStringLiteral("付款金额(元)"));
    label2 = payDetailLabel(QRectF(w / 3, label7->frame().bottom() + 5, w / 2, 60), box, 20, QColor(255, 61, 0));
    label2->setNumberOfLines(0);
    label3 = payDetailLabel(QRectF(10, label2->frame().bottom() + 5, 150, 20), box, 15, grey, QStringLiteral("收货人:"));
    label4 = payDetailLabel(QRectF(label3->frame().right() + 10, label2->frame().bottom() + 5, w - 120, 20), box, 15, grey);
    label5 = payDetailLabel(QRectF(10, label4->frame().bottom() + 5, w - 10, 50), box, 15, grey);
    label5->setNumberOfLines(0);
    label6 = payDetailLabel(QRectF(10, label5->frame().bottom() + 5, w, 20), box, 15, grey);

    const double pageWidth = frame.width();
    const QStringList titles{ QStringLiteral("查看订单详情"), QStringLiteral("继续支付"), QStringLiteral("返回") };
    double y = box->frame().bottom() + 20;
    QList<Kit::Button *> buttons;
    // The position in titles fixes the tag, and BtnAction switches on the tags 2000 to 2002:
    // reordering the titles means changing the cases there. The buttons sit 45 apart, 40 high with
    // a gap of 5.
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new Kit::Button(QRectF(90, y, pageWidth - 180, 40), scrollContent);
        button->setTag(2000 + i);
        button->setTitle(titles.at(i));
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(QColor(255, 61, 0));
        button->setCornerRadius(10);
        button->addTarget(this, [this, button] { BtnAction(button); });
        buttons << button;
        y = button->frame().bottom() + 5;
    }
    button1 = buttons.at(0);
    button2 = buttons.at(1);
    button3 = buttons.at(2);
    fitScrollContent();
}

// The full order is asked for with from and length 0, the summary with 1 and 1; the remaining
// parameters are the same for both.
QVariantMap PayDetailView::orderParams(int from, int length) const
{
    return { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
             { QStringLiteral("state"), QString() },
             { QStringLiteral("order_no"), orderNo },
             { QStringLiteral("dataFrom"), from },
             { QStringLiteral("dataLength"), length } };
}

void PayDetailView::loadAndRefreshData()
{
    // The order number is tested here because requestOrder returns without calling `heard` when it
    // is empty, so a repeated check would wait for an answer that does not come. In the other
    // branch the same early return simply means no request.
    if (PayDetailRules::mayTurnPaid(PayType, PayState) && !orderNo.isEmpty()) {
        // The channel's word may come before the server's: ask until the server says paid.
        if (!m_paidCheck) {
            // Created once and kept, so a second loadAndRefreshData restarts the same checker and
            // does not set up another beside it.
            m_paidCheck = new PaidCheck(
                this, [this](std::function<void(bool)> heard) { requestOrder(std::move(heard)); }, nullptr);
        }
        m_paidCheck->start();
    } else {
        requestOrder();
    }
    requestSummary(false);
}

void PayDetailView::requestOrder(std::function<void(bool paid)> heard)
{
    if (orderNo.isEmpty())
        return;
    auto *net = new X_Net(this);
    // showOrder has to run before `heard`, since IsPay reads the OrderMine it stores. A reply
    // without an order leaves OrderMine alone, and `heard` then gets the answer for the order
    // loaded before, or false if there was none.
    net->completion = [this, heard](const QVariant &data, bool, bool) {
        const auto list = data.value<OrderListMineList>();
        if (!list.isEmpty() && list.first())
            showOrder(*list.first());
        if (heard)
            heard(IsPay());
    };
    net->RequestData(1, orderParams(0, 0));
}

void PayDetailView::requestSummary(bool thenOpen)
{
    if (orderNo.isEmpty())
        return;
    auto *net = new X_Net(this);
    // A failed or empty reply keeps the orderInfo already held. With thenOpen the detail page
    // opens if there is a summary by then, whether from this reply or an earlier one; otherwise
    // the tap has no effect.
    net->completion = [this, thenOpen](const QVariant &data, bool succ, bool) {
        const auto list = data.value<OrderInfoList>();
        if (succ && !list.isEmpty() && list.first())
            orderInfo = list.first();
        if (thenOpen && orderInfo)
            openOrderDetail();
    };
    net->RequestData(0, orderParams(1, 1));
}

QString PayDetailView::GetPayState() const
{
    return PayDetailRules::payStateText(PayType, PayState);
}

bool PayDetailView::IsPay() const
{
    // The pointer test comes first: until an order has been loaded the page counts as unpaid.
    return OrderMine && OrderMine->pay_status == 1;
}

void PayDetailView::showOrder(const OrderListMine &order)
{
    // The page keeps its own copy, and it must be stored before IsPay is asked, because IsPay
    // reads OrderMine and not the parameter.
    OrderMine = std::make_shared<OrderListMine>(order);
    const bool paid = IsPay();
    // The server's word outranks the channel's. With pay_status 1 the pair is ignored; 2/9000
    // without it gives the waiting text and no second button; 2/6001 gives the cancelled text and
    // offers to go on paying.
    const bool waiting = !paid && PayDetailRules::mayTurnPaid(PayType, PayState);
    if (paid)
        label1->setText(QStringLiteral("支付成功"));
    else if (waiting)
        label1->setText(PayDetailRules::processingText());
    else
        label1->setText(GetPayState());

    // An amount that cannot be turned into Money is shown as zero, so the rest of the order still
    // appears.
    const auto amount = Money::fromDouble(order.order_amount).value_or(Money());
    label2->setText(QStringLiteral("人民币：%1元").arg(amount.toString(2)));
    label3->setText(QStringLiteral("收货人:") + order.accept_name);
    label4->setText(order.mobile);
    label5->setText(AreaTable::regionLine(order.province, order.city, order.area) + order.address);
    label6->setText(QStringLiteral("订单编号:%1").arg(order.order_no));
    // An entry with payment_id 15 replaces the amount text with two lines, payable_amount and the
    // entry's own amount as whole points. This is why label2 is 60 high with a free number of
    // lines. With several such entries the last one stays.
    for (const auto &pay : order.payInfo) {
        if (pay && pay->payment_id == 15) {
            const auto payable = Money::fromDouble(order.payable_amount).value_or(Money());
            label2->setText(QStringLiteral("人民币：%1元\n积    分：%2")
                                .arg(payable.toString(2), QString::number(pay->amount, 'f', 0)));
        }
    }
    ztImageView->setImageNamed(paid ? QStringLiteral("order_ok_big_icon") : QStringLiteral("order_error_big_icon"));
    button2->setHidden(paid || waiting);
    const double w = Kit::Screen::width();
    // When button2 is hidden the back button moves up under button1, closing the gap. The content
    // height follows from button3, so fitScrollContent has to come after the move.
    const double y = (paid || waiting ? button1 : button2)->frame().bottom() + 5;
    button3->setFrame(QRectF(90, y, w - 180, 40));
    fitScrollContent();
}

void PayDetailView::fitScrollContent()
{
    // The content is at least as high as the viewport. With a viewport of 500, a back button
    // ending at 520 gives 540 and scrolls, while one ending at 400 gives 500 and does not.
    const double height = std::max(MainScrollView->frame().height(), button3->frame().bottom() + 20);
    scrollContent->setFrame(QRectF(0, 0, MainScrollView->frame().width(), height));
    MainScrollView->setContentSize(QSizeF(MainScrollView->frame().width(), height));
}

void PayDetailView::BtnAction(Kit::Button *button)
{
    // A null button is read as tag 0 and falls through to the default, which does nothing.
    switch (button ? button->tag() : 0) {
    case 2000:
        if (orderInfo)
            openOrderDetail();
        else
            requestSummary(true); // the summary first, by the page's own order number
        return;
    case 2001:
        // For kind 4 the notification goes out before this page is removed.
        if (PayType == 4)
            Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshFenQiWebView"));
        removeFromSuperview();
        return;
    case 2002: {
        // Both notifications are posted while the buying pages are still in the root view.
        // PayDetailView is itself in the list, so this page goes with them and nothing may touch
        // it after removePagesOfClasses.
        auto &center = Kit::NotificationCenter::defaultCenter();
        center.postNotificationName(QStringLiteral("RefreshOrderView"));
        center.postNotificationName(QStringLiteral("RefreshShopCartView"));
        removePagesOfClasses(buyingPathClasses());
        return;
    }
    default:
        return;
    }
}

void PayDetailView::openOrderDetail()
{
    if (!orderInfo)
        return;
    // type is what setType was given and selects the kind of detail page; it is separate from
    // orderInfo->type, which is handed on to the general page.
    ShareView *page = nullptr;
    if (type == 1)
        page = new OrderDetailPhoneViewV2(Kit::Screen::bounds(), 1, orderInfo->order_no);
    else
        page = new OrderDetailViewV2(Kit::Screen::bounds(), 1, orderInfo->order_no, orderInfo->type);
    page->present(Singleton::getRootView());
}

void PayDetailView::removePagesOfClasses(const QStringList &classes)
{
    Kit::View *root = Singleton::getRootView();
    if (!root)
        return;
    for (QWidget *child : root->subviews()) {
        for (const QString &name : classes) {
            // The match goes by Qt's meta-object class names and includes base classes, so a
            // subclass of a listed page is removed as well. Leaving the inner loop after the first
            // match keeps a removed child from being tested again.
            if (child->inherits(name.toLatin1().constData())) {
                if (auto *view = qobject_cast<Kit::View *>(child))
                    view->removeFromSuperview();
                break;
            }
        }
    }
}

QStringList PayDetailView::buyingPathClasses()
{
    // These are compared as text and the compiler does not check them: a class that is renamed
    // must be renamed here too, spelling included, or its page stays behind after the back button.
    return { QStringLiteral("BuyView"), QStringLiteral("SubmitOrderView"), QStringLiteral("PayDetailView"),
             QStringLiteral("GoodsManageView"), QStringLiteral("ScoreGoodsBuy"), QStringLiteral("ScoreGoodsInfo"),
             QStringLiteral("AliPayZhuanZhangView"), QStringLiteral("SearchResultView"),
             QStringLiteral("SearchTableView"), QStringLiteral("FLView"), QStringLiteral("UserAddressView"),
             QStringLiteral("AddNewAddressView"), QStringLiteral("SeaGoodShowView"), QStringLiteral("SeaSelectGoods"),
             QStringLiteral("SelectAddressView"), QStringLiteral("SeaSummitView"), QStringLiteral("SeaSearchView"),
             QStringLiteral("SeaResultView"), QStringLiteral("MySubmitOrderView"), QStringLiteral("ShopInfoView"),
             QStringLiteral("PGShopMessageView"), QStringLiteral("MoreGoodsResult"), QStringLiteral("BrandSearchView"),
             QStringLiteral("ConfirmPhoneFreeView"), QStringLiteral("GoodsListVC"), QStringLiteral("GoodsDetailView"),
             QStringLiteral("FenQiPayWebVeiw") };
}
