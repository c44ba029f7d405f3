/*
 * Lets the user settle an order by an Alipay transfer, in two forms of one page: waiting, where
 * the trade number is typed and reported, and finished, where the recorded report is shown. The
 * constructor makes the title bar, and CreatUI builds the body from Info and IsPayOver. Submit
 * checks the number, sends it and passes the answer through recordOfReply; a readable record
 * reaches showFinished, which swaps Info, sets IsPayOver and has CreatUI build the body again. The
 * widget members therefore point into the latest body. Leaving sets m_leaving first, which keeps
 * the field's end of editing silent.
 */
#include "Checkout/AliPayZhuanZhangView.h"

#include "Checkout/AliTransferRules.h"
#include "Checkout/PayDetailView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Pasteboard.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/OrderActions.h"

namespace {

const QColor aliTransferGrey(116, 116, 116);
const QColor aliTransferLightGrey(240, 240, 240);

Kit::Label *aliTransferLabel(const QRectF &frame, QWidget *parent, double size, const QColor &color,
                             const QString &text = QString(), Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setText(text);
    return label;
}

// A full-width white row. Callers start the next box one unit below the last, and the grey body
// showing through that gap draws the dividing line.
Kit::View *aliTransferBox(double top, double w, double height, QWidget *parent)
{
    auto *box = new Kit::View(QRectF(0, top, w, height), parent);
    box->setBackgroundColor(Qt::white);
    return box;
}

// A step's name in black 15 and, on the next line, its time in the label's grey 10.
void aliTransferStepText(Kit::Label *label, const QString &name, const QString &datetime)
{
    label->setFont(Kit::systemFont(10));
    label->setTextColor(aliTransferGrey);
    // With neither text the label stays blank; going on would leave it holding a bare line break.
    if (name.isEmpty() && datetime.isEmpty())
        return;
    const QString all = name + QLatin1Char('\n') + datetime;
    label->setAttributedText(ShareMethod::SetStrColorWithKeyWord(name, all, Qt::black, Kit::systemFont(15)));
}

// The "提示" strip: the icon and one grey line.
Kit::View *aliTransferHint(const QRectF &frame, QWidget *parent, const QString &text)
{
    // The icon and the text are 20 high with 5 above them, which centres them in the 30 high
    // strips both callers ask for.
    auto *strip = new Kit::View(frame, parent);
    auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20), strip);
    icon->setImageNamed(QStringLiteral("提示"));
    aliTransferLabel(QRectF(40, 5, frame.width() - 40, 20), strip, 12, aliTransferGrey, text);
    return strip;
}

// The page body: a tap that lands on no control (button, field, the account's press) ends the
// typing, wherever in the body it lands.
class AliTransferBody : public Kit::ScrollView
{
public:
    using Kit::ScrollView::ScrollView;
    // Called after a press that touched no control; CreatUI sets it to keyBoardHide. Left empty,
    // such a tap does nothing.
    std::function<void()> tapped;

protected:
    bool pressBegan(QWidget *target) override
    {
        m_onControl = false;
        // Climbs from the touched widget to the body, since the press may land on a child of a
        // control, such as a label inside a button. The walk stops at the body, so nothing above
        // it counts.
        for (QWidget *w = target; w && w != this; w = w->parentWidget()) {
            if (qobject_cast<Kit::Control *>(w)) {
                m_onControl = true;
                break;
            }
        }
        return Kit::ScrollView::pressBegan(target);
    }
    void pressEndedWithoutPan() override
    {
        Kit::ScrollView::pressEndedWithoutPan();
        // The answer found when the press began decides here; pressBegan resets it for each press,
        // so an earlier tap on a button has no effect on this one.
        if (!m_onControl && tapped)
            tapped();
    }

private:
    bool m_onControl = false;
};

} // namespace

