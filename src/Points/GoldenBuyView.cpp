/*
 * Runs the sale of one ticket as a chain of requests: ending an edit of the price asks for the fee
 * terms, ending an edit of the mobile looks the buyer up, and the confirm button sends the sale.
 * m_feeAsks and m_lookups count the replies outstanding, m_feeShown tells whether the fee on view
 * fits the price, and m_saleWaits remembers a tap that came too early. A reply lowers its counter
 * first, then drops the waiting sale or lets resumeSale() decide. The amount labels are also the
 * data: the sale sends the texts they show.
 */
#include "Points/GoldenBuyView.h"

#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Points/GoldFeeRules.h"
#include "Points/GoldNoticeStrip.h"
#include "Points/GoldPageParts.h"
#include "Points/GoldPlateRules.h"
#include "Points/GoldenCardView.h"
#include "Points/GoldenHelpView.h"

namespace {

// The label starts at W - 110 and is 100 wide, which leaves 10 at the right edge.
Kit::Label *goldenBuyAmount(double y, QWidget *parent)
{
    auto *label = GoldPageParts::value(QRectF(Kit::Screen::width() - 110, y, 100, 40), 14, Qt::red, parent);
    label->setText(QStringLiteral("0.00"));
    return label;
}

// A reply that is not a map turns into an empty one here, so it has no Message and counts as a
// failure.
bool goldenBuySucceeded(const QVariant &data)
{
    return data.toMap().value(QStringLiteral("Message")).toString() == u"成功";
}

} // namespace

// The second argument is unused: the base gets 1 whatever is passed. mainScrollView has to exist
// before createView(), which puts the cards into it.
GoldenBuyView::GoldenBuyView(const QRectF &frame, qint64, std::shared_ptr<GoldPlateModel> model,
                             const QString &descString)
    : ShareView(frame, qint64(1))
    , goldenModel(std::move(model))
    , decString(descString)
{
    setTitleName(QStringLiteral("交易(卖家)"));
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    const double W = Kit::Screen::width();
    mainScrollView = new Kit::ScrollView(QRectF(0, 90, W, Kit::Screen::height() - 90), this);
    mainScrollView->setShowsVerticalScrollIndicator(false);
    createView();
}

