/*
 * Lays out the card form from top to bottom: a notice, a white panel with bank and card number,
 * and a white area with the code row, the rules and the finishing button. Each block's position
 * follows from the bottom of the one before it, so a changed height moves what comes after. The
 * view is the delegate of its three fields, and the buttons lead to CheckCode() and BtnClicked(),
 * neither of which reads what was typed.
 */
#include "Wallet/BindingView.h"

#include "Common/ShareButton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Wallet/MineBankCardView.h"
#include "Wallet/WalletViews.h"

namespace {

const QString bindingRules = QStringLiteral(
    "银行卡用户信息必须同之前填写的姓名、身份证号码一致，才能提现。\n当前姓名为:xxx;\ny银行、银行卡卡号必须准确无误、否则无法提现;\n"
    "银行卡仅支持储蓄卡,请不要填写信用卡;\n绑定62开头、有银联标示的储蓄卡，提现更及时。");

const QColor grey(165, 165, 165);

// The frame is in the parent's coordinates. The delegate is what brings the return key to
// textFieldShouldReturn().
Kit::TextField *lineField(Kit::View *parent, const QRectF &frame, const QString &placeholder,
                          Kit::TextFieldDelegate *delegate)
{
    auto *field = new Kit::TextField(frame);
    field->setBorderStyle(Kit::TextBorderStyle::Line);
    field->setPlaceholder(placeholder);
    field->setDelegate(delegate);
    parent->addSubview(field);
    return field;
}

} // namespace

BindingView::BindingView(const QRectF &frame)
    : ShareView(frame, 1)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("绑定银行卡"));
    const double w = Kit::Screen::width();
    double y = topImageView->frame().bottom() + 5;
    WalletViews::label(this, QRectF(10, y, w - 20, 20), QStringLiteral("*请填写有效的银行卡信息，用于提现"), 13, Qt::red);
    // The notice is 20 high, so this leaves a gap of 5 above the panel.
    y += 25;

    // Two rows of 50 each: the fields span 10 to 40 and 60 to 90, and the labels, 20 high at 15
    // and 65, share their centre lines.
    auto *panel = new Kit::View(QRectF(0, y, w, 100));
    panel->setBackgroundColor(Qt::white);
    addSubview(panel);
    WalletViews::label(panel, QRectF(10, 15, 90, 20), QStringLiteral("银行"), 15, Qt::black);
    nameTextField = lineField(panel, QRectF(100, 10, w - 110, 30), QStringLiteral("选择提现银行"), this);
    WalletViews::label(panel, QRectF(10, 65, 90, 20), QStringLiteral("银行卡卡号"), 15, Qt::black);
    numberTextField = lineField(panel, QRectF(100, 60, w - 110, 30), QStringLiteral("请输入储蓄卡卡号"), this);

    const double areaTop = panel->frame().bottom() + 20;
    auto *area = new Kit::View(QRectF(0, areaTop, w, Kit::Screen::height() - areaTop));
    area->setBackgroundColor(Qt::white);
    addSubview(area);
    // At a width of 375 the field spans 10 to 245 and the button 255 to 365, with 10 between them.
    checkCodeTextField = lineField(area, QRectF(10, 10, w - 140, 30), QStringLiteral("请填入验证码"), this);
    codeButton = new ShareButton(QRectF(w - 120, 10, 110, 30));
    // Never tappable: there is no code request for a card.
    codeButton->m_touch = false;
    codeButton->setBackgroundColor(grey);
    codeButton->setTitle(QStringLiteral("获取验证码"));
    codeButton->setTitleColor(Qt::white);
    codeButton->titleLabel()->setFont(Kit::systemFont(20));
    // The button is only 110 wide, so its title may shrink from 20 points to fit.
    codeButton->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    codeButton->addTarget(this, [this] { CheckCode(codeButton); });
    area->addSubview(codeButton);
    // CheckCode() compares against this button, so without this call its taps would not be passed
    // on.
    m_code.setButton(codeButton);
    WalletViews::label(area, QRectF(10, 50, w - 20, 15), QStringLiteral("注意:"), 11, Qt::gray);
    Kit::Label *rules = WalletViews::label(area, QRectF(10, 65, w - 20, 90), bindingRules, 11, Qt::gray,
                                           Qt::AlignLeft | Qt::AlignTop);
    // The rules hold several line breaks and wrap as well, so the line limit is lifted.
    rules->setNumberOfLines(0);
    auto *done = new Kit::Button(QRectF(40, rules->frame().bottom() + 20, w - 80, 30));
    done->setTag(4201);
    done->setTitle(QStringLiteral("完成绑定"));
    done->setTitleColor(Qt::white);
    done->titleLabel()->setFont(Kit::systemFont(18));
    done->setBackgroundColor(WalletViews::accent());
    done->addTarget(this, [this, done] { BtnClicked(done); });
    area->addSubview(done);
}

void BindingView::CheckCode(ShareButton *button)
{
    // Only the button registered with m_code is passed on; the null argument means that no request
    // goes with the tap.
    if (button == m_code.button())
        m_code.tap(nullptr);
}

void BindingView::BtnClicked(Kit::Button *)
{
    ShareView::open<MineBankCardView>(Kit::Screen::bounds(), 1);
}

bool BindingView::textFieldShouldReturn(Kit::TextField *)
{
    // All three give up the focus, so it does not matter which field sent the return key.
    nameTextField->resignFirstResponder();
    numberTextField->resignFirstResponder();
    checkCodeTextField->resignFirstResponder();
    return true;
}
