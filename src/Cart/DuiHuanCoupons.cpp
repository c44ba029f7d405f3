/*
 * Lays out the page for redeeming a coupon code and runs its two requests, one for the explanation
 * text and one for the redemption. The explanation is loaded once while the page is built and
 * replaces a placeholder. A tap on the button goes through Sure, whose reply reaches
 * TotostWithStr; that picks a dialog by result code and stores the outcome in the dialog's tag.
 * When the dialog's button is pressed, dialogButtonTouchUpInside reads that tag to decide between
 * closing the page and clearing the field.
 */
#include "Cart/DuiHuanCoupons.h"

#include "Common/Community/ShareMethod.h"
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

DuiHuanCoupons::DuiHuanCoupons(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    build();
}

// The order matters: the heading, line and scroll area are each placed from the bottom edge of the
// element before, starting with TextFiled, and both showExplanation and GetData need MessageLab
// and messageScroll to exist already.
void DuiHuanCoupons::build()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Kit::RGBColor(245, 245, 245));
    setIsBackBtn(true);
    setTitleName(QStringLiteral("兑换"));
    sureButton = new Kit::Button(QRectF(W - 50, 10, 40, 20));
    sureButton->setTitle(QStringLiteral("确定"));
    sureButton->setTitleColor(Qt::black);
    sureButton->titleLabel()->setFont(Kit::systemFont(14));
    sureButton->setBackgroundColor(Qt::transparent);
    sureButton->addTarget(this, [this] { Sure(); });
    topImageView->addSubview(sureButton);

    TextFiled = new Kit::TextField(QRectF(20, 80, W - 40, 40));
    TextFiled->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    TextFiled->setBackgroundColor(Qt::white);
    TextFiled->setTextColor(Qt::black);
    TextFiled->setClearButtonMode(Kit::TextFieldViewMode::WhileEditing);
    TextFiled->setPlaceholder(QStringLiteral("请输入兑换码"));
    TextFiled->setDelegate(this);
    auto *left = new Kit::View(QRectF(0, 0, 40, 40));
    left->setBackgroundColor(Qt::transparent);
    auto *icon = new Kit::ImageView(QRectF(10, 5, 30, 30), left);
    icon->setImageNamed(QStringLiteral("ico_duihuanma"));
    TextFiled->setLeftView(left);
    TextFiled->setLeftViewMode(Kit::TextFieldViewMode::Always);

    auto *heading = new Kit::Label(QRectF(0, TextFiled->frame().bottom() + 20, W, 20), this);
    heading->setText(QStringLiteral("兑换说明"));
    heading->setFont(Kit::systemFont(17));
    heading->setTextColor(Kit::RGBColor(153, 153, 153));
    heading->setTextAlignment(Qt::AlignCenter);
    heading->setBackgroundColor(Qt::transparent);
    auto *line = new Kit::View(QRectF(10, heading->frame().bottom() + 10, W - 20, 1), this);
    line->setBackgroundColor(Kit::RGBColor(217, 217, 217));

    // The explanation scrolls, so that a long text stays readable to its end.
    const double top = line->frame().bottom() + 10;
    messageScroll = new Kit::ScrollView(QRectF(0, top, W, H - top), this);
    messageScroll->setShowsHorizontalScrollIndicator(false);
    // The height of 1 is provisional; showExplanation below sets the real one from the text.
    MessageLab = new Kit::Label(QRectF(10, 0, W - 20, 1));
    MessageLab->setText(QStringLiteral("兑换说明"));
    MessageLab->setFont(Kit::systemFont(13));
    MessageLab->setTextColor(Kit::RGBColor(153, 153, 153));
    MessageLab->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Zero means no limit on lines, which lets the label wrap over the whole measured height.
    MessageLab->setNumberOfLines(0);
    MessageLab->setBackgroundColor(Qt::transparent);
    messageScroll->addSubview(MessageLab);
    showExplanation(MessageLab->text());

    GetData();
    addSubview(TextFiled);
}

// Used for the placeholder and again for the server's text. The text is measured with the label's
// own font size and width (13 and W - 20); if either changes in build, it must change here too, or
// the label will cut off the text or leave a gap.
void DuiHuanCoupons::showExplanation(const QString &text)
{
    const double W = Kit::Screen::width();
    MessageLab->setText(text);
    const double height = ShareMethod::sizeWithString(text, Kit::systemFont(13), W - 20, 10000).height();
    MessageLab->setFrame(QRectF(10, 0, W - 20, height));
    // The content is as wide as the scroll view, so it moves vertically only, and the extra 20
    // leaves room under the last line.
    messageScroll->setContentSize(QSizeF(W, height + 20));
}

