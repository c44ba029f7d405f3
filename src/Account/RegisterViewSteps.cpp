// The layout of each registration and reset step.
#include "Account/RegisterView.h"

#include "Account/AccountInputRules.h"
#include "Common/Community/ShareMethod.h"
#include "Common/ShareButton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"

#include <QPainter>

namespace {

constexpr int kMainTag = 1200;

// The label gets no superview here, so the caller must hand it to addSubview() or it stays off the
// page and unowned by any view.
Kit::Label *makeLabel(const QRectF &frame, const QString &text, double size, const QColor &color)
{
    auto *label = new Kit::Label(frame);
    label->setText(text);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    return label;
}

// Drawn when the edition carries no default avatar picture.
QPixmap drawnAvatar()
{
    // RGB32 has no transparency, and a new QImage starts with undefined pixels, so the fill has to
    // come before any drawing.
    QImage image(160, 160, QImage::Format_RGB32);
    image.fill(QColor(235, 235, 235));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(190, 190, 190));
    painter.drawEllipse(QRectF(55, 30, 50, 50));
    // The lower ellipse spans y 90 to 180 on a picture 160 high, so its bottom is cut off and it
    // reads as shoulders under the head.
    painter.drawEllipse(QRectF(30, 90, 100, 90));
    // Painting is finished explicitly before the conversion, so the pixmap is made from a
    // completed image that no painter still holds.
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

// Gives the class's other methods the same drawing that buildIconStep() falls back to, so the
// avatar shown and the avatar returned here stay alike.
QPixmap RegisterView::defaultAvatar()
{
    return drawnAvatar();
}

// ---- building ----

Kit::TextField *RegisterView::makeField(const QRectF &frame, const QString &placeholder)
{
    auto *field = new Kit::TextField(frame);
    field->setPlaceholder(placeholder);
    field->setFont(Kit::systemFont(16));
    field->setClearButtonMode(Kit::TextFieldViewMode::WhileEditing);
    // Edits and the return key of each field built here come back to this view's delegate methods.
    // Callers that need another font, clear button or enabled state set it after this call, since
    // these defaults would overwrite earlier values.
    field->setDelegate(this);
    addSubview(field);
    return field;
}

// Builds the button that toggles a password field's visibility. The tap passes the button itself
// to ShowPW(), and the tag tells the two eyes of one step apart: 103 and 104 in the password step,
// 100 and 101 in the reset step.
Kit::Button *RegisterView::makeEye(const QRectF &frame, int tag)
{
    auto *eye = new Kit::Button(frame);
    eye->setTag(tag);
    eye->setImage(QStringLiteral("pw_show_false"));
    eye->setImage(QStringLiteral("pw_show_true"), Kit::ControlState::Selected);
    eye->addTarget(this, [this, eye] { ShowPW(eye); });
    addSubview(eye);
    return eye;
}

// Builds the button that requests an SMS code. The tag, kRegisterCodeTag or kResetCodeTag, travels
// with the button into CheckCode(), and the caller keeps the returned pointer in m_codeButton.
ShareButton *RegisterView::makeCodeButton(const QRectF &frame, int tag)
{
    auto *button = new ShareButton(frame);
    button->m_tag = tag;
    button->m_touch = true;
    button->setTitle(QStringLiteral("获取验证码"));
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Kit::systemFont(15));
    button->setBackgroundColor(Kit::RGBColor(165, 165, 165));
    button->setCornerRadius(4);
    button->addTarget(this, [this, button] { CheckCode(button); });
    addSubview(button);
    // m_code is one object per view and is tied to this button, so a step should build a single
    // code button.
    m_code.setButton(button);
    return button;
}