// A null model is replaced by an empty record, because the build functions and Submit read Info
// without testing it. IsPayOver is still false here, so the first body is the waiting form.
// CreatUI comes last: it places the body under the title bar and may replace BackBtn.
AliPayZhuanZhangView::AliPayZhuanZhangView(const QRectF &frame, const QString &orderNo,
                                           std::shared_ptr<AlipayZhuanZhangModel> model)
    : ShareView(frame, 1)
    , OrderNO(orderNo)
    , Info(model ? std::move(model) : std::make_shared<AlipayZhuanZhangModel>())
{
    const double w = Kit::Screen::width();
    setTitleName(QStringLiteral("支付宝转账"));
    BackBtn = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    BackBtn->setBackgroundColor(Qt::transparent);
    BackBtn->setImage(QStringLiteral("ic_menu_back"));
    BackBtn->addTarget(this, [this] { ViewBack(); });
    HelpBtn = new Kit::Button(QRectF(w - 40, 5, 30, 30), topImageView);
    HelpBtn->setImage(QStringLiteral("ico_wh"));
    HelpBtn->addTarget(this, [this] { Help(); });
    CreatUI();
}

AliPayZhuanZhangView::~AliPayZhuanZhangView()
{
    // TextFiled is the latest body's field. Child widgets are destroyed by the base destructors,
    // after this class's part is gone, so a late callback would reach a page that no longer
    // exists.
    if (TextFiled)
        TextFiled->setDelegate(nullptr); // the field may lose its focus while the page goes
}

QStringList AliPayZhuanZhangView::closingClasses()
{
    return { QStringLiteral("BuyView"),       QStringLiteral("SubmitOrderView"), QStringLiteral("PayDetailView"),
             QStringLiteral("GoodsManageView"), QStringLiteral("ScoreGoodsBuy"), QStringLiteral("ScoreGoodsInfo"),
             QStringLiteral("AliPayZhuanZhangView") };
}

void AliPayZhuanZhangView::CreatUI()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    // The swap from back to close happens once: BackBtn is null afterwards, so building the
    // finished form again adds no second close button.
    if (IsPayOver && BackBtn) {
        BackBtn->removeFromSuperview();
        BackBtn = nullptr;
        CloseBtn = new Kit::Button(QRectF(0, 0, 44, 40), topImageView);
        CloseBtn->setBackgroundColor(Qt::transparent);
        CloseBtn->setTitle(QStringLiteral("关闭"));
        CloseBtn->setTitleColor(Qt::black);
        CloseBtn->titleLabel()->setFont(Kit::systemFont(14));
        CloseBtn->addTarget(this, [this] { HideView(); });
        // Qt keeps a child hidden when it is added to a parent already on screen, until it is
        // shown explicitly.
        CloseBtn->show();
    }
    if (MainScrollView) {
        MainScrollView->hide();
        MainScrollView->removeFromSuperview();
    }
    // buildSteps appends to stepLabels, so old entries must go first. The four pointers are filled
    // in one form or the other, not both, and would otherwise still point into the removed body.
    stepLabels.clear();
    stepImages.clear();
    hintStrip = nullptr;
    handleLabel = nullptr;
    applyTimeLabel = nullptr;
    noticeLabel = nullptr;

    const double top = topImageView->frame().bottom();
    auto *body = new AliTransferBody(QRectF(0, top, w, h - top), this);
    body->tapped = [this] { keyBoardHide(); };
    MainScrollView = body;
    MainScrollView->setBackgroundColor(aliTransferLightGrey);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    MainScrollView->setDelegate(this);

    // Each part takes the bottom of the one above and returns its own. The steps end at 100, the
    // facts at 293 and the trade box at 334 when waiting or 394 when finished, so the button spans
    // 374 to 414 or 434 to 474.
    double y = buildSteps(w);
    y = buildFacts(y, w);
    y = buildTradeBox(y, w);

    submitButton = new Kit::Button(QRectF(10, y + 40, w - 20, 40), MainScrollView);
    submitButton->setBackgroundColor(QColor(255, 61, 0));
    submitButton->setCornerRadius(5);
    submitButton->setClipsToBounds(true);
    submitButton->setTitleColor(Qt::white);
    if (IsPayOver) {
        submitButton->setTitle(QStringLiteral("查看订单详情"));
        submitButton->addTarget(this, [this] { ShowOrderDetail(); });
    } else {
        submitButton->setTitle(QStringLiteral("提交转账订单号"));
        submitButton->addTarget(this, [this] { Submit(); });
        const QString notice = AliTransferRules::editionNotice();
        // Measured with the same font size and width as the label below; if one changes, the other
        // must too, or the wrapped text no longer fits its height.
        const QSizeF size = ShareMethod::sizeWithString(notice, Kit::systemFont(12), w - 20, 10000);
        noticeLabel = aliTransferLabel(QRectF(10, submitButton->frame().bottom() + 10, w - 20, size.height()),
                                       MainScrollView, 12, aliTransferGrey, notice);
        noticeLabel->setNumberOfLines(0);
    }
    const double bottom = submitButton->frame().bottom();
    // A button ending at least 50 above the screen's height gives content as high as the screen; a
    // lower one gets 40 under it. With h = 480, the waiting form's 414 gives 480 and the finished
    // form's 474 gives 514.
    const double contentHeight = bottom <= h - 50 ? h : bottom + 40;
    MainScrollView->setContentSize(QSizeF(w, contentHeight));
    // Shown after its parts are in place, so that they appear together with it; on a rebuild the
    // page is already visible and the new body would stay hidden.
    MainScrollView->show();
}