// An empty reply, or a successful one with empty "Data", leaves the placeholder in place without a
// message. Any code other than "0000" shows the server's message as a toast.
void DuiHuanCoupons::GetData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        if (ShareMethod::isEmpty(data))
            return;
        const QVariantMap reply = data.toMap();
        if (reply.value(QStringLiteral("Code")).toString() == u"0000") {
            const QVariant text = reply.value(QStringLiteral("Data"));
            if (!ShareMethod::isEmpty(text))
                showExplanation(text.toString());
            return;
        }
        Kit::Toast::show(reply.value(QStringLiteral("Message")).toString());
    };
    net->RequestData(145, { { QStringLiteral("CouponsAction"), QStringLiteral("GetCouponsRemark") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Sends the code as it stands in the field at the moment of the request. The outcome is not judged
// here: "Message" and "Data" go to TotostWithStr as they come.
void DuiHuanCoupons::Sure()
{
    TextFiled->resignFirstResponder();
    // A second tap while the redemption runs would show its answer twice.
    m_redeeming.run([this](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool, bool) {
            // Called ahead of the empty check so that every path through the reply ends the
            // running action; after an early return without it, later taps would stay blocked.
            done();
            if (ShareMethod::isEmpty(data))
                return;
            const QVariantMap reply = data.toMap();
            // "Data" is the result code, as a number or a numeric text. When it is missing or not
            // numeric, toInt gives 0, which shows the refusal dialog with tag 1004.
            TotostWithStr(reply.value(QStringLiteral("Message")).toString(), reply.value(QStringLiteral("Data")).toInt());
        };
        net->RequestData(145, { { QStringLiteral("CouponsAction"), QStringLiteral("setcouponsuser") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("coupons_code"), TextFiled->text() } });
    });
}

// The tag is what links a result to its follow-up in dialogButtonTouchUpInside: 1005 means success
// and 1000 to 1004 mean refusal. A new result code needs a tag within these values, or its dialog
// will close without any further effect.
std::optional<DuiHuanCoupons::ResultLook> DuiHuanCoupons::lookForResult(int result)
{
    switch (result) {
    case 1:
        return ResultLook { 1005, QStringLiteral("ico_queding") };
    case 0:
        return ResultLook { 1004, QStringLiteral("ico_wuxiao") };
    case -1:
        return ResultLook { 1000, QStringLiteral("ico_wuxiao") };
    case -2:
        return ResultLook { 1001, QStringLiteral("ico_wuxiao") };
    case -3:
        return ResultLook { 1003, QStringLiteral("ico_wuxiao") };
    default:
        return std::nullopt;
    }
}

// Result 1 gives a dialog with tag 1005, and -2 one with tag 1001. For a code such as 7 there is
// no look, so the message goes to a toast and the field keeps its text.
void DuiHuanCoupons::TotostWithStr(const QString &message, int result)
{
    const auto look = lookForResult(result);
    if (!look) {
        // A code the page does not know still tells the user what the server said.
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    const double W = Kit::Screen::width();
    auto *body = new Kit::View(QRectF(0, 0, W - 100, 150));
    body->setBackgroundColor(Qt::transparent);
    auto *icon = new Kit::ImageView(QRectF((W - 160) / 2, 20, 50, 50), body);
    icon->setImageNamed(look->icon);
    // The icon ends at 20 + 50 = 70 and the label at 130, which fits the body's height of 150; a
    // longer message has to fit into the label's 60.
    auto *label = new Kit::Label(QRectF(10, icon->frame().bottom(), W - 120, 60), body);
    label->setText(message);
    label->setTextColor(Qt::black);
    label->setFont(Kit::systemFont(14));
    label->setTextAlignment(Qt::AlignCenter);
    label->setNumberOfLines(0);
    label->setBackgroundColor(Qt::transparent);
    auto *dialog = new Kit::CustomAlertView;
    dialog->setContainerView(body);
    dialog->setButtonTitles({ QStringLiteral("确定") });
    dialog->setUseMotionEffects(true);
    dialog->setDelegate(this);
    // The button handler receives the dialog but not the result, so the tag has to carry it.
    dialog->setTag(look->tag);
    dialog->show();
}

void DuiHuanCoupons::dialogButtonTouchUpInside(Kit::CustomAlertView *alertView, int)
{
    // Read before close(), so that the choice below does not depend on the dialog once it is
    // closed.
    const int tag = alertView->tag();
    alertView->close();
    if (tag == 1005) {
        // Posted before the page is removed, so observers are told of the new coupon while the
        // page is still in place.
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshCoupons"));
        removeFromSuperview();
    } else if (tag >= 1000 && tag <= 1004) {
        // After a refusal the page stays open with an empty field, ready for another code.
        TextFiled->setText(QString());
    }
}