// Like the other step builders, it places its controls at fixed heights, stretches them only
// sideways with the screen width, and returns the y where its content ends, the measure
// buildMainButton() takes as contentBottom. Input pointers that a step does not build are left
// untouched, null by default, so code shared between steps must check the step before using them.
double RegisterView::buildPhoneStep()
{
    const double W = Kit::Screen::width();
    addSubview(makeLabel(QRectF(10, 70, W - 20, 20), QStringLiteral("手机号码即作为登陆账号，我们将发送验证短信到该号码"), 12,
                         Qt::gray));
    auto *prompt = makeLabel(QRectF(10, 95, W - 20, 30), QStringLiteral("请输入您的手机号"), 18, Qt::black);
    prompt->setTextAlignment(Qt::AlignCenter);
    addSubview(prompt);

    // On a screen 320 wide a third is 100: the region name runs from x 110 to 280, the arrow from
    // 290 to 306, and the tap area from 110 to 310, covering both.
    const double third = (W - 20) / 3;
    addSubview(makeLabel(QRectF(10, 135, third, 30), QStringLiteral("国家/地区"), 15, Qt::black));
    PhoneAreaName = makeLabel(QRectF(10 + third, 135, third * 2 - 30, 30), QString(), 15, Qt::black);
    addSubview(PhoneAreaName);
    // Added after the name label and over the same row, so a tap on the name or the arrow opens
    // the region choice.
    auto *areaTap = new Kit::Button(QRectF(10 + third, 135, third * 2, 30));
    areaTap->addTarget(this, [this] { ChooseArea(); });
    addSubview(areaTap);
    auto *arrow = new Kit::ImageView(QRectF(W - 30, 142, 16, 16));
    arrow->setImageNamed(QStringLiteral("ico-arrow_more"));
    // The arrow is added later and lies above the button, so it must ignore input or it would take
    // the taps meant for the button.
    arrow->setUserInteractionEnabled(false);
    addSubview(arrow);
    ShareMethod::AddLineWithFrame(QRectF(10, 166, W - 20, 1), this);

    PhoneAreaNumber = makeField(QRectF(10, 172, third, 40), QString());
    // This field only displays the region's number and cannot be typed in, so the clear button
    // that makeField() turned on is removed as well.
    PhoneAreaNumber->setEnabled(false);
    PhoneAreaNumber->setClearButtonMode(Kit::TextFieldViewMode::Never);
    phoneField = makeField(QRectF(10 + third, 172, third * 2, 40), QStringLiteral("请填写手机号码"));
    phoneField->setKeyboardType(Kit::KeyboardType::NumberPad);
    ShareMethod::AddLineWithFrame(QRectF(10, 213, W - 20, 1), this);

    // The agreement line of the edition, its name in red.
    const QString bundle = Kit::Bundle::bundleIdentifier();
    // Stays empty for a bundle identifier that is not listed below, and then neither the agreement
    // line nor its tap area is built.
    QString edition;
    if (bundle == u"com.tvmmall.b2bappios" || bundle == u"com.tvmmall.b2biapp")
        edition = QStringLiteral("Tovima");
    else if (bundle == u"com.corvanti.lunebra")
        edition = QStringLiteral("Lunebra");
    else if (bundle == u"com.q7r2.b2bapp" || bundle == u"com.q7r2.b2bappios")
        edition = QStringLiteral("Q7R2");
    else if (bundle == u"com.velharbaby.b2bappios")
        edition = QStringLiteral("Velhar");
    if (!edition.isEmpty()) {
        auto *line = new Kit::Label(QRectF(10, 220, W - 20, 20));
        line->setFont(Kit::systemFont(12));
        line->setTextColor(Qt::gray);
        line->setText(QStringLiteral("点击下一步表示您同意%1使用和隐私协议").arg(edition));
        // The keyword must match the end of the line's text character for character to be
        // coloured, so both are formed from the same edition name.
        const QString name = QStringLiteral("%1使用和隐私协议").arg(edition);
        // Reads the text and font back from the label, so both must be set before this call.
        line->setAttributedText(ShareMethod::SetStrColorWithKeyWord(name, line->text(), Qt::red, line->font()));
        addSubview(line);
        auto *tap = new Kit::Button(line->frame());
        tap->addTarget(this, [this] { GoTipView(); });
        addSubview(tap);
    }
    // The agreement line ends at 220 + 20 = 240. The same value is returned without it, which
    // keeps the main button at one height in all editions.
    return 240;
}

