/*
 * Judges form input from the strings and positions passed in and keeps no state. The checks test
 * in a fixed order and stop at the first failure, so that order decides which toast is seen. The
 * edit functions do not touch a field: they return an Edit, which the caller has to apply.
 */
#include "Account/AccountInputRules.h"

std::optional<QString> AccountInputRules::checkLogin(const QString &phone, const QString &password)
{
    if (phone.isEmpty())
        return QStringLiteral("账号不能为空!");
    if (password.isEmpty())
        return QStringLiteral("密码不能为空!");
    return std::nullopt;
}

std::optional<QString> AccountInputRules::checkTel(const QString &phone)
{
    if (phone.isEmpty())
        return QStringLiteral("手机号码不能为空");
    if (phone.size() != 11 && phone.size() != 8)
        return QStringLiteral("请输入正确的手机号码");
    return std::nullopt;
}

std::optional<QString> AccountInputRules::checkCode(const QString &code)
{
    if (code.size() != codeLimit)
        return QStringLiteral("验证码错误!");
    return std::nullopt;
}

std::optional<QString> AccountInputRules::checkPasswords(const QString &password,
                                                         const QString &confirmation)
{
    if (password.isEmpty() || confirmation.isEmpty())
        return QStringLiteral("密码不能为空!");
    if (password != confirmation)
        return QStringLiteral("两次密码不一致,请核对后重新输入!");
    // The two texts are known to be equal here, so measuring one is enough. Lengths 6 and 18 both
    // pass.
    if (password.size() < 6 || password.size() > passwordLimit)
        return QStringLiteral("密码长度为6-18位!");
    if (password.contains(u' ') || confirmation.contains(u' '))
        return QStringLiteral("密码不允许有空格");
    return std::nullopt;
}

std::optional<QString> AccountInputRules::checkPhoneChange(const QString &code, const QString &newPhone)
{
    if (code.isEmpty())
        return QStringLiteral("验证码不能为空!");
    // The prompt counts as no number, since the field may hold it as its text.
    if (newPhone.isEmpty() || newPhone == newPhonePrompt())
        return QStringLiteral("新手机号不能为空");
    return std::nullopt;
}

QString AccountInputRules::changedText(const QString &text, int location, int length,
                                       const QString &replacement)
{
    // Both numbers are clamped to the text. For "abc" with location 5 and length 2, from becomes 3
    // and count 0, so the replacement is appended.
    const int from = qBound(0, location, int(text.size()));
    const int count = qBound(0, length, int(text.size()) - from);
    QString changed = text;
    changed.replace(from, count, replacement);
    return changed;
}

AccountInputRules::Edit AccountInputRules::limitLength(const QString &text, int location, int length,
                                                       const QString &replacement, int maxLength)
{
    const QString changed = changedText(text, location, length, replacement);
    Edit edit;
    // With a limit of 6, adding "678" at the end of "12345" gives 8 characters: the edit is
    // refused and the field takes "123456".
    if (changed.size() > maxLength) {
        edit.accept = false;
        edit.replaceWith = changed.left(maxLength);
    }
    return edit;
}

AccountInputRules::Edit AccountInputRules::loginPasswordEdit(int location, const QString &replacement)
{
    Edit edit;
    // The whole replacement is compared with one space, so a longer text that contains a space is
    // accepted.
    if (location <= passwordLimit && replacement == QLatin1String(" ")) {
        edit.accept = false;
        edit.toast = QStringLiteral("密码不允许有空格");
    }
    return edit;
}

AccountInputRules::Edit AccountInputRules::phoneChangeCodeEdit(int location)
{
    Edit edit;
    // Judged by position alone: 5 is accepted and 6 refused, whatever the field holds.
    edit.accept = location < codeLimit;
    return edit;
}

bool AccountInputRules::loginButtonEnabled(const QString &phone, const QString &password)
{
    return phone.size() >= 2 && !password.isEmpty();
}

QString AccountInputRules::limitNickname(const QString &text, bool composing)
{
    if (composing || text.size() <= nicknameLimit)
        return text;
    return text.left(nicknameLimit);
}

QString AccountInputRules::newPhonePrompt()
{
    return QStringLiteral("请输入新手机号");
}
