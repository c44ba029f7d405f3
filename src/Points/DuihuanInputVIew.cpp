/*
 * Takes a mobile number and exchanges points for a coupon sent to it. CreatUI builds the page
 * once, and the end of each edit decides by the number's length whether the submit button takes
 * touches. Submit sends the request and shows the result in an alert with this page as its
 * delegate. Dismissing that alert runs RefreshBlock, set by the opener, and closes the page.
 */
#include "Points/DuihuanInputVIew.h"

#include "Common/Singleton.h"
#include "Kit/AttributedText.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"
#include "Points/DuiHuanRules.h"

#include <QMouseEvent>

// A null record becomes an empty model, because CreatUI and Submit read it without a check.
DuihuanInputVIew::DuihuanInputVIew(const QRectF &frame, const std::shared_ptr<ScoreDuiHuanModel> &record)
    : ShareView(frame, qint64(1))
    , model(record ? record : std::make_shared<ScoreDuiHuanModel>())
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("积分兑换"));
    setBackgroundColor(QColor(240, 240, 240));
    CreatUI();
}

void DuihuanInputVIew::CreatUI()
{
    const double W = Kit::Screen::bounds().width();
    const double H = frame().height();
    auto *row = new Kit::View(QRectF(0, topImageView->frame().bottom() + 20, W, 40), this);
    row->setBackgroundColor(Qt::white);
    auto *caption = new Kit::Label(QRectF(10, 10, 80, 20), row);
    caption->setFont(Kit::systemFont(15));
    caption->setTextColor(Qt::black);
    caption->setText(QStringLiteral("手机号码 "));
    Textfiled = new Kit::TextField(QRectF(120, 10, W - 120, 20), row);
    Textfiled->setPlaceholder(QStringLiteral("请输入您的手机号码"));
    Textfiled->setBorderStyle(Kit::TextBorderStyle::None);
    Textfiled->setClearButtonMode(Kit::TextFieldViewMode::WhileEditing);
    Textfiled->setFont(Kit::systemFont(15));
    // Prefilled from the stored number, before the delegate is set. The field stays editable, and
    // Submit sends what it holds at that moment.
    Textfiled->setText(Kit::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("mall_phone")));
    Textfiled->setDelegate(this);

    auto *note = new Kit::Label(QRectF(10, row->frame().bottom() + 10, W - 20, 60), this);
    note->setFont(Kit::systemFont(10));
    note->setTextColor(QColor(116, 116, 116));
    note->setNumberOfLines(0);
    note->setText(QStringLiteral("此优惠码将发放到您的手机号码上，请认真填写您的手机号"));

    // Sits on the page's bottom edge, counted from the frame's height and not from the content
    // above.
    auto *bar = new Kit::View(QRectF(0, H - 60, W, 60), this);
    bar->setBackgroundColor(Qt::white);
    Kit::AttributedText price;
    price.append(QStringLiteral("消费积分："), Kit::systemFont(12), Qt::black);
    price.append(ReplyValue::text(model->point), Kit::systemFont(12), Qt::red);
    price.append(QStringLiteral("积分"), Kit::systemFont(12), Qt::black);
    // All three runs use font 12, so measuring the plain string once gives the width of the
    // coloured text; a run in another size would need its own measurement.
    const double priceWidth = Kit::Label::textSize(price.string(), Kit::systemFont(12), QSizeF(W, 20)).width();
    auto *priceLab = new Kit::Label(QRectF(10, 20, priceWidth, 20), bar);
    priceLab->setAttributedText(price);
    OKBtn = new Kit::Button(QRectF(W - 130, 10, 120, 40), bar);
    OKBtn->setTitle(QStringLiteral("提交订单"));
    OKBtn->setTitleColor(Qt::white);
    OKBtn->setCornerRadius(20);
    OKBtn->addTarget(this, [this] { Submit(); });
    // The button begins live; textFieldDidEndEditing decides anew after each edit.
    setButtonTakesTouches(true);
}

void DuihuanInputVIew::setButtonTakesTouches(bool takes)
{
    // Colour and touch handling change together, so a grey button is also one that ignores taps.
    OKBtn->setBackgroundColor(takes ? DuiHuanRules::accent() : QColor(211, 211, 211));
    OKBtn->setUserInteractionEnabled(takes);
}

void DuihuanInputVIew::HideKeyBoard()
{
    Textfiled->resignFirstResponder();
}

void DuihuanInputVIew::mousePressEvent(QMouseEvent *event)
{
    // Pressing the page puts the keyboard away; the event then still goes to the base class for
    // its own handling.
    HideKeyBoard();
    ShareView::mousePressEvent(event);
}

void DuihuanInputVIew::textFieldDidEndEditing(Kit::TextField *textField)
{
    // An empty field disables the button without a word, while a wrong length, say 10 characters,
    // also shows a message. Correcting it to 11 enables the button again.
    switch (DuiHuanRules::checkNumber(textField->text())) {
    case DuiHuanRules::NumberCheck::Inert:
        setButtonTakesTouches(false);
        break;
    case DuiHuanRules::NumberCheck::Enabled:
        setButtonTakesTouches(true);
        break;
    case DuiHuanRules::NumberCheck::InertToast:
        Kit::Toast::show(QStringLiteral("请输入正确的手机号"));
        setButtonTakesTouches(false);
        break;
    }
}

void DuihuanInputVIew::Submit()
{
    // One exchange at a time: a second tap while it runs would spend the points twice.
    m_submitting.run([this](OneAction::Done finished) {
        auto *net = new X_Net(this);
        net->completion = [this, finished](const QVariant &data, bool, bool) {
            // Called before the reply is looked at, so that the early return below also allows
            // another submit.
            finished();
            if (data.metaType().id() != QMetaType::QVariantMap)
                return; // no reply: nothing shown, the page stays for another try
            const QVariantMap reply = data.toMap();
            // Posted for any map reply, refused exchanges included, before the code is read.
            Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
            // Compared as text: the four characters "0000" are needed, and a numeric 0 would not
            // match.
            const bool done = reply.value(QStringLiteral("Code")).toString() == u"0000";
            const QString message = done ? QStringLiteral("优惠码已成功发送到您填写的手机号上，请查收哦")
                                         : reply.value(QStringLiteral("Message")).toString();
            // Success and refusal share this alert and differ only in its message, so both lead on
            // to clickedButtonAtIndex.
            auto *alert = new Kit::AlertView(QStringLiteral("温馨提示"), message, this, QStringLiteral("好"));
            alert->show();
        };
        net->RequestData(157, { { QStringLiteral("CouponsAction"), QStringLiteral("exchangecouponslist") },
                                { QStringLiteral("coupons_id"), model->CuponsID },
                                { QStringLiteral("mobile"), Textfiled->text() },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
    });
}

void DuihuanInputVIew::clickedButtonAtIndex(Kit::AlertView *, int)
{
    // Runs after a refusal as well as a success, whichever button was pressed. The opener reloads
    // its coupon first, if it set a block, and then this page goes.
    if (RefreshBlock)
        RefreshBlock();
    removeFromSuperview();
}