double AliPayZhuanZhangView::buildSteps(double w)
{
    auto *steps = aliTransferBox(0, w, 100, MainScrollView);
    const double third = w / 3;
    // The first picture is the same in both forms; the second and third depend on whether the
    // report is done.
    stepImages = { QStringLiteral("zfbzz01"), IsPayOver ? QStringLiteral("zfbzz02") : QStringLiteral("zfbzz02_01"),
                   IsPayOver ? QStringLiteral("zfbzz03_01") : QStringLiteral("zfbzz03") };
    double imageBottom = 0;
    for (int i = 0; i < stepImages.size(); ++i) {
        auto *image = new Kit::ImageView(QRectF(i * third, 20, third, third / 5.5), steps);
        image->setImageNamed(stepImages.at(i));
        imageBottom = image->frame().bottom();
    }
    auto *first = aliTransferLabel(QRectF(0, imageBottom + 10, third, 40), steps, 10, aliTransferGrey, QString(),
                                   Qt::AlignHCenter);
    first->setNumberOfLines(0);
    aliTransferStepText(first, Info->operaterName(0), Info->operaterDatetime(0));
    stepLabels << first;
    stepLabels << aliTransferLabel(QRectF(third, imageBottom + 15, third, 20), steps, 15, Qt::black,
                                   Info->operaterName(1), Qt::AlignHCenter);
    // The third step has a text only once the report is recorded, so stepLabels holds two entries
    // while waiting and three when finished.
    if (IsPayOver) {
        auto *third3 = aliTransferLabel(QRectF(2 * third, imageBottom + 10, third, 40), steps, 10, aliTransferGrey,
                                        QString(), Qt::AlignHCenter);
        third3->setNumberOfLines(0);
        aliTransferStepText(third3, Info->operaterName(2), Info->operaterDatetime(2));
        stepLabels << third3;
    }
    return steps->frame().bottom();
}

