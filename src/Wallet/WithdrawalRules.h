#pragma once

#include "Wallet/Models/acountInfo.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The rules of the withdrawal with a verification code, free of widgets: the confirmation by
// amount, the checks before it, the account label and the edition's notices.
namespace WithdrawalRules {

// The confirmation alerts' tags: under 200 whole yuan, and 200 or more.
constexpr int smallAlertTag = 19999;
constexpr int largeAlertTag = 100016;
// The result alert after a withdrawal reply.
constexpr int resultAlertTag = 18888;

struct Confirmation
{
    int tag = smallAlertTag;
    QString message;
    QString button;
};
// The confirmation for an amount text ("199.99" asks the short question, "200.00" warns of
// the 2 to 3 working days). The whole-yuan part decides; an unreadable amount counts as 0.
Confirmation confirmationFor(const QString &amount);

// "￥%.2f" of the amount text (unreadable reads as 0).
QString amountText(const QString &amount);

// The code field's placeholder; a code equal to it counts as none.
inline QString codePlaceholder() { return QStringLiteral("验证码十分钟内有效"); }
// What the withdraw button refuses with before any request: no account, no code; nothing when
// both are there (a code of blanks passes).
std::optional<QString> refusalBeforeConfirm(bool hasAccount, const QString &code);

// The account label: "微信<name>" for a WeChat account, the name alone otherwise.
QString accountLabel(const acountInfo &account);
inline QString chooseAccountText() { return QStringLiteral("选择提现账户"); }

// The code button's first title.
inline QString codeButtonTitle(bool isfirst)
{
    return isfirst ? QStringLiteral("语音验证码") : QStringLiteral("获取验证码");
}
inline QString voiceCodeText() { return QStringLiteral("您的验证码将以语音电话的方式通知您"); }

// The notice under the withdraw button for an edition's name and phone; empty without a name.
QString noticeText(const QString &editionName, const QString &servicePhone);
QString editionNotice();
// The real-name page's notice for an edition's name; empty without a name.
QString realNameNoticeText(const QString &editionName);
QString editionRealNameNotice();

} // namespace WithdrawalRules
