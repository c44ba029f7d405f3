/*
 * Decides the wording and checks of a withdrawal without touching the page. Amounts typed as text
 * are read through one helper, so the confirmation and the displayed amount agree on what was
 * entered. The notices come in pairs: one function takes the edition name as an argument, the
 * other passes in the running edition's.
 */
#include "Wallet/WithdrawalRules.h"

#include "Checkout/AliTransferRules.h"
#include "Common/Money.h"
#include "Kit/Bundle.h"

namespace WithdrawalRules {

namespace {

Money amountOf(const QString &text)
{
    // Text that is no amount counts as zero.
    return Money::fromText(text).value_or(Money());
}

} // namespace

Confirmation confirmationFor(const QString &amount)
{
    // The limit itself belongs to the larger case: 200.00 gets the waiting-time alert, 199.00 the
    // plain one. Unreadable text, being zero, gets the plain one too. The tag tells the two alerts
    // apart.
    if (amountOf(amount).wholeYuan() < 200)
        return { smallAlertTag, QStringLiteral("是否立即提现"), QStringLiteral("立即提现") };
    return { largeAlertTag, QStringLiteral("您当前的提现金额超过200元，需要等待2~3个工作日才能到账"),
             QStringLiteral("立刻提现") };
}

QString amountText(const QString &amount)
{
    return QStringLiteral("￥") + amountOf(amount).toString();
}

std::optional<QString> refusalBeforeConfirm(bool hasAccount, const QString &code)
{
    // The account is checked first, so with both missing the user is asked for the account.
    if (!hasAccount)
        return QStringLiteral("请选择提现账户");
    // The field's placeholder text counts as no code, in case it is passed in as the content.
    if (code.isEmpty() || code == codePlaceholder())
        return QStringLiteral("请输入验证码");
    return std::nullopt;
}

QString accountLabel(const acountInfo &account)
{
    // Only WeChat accounts get a prefix; other types show the bare name.
    if (account.type == acountInfo::WeChatType)
        return QStringLiteral("微信%1").arg(account.name);
    return account.name;
}

QString noticeText(const QString &editionName, const QString &servicePhone)
{
    // An unknown edition gets no notice at all, not one with gaps.
    if (editionName.isEmpty())
        return QString();
    return QStringLiteral("注意：\n1.首次提现验证码为“语音验证码”，之后提现为“短信验证码”；\n"
                          "2.由于微信提现规则调整，最低提现金额为1.00元；\n"
                          "3.每日最多只能提现3次，超过3次请改日提现；\n"
                          "4.为了您的资金安全，发现问题请及时与客服联系，客服电话：")
        + servicePhone + QStringLiteral("（工作日8:30-17:30）");
}

QString editionNotice()
{
    return noticeText(Kit::Bundle::editionName(), AliTransferRules::servicePhone());
}

QString realNameNoticeText(const QString &editionName)
{
    if (editionName.isEmpty())
        return QString();
    // The edition name replaces the "%1" in the third point, so the text must keep that marker and
    // any new percent sign followed by a digit would be taken as another.
    return QStringLiteral(
               "实名认证说明:\n●   提现之前必须先完成实名认证，通过银行卡（不限储蓄卡、借记卡、信用卡）向平台支付一分钱（0.01元），"
               "待交易成功，认证通过，即完成实名制认证，后续提现无须再次认证。\n"
               "●   实名认证填写的姓名、身份证号码必须与支付使用的银行卡用户信息保持一致，否则无法完成付款及实名认证。\n"
               "●   实名认证为一证一卡一户，在实名认证支付时，银行卡请选择之前未在“%1”认证支付的银行卡，"
               "如为之前已完成实名认证支付的银行卡，支付成功后也将无法通过实名认证。\n"
               "●   若实名认证支付成功，但认证失败，认证支付的0.01元将以红包形式返还至用户红包账户，若实名认证通过，0.01元不再单独退回。\n"
               "●   为保障用户个人信息安全，实名认证支付采用的是第三方认证支付平台，本平台不存储和绑定用户实名认证银行卡相关信息，"
               "实名认证支付通过的银行卡也不影响购物时使用其他银行卡支付。")
        .arg(editionName);
}

QString editionRealNameNotice()
{
    return realNameNoticeText(Kit::Bundle::editionName());
}

} // namespace WithdrawalRules