// On a screen 320 wide the code field runs from x 10 to 190 and the button from 200 to 310,
// leaving a gap of 10.
double RegisterView::buildCodeStep()
{
    const double W = Kit::Screen::width();
    codeField = makeField(QRectF(10, 80, W - 140, 40), QStringLiteral("验证码10分钟内有效"));
    codeField->setKeyboardType(Kit::KeyboardType::NumberPad);
    m_codeButton = makeCodeButton(QRectF(W - 120, 85, 110, 30), kRegisterCodeTag);
    ShareMethod::AddLineWithFrame(QRectF(10, 121, W - 20, 1), this);
    addSubview(makeLabel(QRectF(10, 128, W - 20, 20), QStringLiteral("如果没有收到验证码,60秒后请重新获取"), 12, Qt::gray));
    return 148;
}

// Both fields start masked and end 10 short of their eye button: at width 320 a field runs from x
// 100 to 280 and its eye from 290 to 310.
double RegisterView::buildPasswordStep()
{
    const double W = Kit::Screen::width();
    addSubview(makeLabel(QRectF(10, 80, 90, 40), QStringLiteral("密  码"), 18, Qt::black));
    passwordField = makeField(QRectF(100, 80, W - 140, 40), QStringLiteral("请输入6～18位密码"));
    passwordField->setSecureTextEntry(true);
    makeEye(QRectF(W - 30, 90, 20, 20), 103);
    ShareMethod::AddLineWithFrame(QRectF(10, 121, W - 20, 1), this);
    addSubview(makeLabel(QRectF(10, 125, 90, 40), QStringLiteral("确认密码"), 18, Qt::black));
    cPasswordField = makeField(QRectF(100, 125, W - 140, 40), QStringLiteral("请再重复输入一遍"));
    cPasswordField->setSecureTextEntry(true);
    makeEye(QRectF(W - 30, 135, 20, 20), 104);
    ShareMethod::AddLineWithFrame(QRectF(10, 166, W - 20, 1), this);
    addSubview(makeLabel(QRectF(10, 172, W - 20, 20), QStringLiteral("设置密码后，可以使用手机+密码登录"), 12, Qt::gray));
    return 192;
}

double RegisterView::buildIconStep()
{
    const double W = Kit::Screen::width();
    iconImageView = new Kit::ImageView(QRectF((W - 80) / 2, 80, 80, 80));
    // Half of the 80 side, which makes the picture a circle; clipping must be on for the image
    // itself to be cut to it.
    iconImageView->setCornerRadius(40);
    iconImageView->setClipsToBounds(true);
    iconImageView->setBorderWidth(0.5);
    iconImageView->setBorderColor(Qt::lightGray);
    iconImageView->setBackgroundColor(Qt::white);
    iconImageView->setImageNamed(QStringLiteral("我的默认头像"));
    // The named picture can be absent from an edition, and the drawn one then keeps the avatar
    // from being blank.
    if (iconImageView->image().isNull())
        iconImageView->setImage(drawnAvatar());
    addSubview(iconImageView);
    // The picture, the mask and the tap button share one frame and are stacked in the order they
    // are added, so the button must come last to receive the tap.
    auto *mask = new Kit::ImageView(iconImageView->frame());
    mask->setImageNamed(QStringLiteral("我的头像遮罩层"));
    addSubview(mask);
    auto *tap = new Kit::Button(iconImageView->frame());
    tap->addTarget(this, [this] { SelectIcon(); });
    addSubview(tap);
    addSubview(makeLabel(QRectF(10, 180, 90, 40), QStringLiteral("个人昵称"), 18, Qt::black));
    NickNameFiled = makeField(QRectF(100, 180, W - 110, 40), QStringLiteral("建议少于10个字符,默认为当前注册手机号码"));
    NickNameFiled->setFont(Kit::systemFont(13));
    // The nickname is limited while typing. The rule is told whether an input method is still
    // composing text, and the field is rewritten only when the rule changed something, so accepted
    // text causes no further write.
    connect(NickNameFiled, &Kit::TextField::textChanged, this, [this](const QString &text) {
        const QString cut = AccountInputRules::limitNickname(text, NickNameFiled->hasMarkedText());
        if (cut != text)
            NickNameFiled->setText(cut);
    });
    ShareMethod::AddLineWithFrame(QRectF(10, 221, W - 20, 1), this);
    return 222;
}