void GoldenBuyView::createView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    notice = new GoldNoticeStrip(QRectF(0, 60, W, 30), decString, 5, this);

    // Behind the cards: a tap there puts the keyboard away.
    auto *tapLayer = new Kit::Button(QRectF(0, 0, W, H), mainScrollView);
    tapLayer->setBackgroundColor(Qt::transparent);
    tapLayer->addTarget(this, [this] { tapAction(); });

    goldenBGImageView = new GoldenCardView(QRectF(10, 10, W - 20, 95), mainScrollView);
    if (goldenModel)
        goldenBGImageView->fill(goldenModel->goldID, goldenModel->amount, goldenModel->beginDt, goldenModel->endDt);

    centerView = new Kit::View(QRectF(0, 115, W, 100), mainScrollView);
    centerView->setBackgroundColor(Qt::white);
    // JYDXLabel spans y 80 to 140, so the height of this card decides whether the buyer is seen:
    // cut off entirely at 75, whole at 150.
    centerView->setClipsToBounds(true);
    GoldPageParts::caption(QRectF(10, 0, 120, 37), QStringLiteral("交易金额(元)"), 14, centerView);
    JYMoneyTextView = new Kit::TextView(QRectF(W - 210, 4, 200, 30), centerView);
    JYMoneyTextView->setTextAlignment(Qt::AlignRight);
    JYMoneyTextView->setKeyboardType(Kit::KeyboardType::DecimalPad);
    JYMoneyTextView->setDelegate(this);
    placeholderMoneyLabel = GoldPageParts::caption(QRectF(W - 210, 4, 196, 30), QStringLiteral("填写您出售此金票的价格"), 13, centerView);
    placeholderMoneyLabel->setTextColor(Kit::RGBColor(180, 180, 180));
    placeholderMoneyLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The hint lies on top of the input, so it must not take the taps meant for the input.
    placeholderMoneyLabel->setUserInteractionEnabled(false);
    GoldPageParts::line(37, centerView);
    GoldPageParts::caption(QRectF(10, 38, 120, 37), QStringLiteral("交易对象(买家)"), 14, centerView);
    JYDXTextView = new Kit::TextView(QRectF(W - 210, 42, 200, 30), centerView);
    JYDXTextView->setTextAlignment(Qt::AlignRight);
    JYDXTextView->setKeyboardType(Kit::KeyboardType::PhonePad);
    JYDXTextView->setDelegate(this);
    placeholderLabel = GoldPageParts::caption(QRectF(W - 210, 42, 196, 30), QStringLiteral("填写买家的手机号码"), 13, centerView);
    placeholderLabel->setTextColor(Kit::RGBColor(180, 180, 180));
    placeholderLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeholderLabel->setUserInteractionEnabled(false);
    GoldPageParts::line(75, centerView);
    JYDXLabel = GoldPageParts::caption(QRectF(W - 310, 80, 300, 60), QString(), 14, centerView);
    JYDXLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    bottomView = new Kit::View(QRectF(0, centerView->frame().bottom() + 10, W, 120), mainScrollView);
    bottomView->setBackgroundColor(Qt::white);
    GoldPageParts::caption(QRectF(10, 0, 150, 40), QStringLiteral("交易金额(元)"), 14, bottomView);
    JYMoneyLabel = goldenBuyAmount(0, bottomView);
    GoldPageParts::caption(QRectF(10, 40, 150, 40), QStringLiteral("-手续费(元)"), 14, bottomView);
    SXMoneyLabel = goldenBuyAmount(40, bottomView);
    GoldPageParts::line(80, bottomView);
    GoldPageParts::caption(QRectF(10, 80, 150, 40), QStringLiteral("应收款(元)"), 14, bottomView);
    YSMoneyLabel = goldenBuyAmount(80, bottomView);

    // The button stays where it was placed when the cards change height later.
    JYButton = new Kit::Button(QRectF(20, bottomView->frame().bottom() + 60, W - 40, 35), mainScrollView);
    JYButton->setBackgroundColor(Qt::red);
    JYButton->setCornerRadius(5);
    JYButton->setTitle(QStringLiteral("交易确认"));
    JYButton->setTitleColor(Qt::white);
    JYButton->addTarget(this, [this] { buttonAction(); });
    auto *helpIcon = new Kit::ImageView(QRectF(W / 2 - 40, JYButton->frame().bottom() + 12, 15, 15), mainScrollView);
    helpIcon->setImageNamed(QStringLiteral("ico_smssfq"));
    helpButton = new Kit::Button(QRectF(W / 2 - 20, JYButton->frame().bottom() + 10, 100, 20), mainScrollView);
    helpButton->setBackgroundColor(Qt::transparent);
    helpButton->setTitle(QStringLiteral("有疑问点我"));
    helpButton->setTitleColor(Qt::red);
    helpButton->titleLabel()->setFont(Kit::systemFont(12));
    helpButton->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    helpButton->addTarget(this, [this] { bottomTapAction(); });
    // At the starting heights the lower card ends at 345, the button runs from 405 to 440 and the
    // help link ends at 470, which makes 490. The branch below is then taken on screens higher
    // than 640.
    const double contentHeight = helpButton->frame().bottom() + 20;
    mainScrollView->setContentSize(QSizeF(W, contentHeight));
    if (contentHeight + 150 < H) {
        // Room to spare: the button and the help link stand at the bottom of the screen.
        const double buttonY = H == 568 ? H - 60 : H - 120;
        // The frames set below are in the page's coordinates, so the three have to leave the
        // scroll view first. At H = 667 the button lands at 547.
        JYButton->setParent(nullptr);
        helpIcon->setParent(nullptr);
        helpButton->setParent(nullptr);
        addSubview(JYButton);
        addSubview(helpIcon);
        addSubview(helpButton);
        JYButton->setFrame(QRectF(20, buttonY, W - 40, 35));
        helpIcon->setFrame(QRectF(W / 2 - 40, H - 37, 15, 15));
        helpButton->setFrame(QRectF(W / 2 - 20, H - 40, 100, 20));
    }
}

// Moves the lower card along so that the gap between the two stays 10. At a height of 150 the
// lower card ends at 395, still above the 405 where the button starts inside the scroll view.
void GoldenBuyView::setCenterHeight(double height)
{
    const QRectF c = centerView->frame();
    centerView->setFrame(QRectF(c.x(), c.y(), c.width(), height));
    const QRectF b = bottomView->frame();
    bottomView->setFrame(QRectF(b.x(), centerView->frame().bottom() + 10, b.width(), b.height()));
}

void GoldenBuyView::back()
{
    notice->stop();
    ShareView::back();
}

void GoldenBuyView::textViewDidBeginEditing(Kit::TextView *textView)
{
    (textView == JYMoneyTextView ? placeholderMoneyLabel : placeholderLabel)->setHidden(true);
}

