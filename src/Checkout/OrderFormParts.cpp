/*
 * Builds the widgets of an order form and gives each a fixed frame in its row; vertical stacking
 * is mostly left to the caller. The new pieces are Qt children of the parent passed in, so the
 * returned pointers and structs own nothing. row() and label() are the base the larger builders
 * stand on, while place() and resize() move or stretch a finished row. Input leaves through
 * callbacks and text field delegates, and no order state is kept here. chooseAddress() differs
 * from the rest: it opens a separate view over the root view and reports back later.
 */
#include "Checkout/OrderFormParts.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/SelectAddressView.h"
#include "Checkout/GoodsListAmounts.h"
#include "Checkout/Models/SubProductInfo.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/AttributedText.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Kit/TextField.h"

#include <QPointer>
#include <QUrl>

namespace OrderFormParts {

QColor grey()
{
    return QColor(116, 116, 116);
}

Kit::Label *label(const QRectF &frame, QWidget *parent, const QString &text, double size, const QColor &color)
{
    auto *l = new Kit::Label(frame, parent);
    l->setText(text);
    l->setFont(Kit::systemFont(size));
    l->setTextColor(color);
    return l;
}

// The width is read from the screen once, when the row is made, and the row starts at y 0. Callers
// stack rows afterwards with place().
Kit::View *row(double height, int tag, QWidget *parent)
{
    auto *r = new Kit::View(QRectF(0, 0, Kit::Screen::width(), height), parent);
    r->setBackgroundColor(Qt::white);
    r->setTag(tag);
    return r;
}

Kit::Switch *rowSwitch(int tag, QWidget *parent)
{
    // With a width of 50 starting at screen width minus 60, the switch leaves a margin of 10 at
    // the right edge.
    auto *sw = new Kit::Switch(QRectF(Kit::Screen::width() - 60, 5, 50, 20), parent);
    sw->setTag(tag);
    return sw;
}

void place(QWidget *view, double y)
{
    // A null pointer or a widget that is not a Kit::View fails the cast and is left where it is.
    // Only y changes; x and size are kept.
    if (auto *v = qobject_cast<Kit::View *>(view))
        v->setFrame(QRectF(v->frame().x(), y, v->frame().width(), v->frame().height()));
}

// Unlike place(), this needs a non-null view. Children keep their own frames, so rows below and
// fields inside must be adjusted separately.
void resize(Kit::View *view, double height)
{
    view->setFrame(QRectF(view->frame().x(), view->frame().y(), view->frame().width(), height));
}

void clear(Kit::View *block)
{
    // findChildren returns a list of its own, so detaching children inside the loop does not
    // disturb the iteration.
    for (QWidget *child : block->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden first because a widget without a parent counts as a top-level window. Detaching
        // takes it out of the block at once, so a refill does not meet old children, and
        // deleteLater() keeps it alive until control returns to the event loop, which matters when
        // the block is cleared from a child's own tap handler. Pointers to the old children must
        // not be kept.
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}

QString minus(Money amount)
{
    // The sign is plain text put in front of the amount, so a deduction is passed in as a positive
    // figure.
    return QStringLiteral("-%1元").arg(amount.toString());
}

void noAddressBlock(Kit::View *area, QObject *context, const std::function<void()> &tapped)
{
    const double w = Kit::Screen::width();
    clear(area);
    // The button fills the area and is made first, so the picture and the text lie above it. Both
    // have user interaction switched off so that they do not take the tap meant for the button.
    auto *tap = new Kit::Button(area->bounds(), area);
    tap->addTarget(context, tapped);
    auto *image = new Kit::ImageView(QRectF((w - 100) / 2, 10, 100, 100), area);
    image->setImageNamed(QStringLiteral("xx_nolist"));
    image->setUserInteractionEnabled(false);
    // The picture spans y 10 to 110, so the text starts at 115 and the area needs a height of at
    // least 135 to show it whole.
    auto *text = label(QRectF(10, image->frame().bottom() + 5, w - 20, 20), area, QStringLiteral("您暂时没有地址，新增？？？"), 14);
    text->setTextAlignment(Qt::AlignCenter);
    text->setUserInteractionEnabled(false);
    showChildren(area);
}

// Qt leaves a child hidden when it is added to a parent that is already visible, so this has to
// run after the last child is added. It reaches direct children only, and it also shows one that
// was hidden on purpose.
void showChildren(Kit::View *area)
{
    for (QWidget *child : area->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
}

Kit::View *goodsRow(const SubProductInfo &line, int index, double y, bool fromScoreMall, QWidget *parent)
{
    const double w = Kit::Screen::width();
    auto *goods = row(index == 0 ? 90 : 70, 10702 + index, parent);
    place(goods, y);
    auto *image = new Kit::ImageView(QRectF(5, 5, 60, 60), goods);
    if (line.imgURL.isEmpty())
        image->setImageNamed(QStringLiteral("xx_defult"));
    else
        image->setImageWithURL(QUrl(line.imgURL), QStringLiteral("xx_defult"));
    label(QRectF(70, 10, w / 2, 20), goods, line.productName, 13, Qt::black);
    auto *price = label(QRectF(w - 110, 10, 100, 60), goods, GoodsListAmounts::priceText(line, fromScoreMall), 11);
    price->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
    price->setNumberOfLines(0);
    // The object name lets the price label be found again among the row's children, since only the
    // row is returned.
    price->setObjectName(QStringLiteral("price"));
    // Right edge of the first mark, or 0 when there is none; the second mark and the spec line are
    // positioned from it.
    double markRight = 0;
    if (line.IsSpecialPrice || line.isCX) {
        // A line that is both special price and promotion gets only the "特价" mark.
        auto *mark = ShareMethod::GetSpecialPricelabel(line.IsSpecialPrice ? QStringLiteral("特价") : QStringLiteral("促销"));
        goods->addSubview(mark);
        mark->setFrame(QRectF(70, 40, mark->frame().width(), mark->frame().height()));
        markRight = mark->frame().right();
    }
    if (line.IsAllCashDough || line.IsCashDough) {
        auto *mark = ShareMethod::GetSpecialPricelabel(QStringLiteral("私"));
        goods->addSubview(mark);
        // Follows the first mark with a gap of 5: a first mark 30 wide runs from 70 to 100, so
        // this one starts at 105. Alone it starts at 75.
        mark->setFrame(QRectF(markRight > 0 ? markRight + 5 : 75, 40, mark->frame().width(), mark->frame().height()));
    }
    // Only the first mark pushes the spec down from 50 to 60; a lone "私" leaves it at 50.
    label(QRectF(65, markRight > 0 ? 60 : 50, w - 100, 20), goods, line.spec, 11);
    auto *count = label(QRectF(w - 110, 55, 100, 20), goods, QStringLiteral("X %1").arg(line.goods_nums), 11);
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return goods;
}

Kit::View *deliveryRow(double y, QWidget *parent, QObject *context, const std::function<void(Kit::Button *)> &tapped)
{
    const double w = Kit::Screen::width();
    // The title belongs to the parent, not to the returned row, so moving or hiding the row leaves
    // the title behind. With y at 100 the title takes 100 to 120 and the row 125 to 175.
    label(QRectF(10, y, 110, 20), parent, QStringLiteral("配送方式"), 15);
    auto *delivery = row(50, 10703, parent);
    place(delivery, y + 25);
    const QList<QPair<QString, int>> modes { { QStringLiteral("快递"), 4201 }, { QStringLiteral("自提"), 4202 } };
    for (int i = 0; i < modes.size(); ++i) {
        // On a screen 375 wide each button is 162.5 wide: the first runs from 20 to 182.5, the
        // second from 192.5 to 355, leaving 20 at both sides and 10 between.
        auto *button = new Kit::Button(QRectF(i == 0 ? 20 : w / 2 + 5, 5, (w - 50) / 2, 40), delivery);
        const QColor color = i == 0 ? QColor(Qt::red) : grey();
        button->setTitle(modes.at(i).first);
        button->setTitleColor(color);
        button->setBorderColor(color);
        button->setBorderWidth(1);
        button->setCornerRadius(5);
        button->setTag(modes.at(i).second);
        // The button is handed to the callback so that one handler can tell the modes apart by
        // tag. The colours are not changed here on a tap; that is up to the handler.
        button->addTarget(context, [tapped, button] { tapped(button); });
    }
    return delivery;
}

InvoicePanel invoicePanel(QWidget *parent, const QString &titlePreset, Kit::TextFieldDelegate *delegate)
{
    const double w = Kit::Screen::width();
    InvoicePanel panel;
    panel.view = row(140, 10704, parent);
    panel.view->setHidden(true);
    label(QRectF(0, 0, 80, 20), panel.view, QStringLiteral("发票类型:"), 13)->setTextAlignment(Qt::AlignCenter);
    auto *paper = new Kit::Button(QRectF(85, 0, 70, 30), panel.view);
    paper->setTitle(QStringLiteral("纸质发票"));
    paper->setTitleColor(Qt::red);
    paper->setBorderColor(Qt::red);
    paper->setBorderWidth(1);
    label(QRectF(0, 35, 80, 30), panel.view, QStringLiteral("发票抬头:"), 13)->setTextAlignment(Qt::AlignCenter);
    panel.titleField = new Kit::TextField(QRectF(85, 35, w - 105, 30), panel.view);
    panel.titleField->setTag(16004);
    panel.titleField->setTextColor(grey());
    panel.titleField->setFont(Kit::systemFont(13));
    panel.titleField->setBorderWidth(1);
    panel.titleField->setBorderColor(grey());
    panel.titleField->setCornerRadius(5);
    // The preset is written before the delegate is attached, so the delegate is not yet there to
    // hear of it.
    panel.titleField->setText(titlePreset);
    panel.titleField->setDelegate(delegate);
    panel.contentLabel = label(QRectF(10, 70, w, 20), panel.view, QStringLiteral("发票内容:"), 13);
    return panel;
}

Kit::Button *invoiceContentButton(Kit::View *panel, Kit::Label *contentLabel, Kit::Button *previous,
                                  const QString &text, int tag)
{
    // Buttons hang below the caption: its bottom is at 90, so they span 95 to 125 within the
    // panel's 140.
    const double top = contentLabel->frame().bottom();
    // Each button starts 5 after the previous one: 10 to 80, then 85 to 165, then 170 to 250.
    // There is no wrapping to a second line.
    const double x = previous ? previous->frame().right() + 5 : 10;
    auto *button = new Kit::Button(QRectF(x, top + 5, previous ? 80 : 70, 30), panel);
    button->setTitle(text);
    button->setTag(tag);
    button->titleLabel()->setFont(Kit::systemFont(11));
    button->setBorderWidth(1);
    const QColor color = previous ? grey() : QColor(Qt::red);
    button->setTitleColor(color);
    button->setBorderColor(color);
    // The "chosen" property holds the selection in readable form beside the colour, and the first
    // button starts as the chosen one. markInvoiceContent() updates both together. The tap handler
    // is not attached here.
    button->setProperty("chosen", previous == nullptr);
    // Needed when the panel is already on screen, as a child added to a visible parent stays
    // hidden until shown.
    button->setHidden(false);
    return button;
}

void markInvoiceContent(const QList<Kit::Button *> &buttons, Kit::Button *chosen)
{
    // Buttons are compared by pointer, so the list must hold every button of the panel or an old
    // choice stays red. A null `chosen` clears all in the list.
    for (Kit::Button *b : buttons) {
        const QColor color = b == chosen ? QColor(Qt::red) : grey();
        b->setTitleColor(color);
        b->setBorderColor(color);
        b->setProperty("chosen", b == chosen);
    }
}

// All rows are created at y 0 and must be placed by the caller. Four of them share tag 4503, so
// tell them apart by the returned pointers.
DeductionRows deductionRows(QWidget *parent, const DeductionTerms &terms, Kit::TextFieldDelegate *delegate,
                            QObject *context, const std::function<void(Kit::Button *)> &tapped)
{
    const double w = Kit::Screen::width();
    DeductionRows r;
    r.yhView = row(40, 4503, parent);
    label(QRectF(10, 10, 50, 20), r.yhView, QStringLiteral("优惠劵"), 13)->setTextAlignment(Qt::AlignCenter);
    r.yhqLabel = label(QRectF(65, 10, 125, 20), r.yhView, QStringLiteral("可用红包金额0.00元"), 11, Qt::red);
    Kit::Button *coupon = r.yhqButton = new Kit::Button(QRectF(200, 0, w - 210, 40), r.yhView);
    coupon->setTag(4203);
    coupon->setTitle(QStringLiteral("未使用>"));
    coupon->setTitleColor(grey());
    coupon->titleLabel()->setFont(Kit::systemFont(11));
    coupon->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    coupon->addTarget(context, [tapped, coupon] { tapped(coupon); });
    // A later rule's title replaces an earlier one's.
    const auto disableCoupon = [coupon](const QString &text) {
        coupon->setTitle(text);
        coupon->setEnabled(false);
    };
    // The tests run in rising priority. Special goods from the points mall end with "积分商品暂不可使用>",
    // and allDough overrides both with "不可用". Only specialGoods also hides the available amount,
    // and no rule enables the button again.
    if (terms.specialGoods) {
        r.yhqLabel->setHidden(true);
        disableCoupon(QStringLiteral("特价/促销商品暂不可使用>"));
    }
    if (terms.fromScoreMall)
        disableCoupon(QStringLiteral("积分商品暂不可使用>"));
    if (terms.allDough)
        disableCoupon(QStringLiteral("不可用"));

    r.yeView = row(40, 4503, parent);
    label(QRectF(10, 10, 50, 20), r.yeView, QStringLiteral("余额"), 13)->setTextAlignment(Qt::AlignCenter);
    r.yeLabel = label(QRectF(65, 10, 145, 20), r.yeView, QStringLiteral("可用余额0.00元"), 11, Qt::red);
    r.yeSwitch = rowSwitch(15002, r.yeView);
    // The switch is hidden, not left out, so yeSwitch is valid either way. yeUnavailable stays
    // null unless allDough is set, so check it before use.
    if (terms.allDough) {
        r.yeSwitch->setHidden(true);
        r.yeUnavailable = label(QRectF(w - 50, 10, 40, 20), r.yeView, QStringLiteral("不可用"), 13);
        r.yeUnavailable->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Starts hidden with height 0 right at the bottom edge of the 40 high row. To show it, the row
    // must be enlarged and the field given a height as well as being unhidden.
    r.yeTextField = new Kit::TextField(QRectF(10, 40, w - 20, 0), r.yeView);
    r.yeTextField->setTag(16002);
    r.yeTextField->setKeyboardType(Kit::KeyboardType::DecimalPad);
    r.yeTextField->setBorderWidth(1);
    r.yeTextField->setBorderColor(Qt::red);
    r.yeTextField->setCornerRadius(5);
    r.yeTextField->setDelegate(delegate);
    r.yeTextField->setHidden(true);

    r.doughTitleView = row(40, 4503, parent);
    label(QRectF(10, 10, 50, 20), r.doughTitleView, QStringLiteral("私房钱"), 13)->setTextAlignment(Qt::AlignCenter);
    r.doughLabel = label(QRectF(65, 10, w - 125, 20), r.doughTitleView, QStringLiteral("可用私房钱0.00元"), 11, Qt::red);
    r.doughSwitch = rowSwitch(15004, r.doughTitleView);

    r.doughView = row(50, 4505, parent);
    r.doughView->setHidden(true);
    label(QRectF(20, 0, 25, 20), r.doughView, QStringLiteral("使用"), 11);
    r.doughTextField = new Kit::TextField(QRectF(45, 0, 70, 20), r.doughView);
    r.doughTextField->setTag(16005);
    r.doughTextField->setKeyboardType(Kit::KeyboardType::DecimalPad);
    r.doughTextField->setBorderWidth(1);
    r.doughTextField->setBorderColor(Qt::black);
    r.doughTextField->setDelegate(delegate);
    // Begins where the amount field ends (45 + 70 = 115), so a text such as doughTip() reads on
    // from the typed amount. It is empty until the caller sets it.
    r.tipdoughLabel = label(QRectF(115, 0, w - 125, 20), r.doughView, QString(), 11);
    auto *note = label(QRectF(20, 22, w - 30, 26), r.doughView,
                       terms.allDough
                           ? QStringLiteral("*私房钱专题页面商品直接使用当前账户全额私房钱购买，不支持找赎，不支持使用优惠券、积分、红包、余额等其他方式支付。")
                           : QStringLiteral("*优先使用\"未兑换私房钱\""),
                       11, Qt::red);
    note->setNumberOfLines(0);

    r.goldenView = row(40, 4503, parent);
    label(QRectF(20, 10, 50, 20), r.goldenView, QStringLiteral("金票"), 13);
    r.goldCountLabel = label(QRectF(30, 10, 100, 20), r.goldenView, QStringLiteral("可用金票0张"), 11);
    r.goldCountLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.goldenLabel = label(QRectF(200, 10, w - 230, 20), r.goldenView, QStringLiteral("未使用"), 12, Qt::black);
    r.goldenLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *arrow = new Kit::ImageView(QRectF(w - 30, 10, 20, 20), r.goldenView);
    arrow->setImageNamed(QStringLiteral("ico-arrow_more"));
    arrow->setTag(99999);
    return r;
}

Kit::AttributedText doughTip(Money amount)
{
    Kit::AttributedText text;
    // Starts with the unit because the figure before it stands in the text field, not in this
    // text.
    text.append(QStringLiteral("元私房钱，使用"), std::nullopt, grey());
    text.append(amount.toString(), std::nullopt, Qt::red);
    text.append(QStringLiteral("元"), std::nullopt, grey());
    return text;
}

void chooseAddress(bool hasAddress, int row, bool fromSea, QObject *guard,
                   const std::function<void(const std::shared_ptr<AddressInfo> &, int)> &picked,
                   const std::function<void(const QVariant &)> &chosenId)
{
    // The views answer after this function has returned, so the guard is held weakly: once it is
    // destroyed the pointer reads null and the answer is dropped. A null guard drops every answer.
    // The callbacks are captured by copy because the references may be gone by then.
    QPointer<QObject> alive(guard);
    const auto onChosen = [alive, chosenId](const QVariant &addressId) {
        if (alive)
            chosenId(addressId);
    };
    // Here `row` is the parameter with the selected index and hides the row() function. Only the
    // picker uses it and `picked`; the editor reports through `chosenId` alone. Callbacks are set
    // before present() so that no answer is missed.
    if (hasAddress) {
        auto *picker = new SelectAddressView(Kit::Screen::bounds(), fromSea);
        picker->selectRow = row;
        picker->setIsFromMine(false);
        picker->setIsFromSea(fromSea);
        picker->callbackm = [alive, picked](const std::shared_ptr<AddressInfo> &address, int pickedRow) {
            if (alive)
                picked(address, pickedRow);
        };
        picker->callback = onChosen;
        picker->present(ShareMethod::getRootView());
        return;
    }
    auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 0 }, fromSea);
    editor->isFirstAddress = true;
    editor->isFromSubmitOrder = true;
    editor->isFromMine = false;
    editor->isFromSeaView = fromSea;
    editor->callback = onChosen;
    editor->loadAndRefreshData();
    editor->present(ShareMethod::getRootView());
}

} // namespace OrderFormParts