double AliPayZhuanZhangView::buildFacts(double top, double w)
{
    auto *amountBox = aliTransferBox(top + 1, w, 50, MainScrollView);
    aliTransferLabel(QRectF(10, 15, w / 2, 20), amountBox, 15, Qt::black, QStringLiteral("转账金额（元）"));
    amountLabel = aliTransferLabel(QRectF(0, 0, w - 10, 50), amountBox, 32, Qt::black, Info->transferAmountText(),
                                   Qt::AlignRight);
    amountLabel->setFont(Kit::boldSystemFont(32));

    auto *goodsBox = aliTransferBox(amountBox->frame().bottom() + 1, w, 70, MainScrollView);
    aliTransferLabel(QRectF(10, 10, w / 2, 20), goodsBox, 15, aliTransferGrey, QStringLiteral("品      名"));
    aliTransferLabel(QRectF(w / 2, 10, w / 2 - 10, 20), goodsBox, 12, Qt::black, Info->goodDesc, Qt::AlignRight);
    aliTransferLabel(QRectF(10, 40, w / 2, 20), goodsBox, 15, aliTransferGrey, QStringLiteral("订单时间"));
    aliTransferLabel(QRectF(w / 2, 40, w / 2 - 10, 20), goodsBox, 12, Qt::black, Info->order_time, Qt::AlignRight);

    auto *accountBox = aliTransferBox(goodsBox->frame().bottom() + 1, w, 40, MainScrollView);
    aliTransferLabel(QRectF(10, 10, w / 2, 20), accountBox, 15, aliTransferGrey, QStringLiteral("收款账户"));
    // The label spans the whole row over the caption and is right-aligned. Copy takes its text
    // from here, so anything added to this label would end up on the pasteboard.
    ZhangHu = aliTransferLabel(QRectF(10, 10, w - 20, 20), accountBox, 12, Qt::black, Info->ali_seller_email,
                               Qt::AlignRight);
    // The long press lands on the account's line.
    accountPress = new Kit::Control(ZhangHu->frame(), accountBox);
    accountPress->addLongPressTarget(this, [this] { Copy(); });

    // The hint strip keeps its place in the finished form, unshown.
    const QRectF hint(0, accountBox->frame().bottom(), w, 30);
    if (!IsPayOver)
        hintStrip = aliTransferHint(hint, MainScrollView, QStringLiteral("长按复制收款账号前往支付宝页面转账"));
    return hint.bottom();
}

double AliPayZhuanZhangView::buildTradeBox(double top, double w)
{
    // The finished form's 100 holds the number at 10, the report time at 40 to 60 and the hint
    // strip from 70 to 100.
    auto *box = aliTransferBox(top + 1, w, IsPayOver ? 100 : 40, MainScrollView);
    aliTransferLabel(QRectF(10, 10, w / 2, 20), box, 15, Qt::black, QStringLiteral("转账订单号"));
    TextFiled = new Kit::TextField(QRectF(0, 10, w - 10, 20), box);
    TextFiled->setTextAlignment(Qt::AlignRight);
    TextFiled->setBackgroundColor(Qt::transparent);
    TextFiled->setBorderStyle(Kit::TextBorderStyle::None);
    TextFiled->setPlaceholder(QStringLiteral("请正确填写您的支付宝订单号"));
    TextFiled->setTextColor(Qt::black);
    TextFiled->setFont(Kit::systemFont(12));
    TextFiled->setKeyboardType(Kit::KeyboardType::NumberPad);
    TextFiled->setDelegate(this);
    if (IsPayOver) {
        // The reported number is shown as the placeholder of a locked field, so in the finished
        // form TextFiled's text is empty and must not be read as the trade number.
        TextFiled->setPlaceholder(Info->aliTrade);
        TextFiled->setUserInteractionEnabled(false);
        aliTransferLabel(QRectF(10, 40, w / 2, 20), box, 15, Qt::black, QStringLiteral("提交申请时间"));
        applyTimeLabel = aliTransferLabel(QRectF(w / 2, 40, w / 2 - 10, 20), box, 12, aliTransferGrey, Info->apply_time,
                                          Qt::AlignRight);
        auto *strip = aliTransferHint(QRectF(0, applyTimeLabel->frame().bottom() + 10, w, 30), box,
                                      QStringLiteral("预计%1小时内处理完成").arg(Info->handleHoursText()));
        // This strip lies on the white box, not on the grey body, so it needs the body's colour of
        // its own.
        strip->setBackgroundColor(aliTransferLightGrey);
        // Found by type, which works because aliTransferHint puts a single label into the strip; a
        // second one could be returned instead.
        handleLabel = strip->findChild<Kit::Label *>();
    }
    return box->frame().bottom();
}