double RegisterView::buildForgotPhoneStep()
{
    const double W = Kit::Screen::width();
    phoneField = makeField(QRectF(20, 80, W - 40, 40), QStringLiteral("请输入您的登录手机号"));
    phoneField->setKeyboardType(Kit::KeyboardType::NumberPad);
    ShareMethod::AddLineWithFrame(QRectF(20, 121, W - 40, 1), this);
    return 122;
}

// The number is copied from phone while building, so phone must be set before this runs. The field
// is disabled because the code and the new password belong to that number.
double RegisterView::buildResetStep()
{
    const double W = Kit::Screen::width();
    addSubview(makeLabel(QRectF(10, 75, 90, 40), QStringLiteral("手机号码"), 18, Qt::black));
    phoneField = makeField(QRectF(100, 75, W - 110, 40), QString());
    phoneField->setText(phone);
    phoneField->setFont(Kit::boldSystemFont(18));
    phoneField->setEnabled(false);
    phoneField->setClearButtonMode(Kit::TextFieldViewMode::Never);
    ShareMethod::AddLineWithFrame(QRectF(10, 116, W - 20, 1), this);

    codeField = makeField(QRectF(10, 120, W - 140, 40), QStringLiteral("验证码10分钟内有效"));
    codeField->setFont(Kit::boldSystemFont(16));
    codeField->setKeyboardType(Kit::KeyboardType::NumberPad);
    m_codeButton = makeCodeButton(QRectF(W - 120, 125, 110, 30), kResetCodeTag);
    ShareMethod::AddLineWithFrame(QRectF(10, 161, W - 20, 1), this);

    addSubview(makeLabel(QRectF(10, 165, 90, 40), QStringLiteral("新密码"), 18, Qt::black));
    passwordField = makeField(QRectF(100, 165, W - 140, 40), QStringLiteral("请输入6～18位密码"));
    passwordField->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 12));
    passwordField->setSecureTextEntry(true);
    makeEye(QRectF(W - 30, 175, 20, 20), 100);
    ShareMethod::AddLineWithFrame(QRectF(10, 206, W - 20, 1), this);

    addSubview(makeLabel(QRectF(10, 210, 90, 40), QStringLiteral("确认密码"), 18, Qt::black));
    cPasswordField = makeField(QRectF(100, 210, W - 140, 40), QStringLiteral("请再重复输入一遍"));
    cPasswordField->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 12));
    cPasswordField->setSecureTextEntry(true);
    makeEye(QRectF(W - 30, 220, 20, 20), 101);
    ShareMethod::AddLineWithFrame(QRectF(10, 251, W - 20, 1), this);
    return 252;
}

// Reads superType, which must be set by now. The default title serves the phone, code and
// forgotten-phone steps, and the password step outside binding mode; in binding mode the password
// step is titled as the last one. With contentBottom 192 and a gap of 20 the button starts at y
// 212.
void RegisterView::buildMainButton(double contentBottom, double gap)
{
    QString title = QStringLiteral("下一步");
    if (superType == PasswordStep && bindingMode())
        title = QStringLiteral("完成");
    else if (superType == IconStep)
        title = QStringLiteral("完成注册");
    else if (superType == ResetStep)
        title = QStringLiteral("确认修改");
    m_mainButton = new Kit::Button(QRectF(10, contentBottom + gap, Kit::Screen::width() - 20, 40));
    m_mainButton->setTag(kMainTag);
    m_mainButton->setTitle(title);
    m_mainButton->setTitleColor(Qt::white);
    m_mainButton->titleLabel()->setFont(Kit::boldSystemFont(20));
    m_mainButton->setCornerRadius(10);
    m_mainButton->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    m_mainButton->addTarget(this, [this] { BtnClicked(); });
    addSubview(m_mainButton);
}