// An emptied input just gets its hint back and asks for nothing. A price is first parsed into
// JYMoneyLabel, because the fee and the sale both read that label and not the input.
void GoldenBuyView::textViewDidEndEditing(Kit::TextView *textView)
{
    const QString text = textView->text();
    if (text.isEmpty()) {
        (textView == JYMoneyTextView ? placeholderMoneyLabel : placeholderLabel)->setHidden(false);
        return;
    }
    if (textView == JYMoneyTextView) {
        JYMoneyLabel->setText(GoldFeeRules::priceFromText(text).toString());
        // The former price's fee and receivable are not this price's: neither shows until the terms come.
        m_feeShown = false;
        showNoFee(QStringLiteral("计算中"));
        // Comes after m_feeShown is cleared: holdSale() inside reads it to disable the button.
        getPoundageData();
    } else {
        getData(text);
    }
}

// Returns true to let the view make the change itself, false when the change was made here or
// refused. Example: with 10 characters, 3 of them selected and a limited result of 11, inserted is
// 11 - (10 - 3) = 4, so the cursor goes 4 past location. At zero or less the text stays as it was.
bool GoldenBuyView::shouldChangeTextInRange(Kit::TextView *textView, int location, int length, const QString &replacement)
{
    const QString text = textView->text();
    const QString limited = GoldPlateRules::limitedChange(text, location, length, replacement);
    if (limited == QString(text).replace(location, length, replacement))
        return true;
    // Too long: only what still fits of the inserted text goes in.
    const int inserted = int(limited.size()) - (int(text.size()) - length);
    if (inserted > 0) {
        textView->setText(limited);
        textView->setSelectedRange(location + inserted, 0);
    }
    return false;
}

void GoldenBuyView::tapAction()
{
    JYMoneyTextView->resignFirstResponder();
    JYDXTextView->resignFirstResponder();
}

void GoldenBuyView::bottomTapAction()
{
    ShareView::open<GoldenHelpView>(Kit::Screen::bounds(), qint64(1));
}

// Enabled when the fee is known, disabled when it is asked for and not known, and enabled again
// when it is not known and nothing is on its way, so that a tap can retry through buttonAction().
void GoldenBuyView::holdSale()
{
    // "交易确认" is held while the fee of the price on view is still on its way.
    JYButton->setEnabled(m_feeShown || m_feeAsks == 0);
}

// These are the labels getReferData() sends, so buttonAction() has to refuse the sale while
// m_feeShown is false, or this text would go out as an amount.
void GoldenBuyView::showNoFee(const QString &text)
{
    SXMoneyLabel->setText(text);
    YSMoneyLabel->setText(text);
}