void AliPayZhuanZhangView::keyBoardHide()
{
    if (TextFiled && TextFiled->isEditing())
        TextFiled->resignFirstResponder();
}

// Warns as soon as typing ends but blocks nothing; Submit makes the same check again. An empty
// field is warned about too, since isTradeNumber refuses empty text.
void AliPayZhuanZhangView::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (IsPayOver || m_leaving || textField != TextFiled)
        return;
    if (!AliTransferRules::isTradeNumber(textField->text(), Info->trande_scope))
        Kit::Toast::show(AliTransferRules::wrongNumberText());
}

void AliPayZhuanZhangView::Submit()
{
    keyBoardHide();
    const QString tradeNo = TextFiled->text();
    if (!AliTransferRules::isTradeNumber(tradeNo, Info->trande_scope)) {
        Kit::Toast::show(AliTransferRules::wrongNumberText());
        return;
    }
    // While the report is on its way a second tap sends nothing.
    m_submitting.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool succ, bool) {
            // Called first and for every answer, failed ones included, so the user can submit
            // again after a refusal.
            done();
            if (const auto model = recordOfReply(data, succ))
                showFinished(model);
        };
        net->RequestData(161, { { QStringLiteral("AliTransferAction"), QStringLiteral("set_alitransfer_order") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("orderNo"), OrderNO },
                                { QStringLiteral("ali_tradeNo"), tradeNo } });
    });
}

// Gives null without a toast when the request itself failed. Otherwise the code must be exactly
// the text "0000"; a number 0 would read as "0" and be refused with the reply's message.
std::shared_ptr<AlipayZhuanZhangModel> AliPayZhuanZhangView::recordOfReply(const QVariant &data, bool succ)
{
    if (!succ)
        return nullptr;
    const QVariantMap reply = data.toMap();
    if (reply.value(QStringLiteral("Code")).toString() != QLatin1String("0000")) {
        Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
        return nullptr;
    }
    auto model = AlipayZhuanZhangModel::fromData(reply.value(QStringLiteral("Data")));
    if (!model)
        Kit::Toast::show(AliTransferRules::badReplyText());
    return model;
}

void AliPayZhuanZhangView::showFinished(const std::shared_ptr<AlipayZhuanZhangModel> &model)
{
    Info = model;
    // Set before CreatUI, which chooses the form by it. Removing the old body may also end the
    // field's editing, and textFieldDidEndEditing then returns without a warning.
    IsPayOver = true;
    CreatUI();
}

void AliPayZhuanZhangView::ShowOrderDetail()
{
    m_loadingOrder.run([this](OneAction::Done done) {
        // The guard's done is handed on, so a further tap counts again only when
        // openDetailByNumber has called it.
        OrderActions::openDetailByNumber(this, OrderNO, false, done);
    });
}

void AliPayZhuanZhangView::HideView()
{
    m_leaving = true;
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshOrderView"));
    // The list names this page's own class as well, so the page goes with the others and needs no
    // removal of its own, unlike in ViewBack.
    PayDetailView::removePagesOfClasses(closingClasses());
}

void AliPayZhuanZhangView::ViewBack()
{
    m_leaving = true;
    auto *detail = new PayDetailView(Kit::Screen::bounds(), 1);
    detail->setOrderNo(OrderNO);
    detail->setPayType(2);
    detail->setPayState(6001);
    detail->loadAndRefreshData();
    // The result page is put over the root view before this one is removed, so the page beneath is
    // not uncovered in between.
    detail->present(Singleton::getRootView());
    removeFromSuperview();
}

void AliPayZhuanZhangView::Help()
{
    // Read from Info at each tap, so after the report the address is the one in the reply's
    // record.
    ShareView::open<UseTipWebView>(Kit::Screen::bounds(), ShareMethod::unescapedAddress(Info->desc_url),
                                   QStringLiteral("支付宝转账说明"));
}

void AliPayZhuanZhangView::Copy()
{
    Kit::Pasteboard::setString(ZhangHu ? ZhangHu->text() : QString());
    Kit::Toast::show(AliTransferRules::copiedText());
}