// Asks for the terms, not for a fee: the price is not sent, and the reply is applied to whatever
// JYMoneyLabel holds when it comes. If the price goes from 100 to 200 with two requests out, the
// first good reply already gives the fee of 200. Requests can overlap like this, which is why they
// are counted instead of flagged.
void GoldenBuyView::getPoundageData()
{
    ++m_feeAsks;
    holdSale();
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // Lowered before the result is judged, as holdSale() and resumeSale() must not count this
        // reply as outstanding.
        --m_feeAsks;
        if (!goldenBuySucceeded(data)) {
            // Said why; the sale waits for a fee that came (a tap on "交易确认" asks again).
            const QString message = data.toMap().value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
            // If another request may still bring the fee, or an earlier one has brought it, the
            // labels are left alone.
            if (m_feeAsks == 0 && !m_feeShown)
                showNoFee(message.isEmpty() ? QStringLiteral("网络异常") : QString());
            // Dropped, so that a later reply does not send the sale without a new tap.
            m_saleWaits = false;
            holdSale();
            return;
        }
        const GoldFeeRules::Terms terms = GoldFeeRules::termsFrom(data.toMap().value(QStringLiteral("Data")));
        const Money price = GoldFeeRules::priceFromText(JYMoneyLabel->text());
        m_fee = GoldFeeRules::fee(price, terms, m_fee);
        SXMoneyLabel->setText(m_fee.toString());
        YSMoneyLabel->setText(GoldFeeRules::receivable(price, m_fee).toString());
        // The terms hold for any price: the fee is now that of the price on view.
        m_feeShown = true;
        // Both calls need m_feeShown set: holdSale() to enable the button, resumeSale() because
        // buttonAction() would otherwise turn the sale away.
        holdSale();
        resumeSale();
    };
    net->RequestData(171, { { QStringLiteral("GoldStampAction"), QStringLiteral("get_goldstamp_payinfo") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// The empty label is what stops a sale: buttonAction() takes a text in JYDXLabel as the sign that
// a buyer was found.
void GoldenBuyView::forgetBuyer()
{
    buyID = QVariant();
    buyMobile.clear();
    JYDXLabel->setText(QString());
}

void GoldenBuyView::getData(const QString &mobile)
{
    // Until this lookup answers, the buyer on view is not the number typed.
    forgetBuyer();
    ++m_lookups;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        --m_lookups;
        const QVariantMap reply = data.toMap();
        const QVariant body = reply.value(QStringLiteral("Data"));
        if (goldenBuySucceeded(data)) {
            // Success without a buyer map: the buyer stays forgotten and a waiting sale is
            // dropped, with no message.
            if (body.typeId() != QMetaType::QVariantMap) {
                m_saleWaits = false;
                return;
            }
            const QVariantMap buyer = body.toMap();
            buyID = buyer.value(QStringLiteral("get_sellerId"));
            // Both values go into one arg() call, so a nickname that contains %2 is not taken for
            // a place marker.
            JYDXLabel->setText(QStringLiteral("%1(No.%2)").arg(buyer.value(QStringLiteral("nick_name")).toString(),
                                                              buyID.toString()));
            buyMobile = buyer.value(QStringLiteral("mobile")).toString();
            setCenterHeight(150);
            // Has to follow the buyer's id, label and mobile, since the sale may be sent from
            // inside this call.
            resumeSale();
            return;
        }
        m_saleWaits = false;
        const QString message = reply.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
        // The two input rows take up 75, so the emptied buyer line is hidden again.
        setCenterHeight(75);
    };
    net->RequestData(165, { { QStringLiteral("GoldStampAction"), QStringLiteral("get_simple_seller") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("get_mobile"), mobile } });
}

// Takes a tap through its checks in order: open edit, both inputs, fee, then the sale.
// resumeSale() enters here too, so a resumed sale meets the same checks.
void GoldenBuyView::buttonAction()
{
    if (JYMoneyTextView->isEditing() || JYDXTextView->isEditing()) {
        // What is typed counts, not what the cards showed before: the edit ends here, and the
        // sale goes once the fee of that price (or that buyer) has come.
        tapAction();
        // Relies on the edit's end running textViewDidEndEditing() before tapAction() returns,
        // since that is where the counters go up. With nothing outstanding the checks below decide
        // at once.
        if (m_feeAsks > 0 || m_lookups > 0) {
            m_saleWaits = true;
            return;
        }
    }
    if (JYDXLabel->text().isEmpty() || JYMoneyTextView->text().isEmpty()) {
        Kit::Toast::show(QStringLiteral("输入有误，请重新输入"));
        return;
    }
    if (!m_feeShown) {
        // The fee of the price on view never came: ask for it again instead of selling.
        if (m_feeAsks == 0) {
            showNoFee(QStringLiteral("计算中"));
            getPoundageData();
        }
        return;
    }
    getReferData();
}

// Called after a good reply, but gets through only when none is outstanding: if the fee comes
// while a lookup is out, m_lookups is 1 and the sale goes on waiting. The flag is cleared before
// buttonAction(), which may set it again if an input is being edited by then.
void GoldenBuyView::resumeSale()
{
    if (!m_saleWaits || m_feeAsks > 0 || m_lookups > 0)
        return;
    m_saleWaits = false;
    buttonAction();
}

// Sends the figures as the seller sees them: the price as payamount, the fee as charge and the
// receivable as orderamount. After a failure the page and its values stay, so another tap can try
// again.
void GoldenBuyView::getReferData()
{
    m_sale.run([this](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool, bool) {
            // Called before the result is judged, so that success and failure both reach it, and
            // before the page is removed.
            done();
            if (goldenBuySucceeded(data)) {
                // This way out does not pass through back(), so the strip has to be stopped here
                // as well.
                notice->stop();
                Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefershGoldPlateView"));
                removeFromSuperview();
                return;
            }
            const QString message = data.toMap().value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
        };
        net->RequestData(166, { { QStringLiteral("GoldStampAction"), QStringLiteral("set_goldstamp_pay") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("goldStampId"), goldenModel ? goldenModel->goldID : QVariant() },
                                { QStringLiteral("buyerId"), buyID },
                                { QStringLiteral("orderamount"), YSMoneyLabel->text() },
                                { QStringLiteral("charge"), SXMoneyLabel->text() },
                                { QStringLiteral("payamount"), JYMoneyLabel->text() },
                                { QStringLiteral("buyer_mobile"), buyMobile } });
    });
}
